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

static Type базовые[] = {
    БАЗОВЫЙ(TYPE_VOID, 1, false),     БАЗОВЫЙ(TYPE_BOOL, 1, false),  БАЗОВЫЙ(TYPE_CHAR, 1, false),
    БАЗОВЫЙ(TYPE_SHORT, 2, false),    БАЗОВЫЙ(TYPE_INT, 4, false),   БАЗОВЫЙ(TYPE_LONG, 8, false),
    БАЗОВЫЙ(TYPE_CHAR, 1, true),      БАЗОВЫЙ(TYPE_SHORT, 2, true),  БАЗОВЫЙ(TYPE_INT, 4, true),
    БАЗОВЫЙ(TYPE_LONG, 8, true),      БАЗОВЫЙ(TYPE_FLOAT, 4, false), БАЗОВЫЙ(TYPE_DOUBLE, 8, false),
    БАЗОВЫЙ(TYPE_LDOUBLE, 16, false),
};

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

Type **все_типы;
int счётчик_типов;
int ёмкость_типов;

Type *отследить_тип(Type *ty) {
  if (счётчик_типов == ёмкость_типов) {
    ёмкость_типов = ёмкость_типов ? ёмкость_типов * 2 : 1024;
    все_типы = (Type **)перевыделить(все_типы, (size_t)ёмкость_типов, sizeof(Type *));
  }
  все_типы[счётчик_типов++] = ty;
  return ty;
}

void free_all_types(void) {
  for (int i = 0; i < счётчик_типов; i++)
    free(все_типы[i]);
  free(все_типы);
  все_типы = nullptr;
  счётчик_типов = 0;
  ёмкость_типов = 0;
}

Type *выделить_тип(int kind, int size, int align) {
  Type *ty = (Type *)выделить(1, sizeof(Type));
  ty->kind = (TypeKind)kind;
  ty->size = size;
  ty->align = align;
  return отследить_тип(ty);
}

bool is_integer(Type *ty) {
  TypeKind k = ty->kind;
  return k == TYPE_BOOL || k == TYPE_CHAR || k == TYPE_SHORT || k == TYPE_INT || k == TYPE_LONG ||
         k == TYPE_ENUM;
}

bool is_flonum(Type *ty) {
  return ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE || ty->kind == TYPE_LDOUBLE;
}

bool is_numeric(Type *ty) {
  return is_integer(ty) || is_flonum(ty);
}

bool is_compatible(Type *t1, Type *t2) {
  if (t1 == t2) return true;
  if (t1->origin) return is_compatible(t1->origin, t2);
  if (t2->origin) return is_compatible(t1, t2->origin);
  if (t1->kind != t2->kind) return false;

  switch (t1->kind) {
  case TYPE_CHAR:
  case TYPE_SHORT:
  case TYPE_INT:
  case TYPE_LONG:
    return t1->is_unsigned == t2->is_unsigned;
  case TYPE_FLOAT:
  case TYPE_DOUBLE:
  case TYPE_LDOUBLE:
    return true;
  case TYPE_PTR:
    return is_compatible(t1->base, t2->base);
  case TYPE_FUNC: {
    if (!is_compatible(t1->return_type, t2->return_type)) return false;
    if (t1->is_variadic != t2->is_variadic) return false;
    Type *p1 = t1->params;
    Type *p2 = t2->params;
    for (; p1 && p2; p1 = p1->next, p2 = p2->next)
      if (!is_compatible(p1, p2)) return false;
    return p1 == nullptr && p2 == nullptr;
  }
  case TYPE_ARRAY:
    if (!is_compatible(t1->base, t2->base)) return false;
    return t1->array_len < 0 && t2->array_len < 0 && t1->array_len == t2->array_len;
  default:
    return false;
  }
}

Type *copy_type(Type *ty) {
  Type *ret = (Type *)выделить(1, sizeof(Type));
  *ret = *ty;
  ret->origin = ty;
  return отследить_тип(ret);
}

Type *pointer_to(Type *base) {
  Type *ty = выделить_тип(TYPE_PTR, 8, 8);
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
  Type *ty = выделить_тип(TYPE_VLA, 8, 8);
  ty->base = base;
  ty->vla_len_expr = len;
  return ty;
}

Type *enum_type(void) {
  return выделить_тип(TYPE_ENUM, 4, 4);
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

static Type *повышенный_тип(Node *node) {
  Type *ty = node->type;
  Node *src = источник_значения(node);
  if (src->kind == NODE_MEMBER && src->member && src->member->is_bitfield && is_integer(ty)) {
    if (src->member->bit_width < 32) return ty_int;
    if (src->member->bit_width == 32) return ty->is_unsigned ? ty_uint : ty_int;
  }
  if (ty->kind == TYPE_ENUM || ty->kind == TYPE_BOOL) return ty_int;
  if (is_integer(ty) && ty->size < 4) return ty_int;
  return ty;
}

static Type *целый_операнд(Type *ty) {
  if (ty->kind == TYPE_ENUM || (is_integer(ty) && ty->size < 4)) return ty_int;
  return ty;
}

Type *общий_тип(Type *ty1, Type *ty2) {
  if (ty1->base) return pointer_to(ty1->base);
  if (ty1->kind == TYPE_FUNC) return pointer_to(ty1);
  if (ty2->kind == TYPE_FUNC) return pointer_to(ty2);

  if (ty1->kind == TYPE_LDOUBLE || ty2->kind == TYPE_LDOUBLE) return ty_ldouble;
  if (ty1->kind == TYPE_DOUBLE || ty2->kind == TYPE_DOUBLE) return ty_double;
  if (ty1->kind == TYPE_FLOAT || ty2->kind == TYPE_FLOAT) return ty_float;

  ty1 = целый_операнд(ty1);
  ty2 = целый_операнд(ty2);
  if (ty1->size != ty2->size) return ty1->size < ty2->size ? ty2 : ty1;
  return ty2->is_unsigned ? ty2 : ty1;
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
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION;
}

static void типизировать_детей(Node *node) {
  add_type(node->left);
  add_type(node->right);
  add_type(node->condition);
  add_type(node->then_branch);
  add_type(node->else_branch);
  add_type(node->init);
  add_type(node->step);
  for (Node *n = node->body; n; n = n->next)
    add_type(n);
  for (Node *n = node->args; n; n = n->next)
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
  if (ty != node->left->type) node->left = new_cast(node->left, ty);
  node->type = node->left->type;
}

static bool это_указатель(Type *ty) {
  return ty->base || ty->kind == TYPE_FUNC;
}

// An integer constant 0, bare or cast to `void *` (the usual NULL).
static bool нулевой_указатель(Node *node) {
  if (node->kind == NODE_CAST && node->type->kind == TYPE_PTR &&
      node->type->base->kind == TYPE_VOID)
    node = node->left;
  return node->kind == NODE_NUM && node->type && is_integer(node->type) && node->int_value == 0;
}

// The pointer type of `c ? a : b` when an operand is a pointer: a null
// pointer constant takes the other operand's type, so `c ? NULL : p` has
// p's type; with `void *` on one side the result is `void *`.
static Type *тип_указателей(Node *then, Node *els) {
  Type *t = then->type, *e = els->type;
  if (!это_указатель(e) || (нулевой_указатель(els) && это_указатель(t))) return общий_тип(t, t);
  if (!это_указатель(t) || нулевой_указатель(then)) return общий_тип(e, e);
  if (t->base && t->base->kind == TYPE_VOID) return общий_тип(t, t);
  if (e->base && e->base->kind == TYPE_VOID) return общий_тип(e, e);
  return общий_тип(t, t);
}

static void типизировать_условное(Node *node) {
  Type *t = node->then_branch->type, *e = node->else_branch->type;
  if (t->kind == TYPE_VOID || e->kind == TYPE_VOID) {
    node->type = ty_void;
    return;
  }
  // Two struct operands of one type need no conversion, and converting a
  // struct to int would be meaningless.
  if (это_структура(t) || это_структура(e)) {
    node->type = t;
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
    Type *ty = общий_тип(ty_int, повышенный_тип(node->left));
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
    if (node->left->type->kind != TYPE_STRUCT)
      node->right = new_cast(node->right, node->left->type);
    node->type = node->left->type;
    return;
  case NODE_COND:
    типизировать_условное(node);
    return;
  case NODE_COMMA:
    node->type = node->right->type;
    return;
  case NODE_MEMBER:
    node->type = node->member->type;
    return;
  case NODE_ADDR: {
    Type *ty = node->left->type;
    node->type = ty->kind == TYPE_ARRAY ? pointer_to(ty->base) : pointer_to(ty);
    return;
  }
  case NODE_DEREF:
    if (!node->left->type->base) error_tok(node->token, "недопустимое разыменование указателя");
    // `*pv` on a void * is a void expression (GNU C): it may be discarded,
    // be an arm of ?: or have its address taken, and no more.
    node->type = node->left->type->base;
    return;
  case NODE_FUNCALL:
    node->type = node->callee_type->return_type;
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
        node->type = stmt->left->type;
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
