// type.cpp: the type model (shared basic records, constructors, the
// registry that owns every derived type, compatibility) and add_type, which
// types expression trees and inserts the usual arithmetic conversions.
#include "parse/parse.h"

static constexpr Type БАЗОВЫЙ(TypeKind kind, int size, bool is_unsigned) {
  Type ty{};
  ty.kind = kind;
  ty.size = size;
  ty.align = size;
  ty.is_unsigned = is_unsigned;
  return ty;
}

// A basic type with the target's size and alignment.
static Type ЦЕЛЕВОЙ(TypeKind kind, const TargetLayout &layout, bool is_unsigned) {
  Type ty = БАЗОВЫЙ(kind, layout.size, is_unsigned);
  ty.align = layout.align;
  return ty;
}

static Type базовые[] = {
    ЦЕЛЕВОЙ(TYPE_VOID, target.char_type, false),
    ЦЕЛЕВОЙ(TYPE_BOOL, target.bool_type, false),
    ЦЕЛЕВОЙ(TYPE_CHAR, target.char_type, false),
    ЦЕЛЕВОЙ(TYPE_SHORT, target.short_type, false),
    ЦЕЛЕВОЙ(TYPE_INT, target.int_type, false),
    ЦЕЛЕВОЙ(TYPE_LONG, target.long_type, false),
    ЦЕЛЕВОЙ(TYPE_CHAR, target.char_type, true),
    ЦЕЛЕВОЙ(TYPE_SHORT, target.short_type, true),
    ЦЕЛЕВОЙ(TYPE_INT, target.int_type, true),
    ЦЕЛЕВОЙ(TYPE_LONG, target.long_type, true),
    ЦЕЛЕВОЙ(TYPE_FLOAT, target.float_type, false),
    ЦЕЛЕВОЙ(TYPE_DOUBLE, target.double_type, false),
    ЦЕЛЕВОЙ(TYPE_LDOUBLE, target.ldouble_type, false),
    ЦЕЛЕВОЙ(TYPE_CHAR, target.char_type, false),
    ЦЕЛЕВОЙ(TYPE_LONG, target.llong_type, false),
    ЦЕЛЕВОЙ(TYPE_LONG, target.llong_type, true),
};

static Type базовые_128[] = {ЦЕЛЕВОЙ(TYPE_INT128, target.int128_type, false),
                             ЦЕЛЕВОЙ(TYPE_INT128, target.int128_type, true)};

Type *ty_void = &базовые[0];
Type *ty_bool = &базовые[1];
Type *ty_char = &базовые[2];
Type *ty_short = &базовые[3];
Type *ty_int = &базовые[4];
Type *ty_long = &базовые[5];
Type *ty_uchar = &базовые[6];
Type *ty_ushort = &базовые[7];
Type *ty_uint = &базовые[8];
Type *ty_ulong = &базовые[9];
Type *ty_float = &базовые[10];
Type *ty_double = &базовые[11];
Type *ty_ldouble = &базовые[12];
Type *ty_schar = &базовые[13];
Type *ty_llong = &базовые[14];
Type *ty_ullong = &базовые[15];
Type *ty_int128 = &базовые_128[0];
Type *ty_uint128 = &базовые_128[1];

static Type запись_nullptr = [] {
  Type ty = ЦЕЛЕВОЙ(TYPE_PTR, target.pointer_type, true);
  ty.base = &базовые[0];
  ty.is_nullptr_t = true;
  return ty;
}();
Type *ty_nullptr = &запись_nullptr;

static void забыть_копии_неполных(void);
// The copies that casts share, by the type they copy (the key is the
// copy's `origin`).
static HashMap копии_приведений;

// The types themselves are the unit arena's.
void free_all_types(void) {
  забыть_копии_неполных();
  free(копии_приведений.buckets);
  копии_приведений = {};
}

Type *выделить_тип(int kind, int size, int align) {
  Type *ty = новая_запись<Type>();
  ty->kind = (TypeKind)kind;
  ty->size = size;
  ty->align = align;
  return ty;
}

bool is_integer(Type *ty) {
  TypeKind k = ty->kind;
  return k == TYPE_BOOL || k == TYPE_CHAR || k == TYPE_SHORT || k == TYPE_INT || k == TYPE_LONG ||
         k == TYPE_ENUM || k == TYPE_INT128;
}

bool is_int128(Type *ty) {
  return ty && ty->kind == TYPE_INT128;
}

bool is_bitint(Type *ty) {
  return ty && ty->bit_width != 0;
}

// x86-64 lays a bit-precise integer out as the smallest of the 1, 2, 4 and
// 8-byte integers that holds it, and one of 65 to 128 bits as two
// eightbytes aligned to 8 (as clang does; gcc 12 has no such types).
Type *bitint_type(int width, bool is_unsigned) {
  static Type записи[2][МАКС_BITINT + 1];
  Type *ty = &записи[is_unsigned][width];
  if (ty->bit_width) return ty;
  if (width <= 8)
    *ty = БАЗОВЫЙ(TYPE_CHAR, 1, is_unsigned);
  else if (width <= 16)
    *ty = БАЗОВЫЙ(TYPE_SHORT, 2, is_unsigned);
  else if (width <= 32)
    *ty = БАЗОВЫЙ(TYPE_INT, 4, is_unsigned);
  else if (width <= 64)
    *ty = БАЗОВЫЙ(TYPE_LONG, 8, is_unsigned);
  else {
    *ty = ЦЕЛЕВОЙ(TYPE_INT128, target.int128_type, is_unsigned);
    ty->align = target.wide_bitint_align;
  }
  ty->bit_width = width;
  return ty;
}

bool is_flonum(Type *ty) {
  return ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE || ty->kind == TYPE_LDOUBLE;
}

bool is_complex(Type *ty) {
  return ty && ty->complex_part;
}

bool is_numeric(Type *ty) {
  return is_integer(ty) || is_flonum(ty) || is_complex(ty);
}

Type *real_type(Type *ty) {
  return is_complex(ty) ? ty->complex_part : ty;
}

static Type *тип_перечисления(Type *ty);

// The complex types live as long as the compiler: one record per part
// type, so that two spellings of `_Complex double` are one type and
// compare compatible by identity.
static Type комплексные[16];
static Member части_комплексных[16][2];
static Type *типы_частей[16];

Type *complex_type(Type *part) {
  part = unqualified(part);
  while (part->origin)
    part = part->origin;
  if (part->kind == TYPE_ENUM) part = тип_перечисления(part);
  if (!is_numeric(part) || is_complex(part) || part->kind == TYPE_BOOL || is_int128(part))
    return nullptr;
  int i = 0;
  for (; i < 16 && типы_частей[i]; i++)
    if (типы_частей[i] == part) return &комплексные[i];
  assert(i < 16);
  типы_частей[i] = part;
  Type *ty = &комплексные[i];
  ty->kind = TYPE_STRUCT;
  ty->size = 2 * part->size;
  ty->align = part->align;
  ty->complex_part = part;
  Member *re = &части_комплексных[i][0], *im = &части_комплексных[i][1];
  re->type = im->type = part;
  re->align = im->align = part->align;
  im->offset = part->size;
  im->index = 1;
  re->next = im;
  ty->members = re;
  return ty;
}

bool is_vector(Type *ty) {
  return ty && ty->kind == TYPE_VECTOR;
}

// A vector is aligned to its size, as gcc lays it out (also in memory
// arguments).
Type *vector_type(Type *lane, int size) {
  Type *ty = выделить_тип(TYPE_VECTOR, size, size);
  ty->lane = lane;
  return ty;
}

// The record a chain of copies started from: a type's identity. Copies
// made for qualifiers, parameters and casts share it with their original.
static Type *корень(Type *ty) {
  while (ty->origin)
    ty = ty->origin;
  return ty;
}

int qualifiers(Type *ty) {
  return ty->qual | (ty->is_atomic ? QUAL_ATOMIC : 0);
}

Type *unqualified(Type *ty) {
  while (qualifiers(ty) && ty->origin)
    ty = ty->origin;
  return ty;
}

Type *value_type(Type *ty) {
  if (ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA) return pointer_to(ty->base);
  if (ty->kind == TYPE_FUNC) return pointer_to(ty);
  return unqualified(ty);
}

// The integer type an enumeration is compatible with: the one its size and
// signedness were chosen from.
static Type *тип_перечисления(Type *ty) {
  if (ty->size == 8) return ty->is_unsigned ? ty_ulong : ty_long;
  return ty->is_unsigned ? ty_uint : ty_int;
}

// `int f()` declares no prototype; the type model gives it an empty,
// variadic parameter list.
static bool без_прототипа(Type *fn) {
  return fn->is_variadic && !fn->params;
}

// A parameter of a prototype meets an unprototyped declaration only when
// the default argument promotions leave its type as it is (C11 6.7.6.3p15).
static bool не_меняется_при_повышении(Type *ty) {
  ty = unqualified(ty);
  if (ty->kind == TYPE_FLOAT || ty->kind == TYPE_BOOL) return false;
  if (ty->kind == TYPE_ENUM) return ty->size >= 4;
  return !is_integer(ty) || ty->size >= 4;
}

// Parameters are compared without their top-level qualifiers: `int f(const
// int)` and `int f(int)` declare one function.
static bool функции_совместимы(Type *t1, Type *t2) {
  if (!is_compatible(unqualified(t1->return_type), unqualified(t2->return_type))) return false;
  if (без_прототипа(t1) && без_прототипа(t2)) return true;
  if (без_прототипа(t1) || без_прототипа(t2)) {
    Type *proto = без_прототипа(t1) ? t2 : t1;
    if (proto->is_variadic) return false;
    for (Type *p = proto->params; p; p = p->next)
      if (!не_меняется_при_повышении(p)) return false;
    return true;
  }
  if (t1->is_variadic != t2->is_variadic) return false;
  Type *p1 = t1->params;
  Type *p2 = t2->params;
  for (; p1 && p2; p1 = p1->next, p2 = p2->next)
    if (!is_compatible(unqualified(p1), unqualified(p2))) return false;
  return p1 == nullptr && p2 == nullptr;
}

static bool это_массив(Type *ty) {
  return ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA;
}

// Arrays are compared by their elements and lengths (an unknown or
// run-time length matches any); every other type by identity, except that
// derived types are built anew at each use and compared by their parts,
// and an enumeration is compatible with its underlying integer type.
bool is_compatible(Type *t1, Type *t2) {
  if (t1 == t2) return true;
  if (qualifiers(t1) != qualifiers(t2)) return false;
  if (это_массив(t1) && это_массив(t2)) {
    if (!is_compatible(t1->base, t2->base)) return false;
    return t1->kind == TYPE_VLA || t2->kind == TYPE_VLA || t1->array_len < 0 || t2->array_len < 0 ||
           t1->array_len == t2->array_len;
  }
  t1 = корень(t1);
  t2 = корень(t2);
  if (t1 == t2) return true;
  if (t1->is_nullptr_t || t2->is_nullptr_t) return false;
  if (t1->kind == TYPE_ENUM && t2->kind != TYPE_ENUM && is_integer(t2))
    return тип_перечисления(t1) == t2;
  if (t2->kind == TYPE_ENUM && t1->kind != TYPE_ENUM && is_integer(t1))
    return тип_перечисления(t2) == t1;
  if (t1->kind != t2->kind) return false;
  if (t1->kind == TYPE_PTR) return is_compatible(t1->base, t2->base);
  if (t1->kind == TYPE_FUNC) return функции_совместимы(t1, t2);
  // Vector types are made anew by each attribute: equal in lane and size,
  // they are one type.
  if (t1->kind == TYPE_VECTOR) return t1->size == t2->size && is_compatible(t1->lane, t2->lane);
  return false;
}

// Copies of a struct or union made while it was incomplete, by the record
// they were copied from, so that its completion reaches them. The map's
// keys are the `original` fields of the nodes, which are the unit arena's.
struct КопииНеполного {
  Type *original;
  Type *copy;
  КопииНеполного *next;
};
static HashMap копии_неполных;

static void запомнить_копию_неполного(Type *copy) {
  Type *original = корень(copy);
  const char *key = (const char *)&original;
  КопииНеполного *head = (КопииНеполного *)хеш_получить2(&копии_неполных, key, sizeof(Type *));
  КопииНеполного *c = новая_запись<КопииНеполного>();
  c->original = original;
  c->copy = copy;
  c->next = head;
  хеш_вставить2(&копии_неполных, (const char *)&c->original, sizeof(Type *), c);
}

static void забыть_копии_неполных(void) {
  free(копии_неполных.buckets);
  копии_неполных = {};
}

void complete_type_copies(Type *ty) {
  const char *key = (const char *)&ty;
  КопииНеполного *c = (КопииНеполного *)хеш_получить2(&копии_неполных, key, sizeof(Type *));
  if (!c) return;
  хеш_удалить2(&копии_неполных, key, sizeof(Type *));
  for (; c; c = c->next) {
    Type *copy = c->copy;
    copy->kind = ty->kind;
    copy->size = ty->size;
    copy->align = ty->align;
    copy->members = ty->members;
    copy->has_flexible_member = ty->has_flexible_member;
    copy->is_packed = ty->is_packed;
  }
}

// Whether `copy` holds what a fresh copy of ty would hold. The name tokens
// are the declarator's scratch, written by every declarator before it reads
// them, so they do not count.
static bool копия_свежа(Type *copy, Type *ty) {
  Type probe = *ty;
  probe.origin = ty;
  probe.name_tok = copy->name_tok;
  probe.name_pos_tok = copy->name_pos_tok;
  return !memcmp(&probe, copy, sizeof(Type));
}

Type *cast_type(Type *ty) {
  const char *key = (const char *)&ty;
  Type *copy = (Type *)хеш_получить2(&копии_приведений, key, sizeof(Type *));
  if (copy && копия_свежа(copy, ty)) return copy;
  copy = copy_type(ty);
  хеш_вставить2(&копии_приведений, (const char *)&copy->origin, sizeof(Type *), copy);
  return copy;
}

Type *copy_type(Type *ty) {
  Type *ret = новая_запись<Type>();
  *ret = *ty;
  ret->origin = ty;
  if ((ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION) && ty->size < 0)
    запомнить_копию_неполного(ret);
  return ret;
}

Type *qualified(Type *ty, int qual) {
  if (ty->kind == TYPE_FUNC) return ty;
  if (это_массив(ty)) {
    Type *elem = qualified(ty->base, qual);
    if (elem == ty->base) return ty;
    // A new array type, not a copy: its identity is its element's.
    Type *arr = copy_type(ty);
    arr->origin = nullptr;
    arr->base = elem;
    return arr;
  }
  int missing = qual & ~qualifiers(ty);
  if (!missing) return ty;
  Type *q = copy_type(ty);
  q->qual |= (uint8_t)(missing & ~QUAL_ATOMIC);
  if (missing & QUAL_ATOMIC) q->is_atomic = true;
  return q;
}

Type *pointer_to(Type *base) {
  Type *ty = выделить_тип(TYPE_PTR, target.pointer_type.size, target.pointer_type.align);
  ty->base = base;
  ty->is_unsigned = true;
  return ty;
}

Type *func_type(Type *return_ty) {
  Type *ty = выделить_тип(TYPE_FUNC, 1, 1);
  ty->return_type = return_ty;
  return ty;
}

// The product is formed in 64 bits: a length that would not fit the 32-bit
// size is refused by the declarator parser before it gets here, and the
// wrapped value is never computed with signed overflow.
Type *array_of(Type *base, int len) {
  int64_t size = (int64_t)base->size * len;
  Type *ty = выделить_тип(TYPE_ARRAY, (int)(uint32_t)(uint64_t)size, base->align);
  ty->base = base;
  ty->array_len = len;
  return ty;
}

Type *vla_of(Type *base, Node *len) {
  Type *ty = выделить_тип(TYPE_VLA, target.pointer_type.size, target.pointer_type.align);
  ty->base = base;
  ty->vla_len_expr = len;
  return ty;
}

Type *enum_type(void) {
  return выделить_тип(TYPE_ENUM, target.int_type.size, target.int_type.align);
}

static Type *с_именем(Type *ty, Type *named) {
  ty->name_tok = named->name_tok;
  ty->name_pos_tok = named->name_pos_tok;
  return ty;
}

static Type *составная_функция(Type *a, Type *b) {
  Type *ret = composite_type(a->return_type, b->return_type);
  if (без_прототипа(a) && !без_прототипа(b)) {
    Type *fn = с_именем(func_type(ret), a);
    fn->params = b->params;
    fn->is_variadic = b->is_variadic;
    return fn;
  }
  bool same = ret == a->return_type;
  for (Type *p = a->params, *q = b->params; p && q && same; p = p->next, q = q->next)
    same = composite_type(p, q) == p;
  if (same) return a;
  Type *fn = с_именем(func_type(ret), a);
  fn->is_variadic = a->is_variadic;
  Type head = {};
  Type *cur = &head;
  for (Type *p = a->params, *q = b->params; p; p = p->next, q = q ? q->next : nullptr) {
    cur = cur->next = с_именем(copy_type(q ? composite_type(p, q) : p), p);
    cur->next = nullptr;
  }
  fn->params = head.next;
  return fn;
}

Type *composite_type(Type *a, Type *b) {
  if (a == b || !is_compatible(a, b)) return a;
  if (это_массив(a) && это_массив(b)) {
    Type *elem = composite_type(a->base, b->base);
    bool b_known = b->kind == TYPE_ARRAY && b->array_len >= 0;
    bool a_known = a->kind == TYPE_ARRAY && a->array_len >= 0;
    if (!a_known && b_known) return с_именем(array_of(elem, b->array_len), a);
    if (elem == a->base) return a;
    if (a->kind == TYPE_VLA) return с_именем(vla_of(elem, a->vla_len_expr), a);
    return с_именем(array_of(elem, a->array_len), a);
  }
  if (a->kind == TYPE_PTR) {
    Type *base = composite_type(a->base, b->base);
    if (base == a->base) return a;
    return с_именем(qualified(pointer_to(base), qualifiers(a)), a);
  }
  if (a->kind == TYPE_FUNC) return составная_функция(a, b);
  return a;
}

Type *struct_type(void) {
  return выделить_тип(TYPE_STRUCT, 0, 1);
}

// ---------------------------------------------------------------------------
// Expression typing

// An operand narrower than int, an enum, and a bit-field whose width fits in
// an int all take part in arithmetic as int; a 32-bit unsigned bit-field as
// unsigned int.
// The value of `(s.bf = x)` and of `(a, s.bf)` is the bit-field's value, so
// it promotes the way the bit-field itself does.
static Node *источник_значения(Node *node) {
  for (;;) {
    if (node->kind == NODE_COMMA)
      node = node->right;
    else if (node->kind == NODE_ASSIGN)
      node = node->left;
    else
      return node;
  }
}

// The integer promotions on a type: narrow types become int, an enum its
// underlying type (promoted the same way); the result is a basic record.
static Type *целый_операнд(Type *ty) {
  ty = корень(ty);
  if (ty->kind == TYPE_ENUM) ty = тип_перечисления(ty);
  if (is_integer(ty) && ty->size < 4 && !ty->bit_width) return ty_int;
  return ty;
}

static Type *повышенный_тип(Node *node) {
  Type *ty = node->type;
  Node *src = источник_значения(node);
  // A bit-field of a bit-precise type keeps that type (C23 6.3.1.1p2).
  if (src->kind == NODE_MEMBER && src->member && src->member->is_bitfield && is_integer(ty) &&
      !is_bitint(ty)) {
    if (src->member->bit_width < 32) return ty_int;
    if (src->member->bit_width == 32) return ty->is_unsigned ? ty_uint : ty_int;
    // gcc computes with a 128-bit field no wider than 64 bits in 64 bits.
    if (is_int128(ty) && src->member->bit_width <= 64) return ty->is_unsigned ? ty_ulong : ty_long;
  }
  if (is_integer(ty)) return целый_операнд(ty);
  return unqualified(ty);
}

// long long outranks long though both have 64 bits (C11 6.3.1.1).
static int ранг(Type *ty) {
  if (is_int128(ty)) return 4;
  if (ty == ty_llong || ty == ty_ullong) return 3;
  return ty->size == 8 ? 2 : 1;
}

static Type *беззнаковый_вариант(Type *ty) {
  if (is_int128(ty)) return ty_uint128;
  if (ty == ty_llong) return ty_ullong;
  return ty->size == 8 ? ty_ulong : ty_uint;
}

// The width of an integer type in bits, and its rank among all integers:
// by width, a standard type above a bit-precise one of the same width, long
// long above long (C23 6.3.1.1).
static int ширина_целого(Type *ty) {
  return ty->bit_width ? ty->bit_width : ty->size * 8;
}

static int ранг_по_ширине(Type *ty) {
  if (ty->bit_width) return ty->bit_width * 4;
  return ty->size * 32 + ранг(ty);
}

// The usual arithmetic conversions when a bit-precise type takes part.
static Type *общий_тип_битовых(Type *ty1, Type *ty2) {
  if (ty1->is_unsigned == ty2->is_unsigned)
    return ранг_по_ширине(ty1) >= ранг_по_ширине(ty2) ? ty1 : ty2;
  Type *u = ty1->is_unsigned ? ty1 : ty2;
  Type *s = ty1->is_unsigned ? ty2 : ty1;
  if (ранг_по_ширине(u) >= ранг_по_ширине(s)) return u;
  if (ширина_целого(s) > ширина_целого(u)) return s;
  return s->bit_width ? bitint_type(s->bit_width, true) : беззнаковый_вариант(s);
}

Type *общий_тип(Type *ty1, Type *ty2) {
  if (ty1->base) return pointer_to(ty1->base);
  if (ty1->kind == TYPE_FUNC) return pointer_to(ty1);
  if (ty2->kind == TYPE_FUNC) return pointer_to(ty2);
  // With a complex operand the result is complex, its part the common type
  // of the two real types: `_Complex float + double` is `_Complex double`.
  if (is_complex(ty1) || is_complex(ty2)) {
    Type *part = общий_тип(real_type(ty1), real_type(ty2));
    Type *ty = complex_type(part);
    return ty ? ty : part;
  }

  if (ty1->kind == TYPE_LDOUBLE || ty2->kind == TYPE_LDOUBLE) return ty_ldouble;
  if (ty1->kind == TYPE_DOUBLE || ty2->kind == TYPE_DOUBLE) return ty_double;
  if (ty1->kind == TYPE_FLOAT || ty2->kind == TYPE_FLOAT) return ty_float;

  // The usual arithmetic conversions on the promoted operands (C11
  // 6.3.1.8): by rank within one signedness; else the unsigned one unless
  // the signed one is wider.
  ty1 = целый_операнд(ty1);
  ty2 = целый_операнд(ty2);
  if (ty1 == ty2) return ty1;
  if (ty1->bit_width || ty2->bit_width) return общий_тип_битовых(ty1, ty2);
  if (ty1->is_unsigned == ty2->is_unsigned) return ранг(ty1) >= ранг(ty2) ? ty1 : ty2;
  Type *u = ty1->is_unsigned ? ty1 : ty2;
  Type *s = ty1->is_unsigned ? ty2 : ty1;
  if (ранг(u) >= ранг(s)) return u;
  if (s->size > u->size) return s;
  return беззнаковый_вариант(s);
}

// A bit-field narrower than int is promoted to int before the common type
// is taken, so `s.u3 - 5` is negative as C requires.
static Type *тип_операнда(Node *node) {
  Node *src = источник_значения(node);
  return src->kind == NODE_MEMBER ? повышенный_тип(node) : node->type;
}

void арифм_преобразование(Node **lhs, Node **rhs) {
  Type *ty = общий_тип(тип_операнда(*lhs), тип_операнда(*rhs));
  *lhs = new_cast(*lhs, ty);
  *rhs = new_cast(*rhs, ty);
}

static bool это_структура(Type *ty) {
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION || ty->kind == TYPE_VECTOR;
}

// The operands of a compare-and-swap are typed by its own case.
static void типизировать_детей(Node *node) {
  Поддеревья п = поддеревья_узла(node);
  for (int i = 0; i < 7; i++)
    add_type(п.дети[i]);
  for (Node *n = п.тело; n; n = n->next)
    add_type(n);
  for (Node *n = п.аргументы; n; n = n->next)
    add_type(n);
}

// The operand of ~, << and >> is promoted and the node takes the promoted
// type; the count of a shift is left as it is.
static void повысить_операнд(Node *node) {
  if (!is_integer(node->left->type)) {
    node->type = node->left->type;
    return;
  }
  Type *ty = повышенный_тип(node->left);
  if (ty != корень(node->left->type)) node->left = new_cast(node->left, ty);
  node->type = ty;
}

static bool это_указатель(Type *ty) {
  return ty->base || ty->kind == TYPE_FUNC;
}

// An integer constant expression of value 0, bare or cast to `void *`
// (the usual NULL; glibc's <tgmath.h> selects types with `(void *)(E)`).
static bool нулевой_указатель(Node *node) {
  if (node->kind == NODE_CAST && node->type->kind == TYPE_PTR &&
      node->type->base->kind == TYPE_VOID)
    node = node->left;
  if (!node->type || !is_integer(node->type)) return false;
  if (node->kind == NODE_NUM) return node->int_value == 0;
  return это_конст_выр(node) && вычислить(node) == 0;
}

// What an operand of pointer type points to after decay.
static Type *цель_указателя(Type *ty) {
  return ty->base ? ty->base : ty;
}

// The pointer type of `c ? a : b` when an operand is a pointer: a null
// pointer constant takes the other operand's type, so `c ? NULL : p` has
// p's type; with `void *` on one side the result is `void *`. Otherwise the
// pointed-to type is the composite of both, and in every case it carries
// the qualifiers of both (C11 6.5.15p6): `c ? (const char *)p : q` is a
// `const char *`.
static Type *тип_указателей(Node *then, Node *els) {
  Type *t = then->type, *e = els->type;
  if (t->is_nullptr_t && e->is_nullptr_t) return ty_nullptr;
  if (!это_указатель(e) || (нулевой_указатель(els) && это_указатель(t))) return общий_тип(t, t);
  if (!это_указатель(t) || нулевой_указатель(then)) return общий_тип(e, e);
  Type *tb = цель_указателя(t), *eb = цель_указателя(e);
  int qual = qualifiers(tb) | qualifiers(eb);
  Type *base;
  if (tb->kind == TYPE_VOID)
    base = tb;
  else if (eb->kind == TYPE_VOID)
    base = eb;
  else if (is_compatible(unqualified(tb), unqualified(eb)))
    base = composite_type(unqualified(tb), unqualified(eb));
  else
    base = tb;
  base = qualified(unqualified(base), qual);
  if (base == tb && t->base) return общий_тип(t, t);
  return pointer_to(base);
}

static void типизировать_условное(Node *node) {
  Type *t = node->then_branch->type, *e = node->else_branch->type;
  if (t->kind == TYPE_VOID || e->kind == TYPE_VOID) {
    node->type = ty_void;
    return;
  }
  // Two struct operands of one type need no conversion, and converting a
  // struct to int would be meaningless.
  if ((is_vector(t) || is_vector(e)) && !is_compatible(unqualified(t), unqualified(e)))
    error_tok(node->token, "несовместимые типы ветвей условного выражения");
  if ((это_структура(t) && !is_complex(t)) || (это_структура(e) && !is_complex(e))) {
    node->type = unqualified(t);
    return;
  }
  if (это_указатель(t) || это_указатель(e)) {
    Type *ty = тип_указателей(node->then_branch, node->else_branch);
    node->then_branch = new_cast(node->then_branch, ty);
    node->else_branch = new_cast(node->else_branch, ty);
    node->type = ty;
    return;
  }
  арифм_преобразование(&node->then_branch, &node->else_branch);
  node->type = node->then_branch->type;
}

void add_type(Node *node) {
  if (!node || node->type) return;
  типизировать_детей(node);
  if (типизировать_комплексное(node)) return;

  switch (node->kind) {
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
  case NODE_DIV:
  case NODE_MOD:
  case NODE_BITAND:
  case NODE_BITOR:
  case NODE_BITXOR:
    арифм_преобразование(&node->left, &node->right);
    node->type = node->left->type;
    return;
  case NODE_NEG: {
    Type *ty = повышенный_тип(node->left);
    if (!is_bitint(ty)) ty = общий_тип(ty_int, ty);
    node->left = new_cast(node->left, ty);
    node->type = ty;
    return;
  }
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
    арифм_преобразование(&node->left, &node->right);
    node->type = ty_int;
    return;
  case NODE_NOT:
  case NODE_LOGAND:
  case NODE_LOGOR:
  case NODE_NUM:
    node->type = ty_int;
    return;
  case NODE_BITNOT:
  case NODE_SHL:
  case NODE_SHR:
    повысить_операнд(node);
    return;
  case NODE_ASSIGN:
    if (node->left->type->kind == TYPE_ARRAY) error_tok(node->left->token, "не lvalue");
    if (node->left->type->kind == TYPE_VOID)
      error_tok(node->left->token, "разыменование указателя на void");
    if ((node->left->type->kind != TYPE_STRUCT || is_complex(node->left->type)) &&
        node->left->type->kind != TYPE_VECTOR)
      node->right = new_cast(node->right, node->left->type);
    node->type = unqualified(node->left->type);
    return;
  case NODE_COND:
    типизировать_условное(node);
    return;
  case NODE_COMMA:
    node->type = node->right->type;
    return;
  case NODE_MEMBER:
    // A member of a const or volatile struct is itself const or volatile.
    node->type =
        qualified(node->member->type, node->left->type->qual & (QUAL_CONST | QUAL_VOLATILE));
    return;
  case NODE_ADDR:
    // `&a` of an array `int a[4]` points to the whole array: `&a + 1` is
    // 16 bytes further on.
    node->type = pointer_to(node->left->type);
    return;
  case NODE_DEREF:
    if (!node->left->type->base) error_tok(node->token, "недопустимое разыменование указателя");
    // `*pv` on a void * is a void expression (GNU C): it may be discarded,
    // be an arm of ?: or have its address taken, and no more.
    node->type = node->left->type->base;
    return;
  case NODE_FUNCALL:
    node->type = unqualified(node->callee_type->return_type);
    return;
  case NODE_VAR:
  case NODE_VLA_PTR:
    node->type = node->var->type;
    return;
  case NODE_STMT_EXPR:
    if (node->body) {
      Node *stmt = node->body;
      while (stmt->next)
        stmt = stmt->next;
      if (stmt->kind == NODE_EXPR_STMT) {
        node->type = value_type(stmt->left->type);
        return;
      }
    }
    // Ending in anything but an expression, ({ ... }) has type void, as in
    // gcc: glibc's assert() is `({ if (e) ; else __assert_fail(...); })`.
    node->type = ty_void;
    return;
  case NODE_LABEL_VAL:
    node->type = pointer_to(ty_void);
    return;
  case NODE_CAS:
    add_type(node->cas_address);
    add_type(node->cas_expected);
    add_type(node->cas_desired);
    node->type = ty_bool;
    if (node->cas_address->type->kind != TYPE_PTR)
      error_tok(node->cas_address->token, "ожидался указатель");
    if (node->cas_expected->type->kind != TYPE_PTR)
      error_tok(node->cas_expected->token, "ожидался указатель");
    return;
  case NODE_EXCH:
    if (node->left->type->kind != TYPE_PTR) error_tok(node->left->token, "ожидался указатель");
    node->type = node->left->type->base;
    return;
  default:
    return;
  }
}
