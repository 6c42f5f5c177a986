// struct.cpp: struct and union specifiers: tags, forward references and
// completion, members and bit-fields, the packed and aligned attributes, and
// the layout of members in bits.
#include "parse.h"

// The packed, aligned and transparent_union attributes of a struct or union
// specifier; the attribute table decides on the others.
static Token *разбор_атриб(Token *tok, Type *ty) {
  АтрибутыДекл a = {};
  tok = разбор_атрибутов_gnu(tok, &a);
  if (a.is_packed) ty->is_packed = true;
  if (a.align) ty->align = a.align;
  if (a.is_transparent_union) ty->is_transparent_union = true;
  return tok;
}

static bool это_стр_объед(Type *ty) {
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION;
}

static Token *ширина_поля(Token *tok, Member *mem) {
  Token *start = tok;
  int64_t width = конст_выр(&tok, tok);
  Type *ty = mem->type;
  if (!is_integer(ty)) error_tok(start, "битовое поле должно иметь целый тип");
  if (width < 0) error_tok(start, "отрицательная ширина битового поля");
  if (width > (ty->bit_width ? ty->bit_width : (int64_t)ty->size * 8))
    error_tok(start, "ширина битового поля превышает размер его типа");
  if (width == 0 && mem->name_tok)
    error_tok(start, "битовое поле нулевой ширины не может иметь имени");
  mem->is_bitfield = true;
  mem->bit_width = (int)width;
  return tok;
}

static Member *новый_член(Type *ty, int index, DeclAttr *attr) {
  Member *mem = новая_запись<Member>();
  mem->type = ty;
  mem->index = index;
  mem->user_align = attr->align;
  mem->is_packed = attr->is_packed;
  return mem;
}

// `struct t;` among the members declares no member, as in gcc (which warns
// that it declares nothing): only a struct or union written without a tag,
// or named by a typedef, is an anonymous member. So a struct naming itself
// there does not contain itself.
static bool с_тегом(Token *start, Token *end) {
  for (Token *t = start; t != end; t = t->next) {
    if (t->keyword != KW_struct && t->keyword != KW_union) continue;
    t = пропустить_атрибуты(t->next);
    return t->kind == TOKEN_IDENT;
  }
  return false;
}

// A member's type must be complete (C11 6.7.2.1p3), all but a flexible
// array member at the end.
static void проверить_полноту(Type *ty, Token *tok, Token *name) {
  if (ty->size >= 0 || (ty->kind == TYPE_ARRAY && ty->array_len < 0)) return;
  if (name) error_tok(tok, "член структуры имеет неполный тип '%s'", извлечь_ид(name));
  error_tok(tok, "член структуры имеет неполный тип");
}

// Attributes written around one member's declarator, or after its width.
static void атрибуты_члена(Member *mem, const АтрибутыДекл *a) {
  if (a->is_packed) mem->is_packed = true;
  if (a->align > mem->user_align) mem->user_align = a->align;
}

// Two members of one name: the later one is the error.
static void проверить_повтор_членов(Member *members) {
  HashMap names = {};
  for (Member *m = members; m; m = m->next) {
    if (!m->name_tok) continue;
    Token *t = m->name_tok;
    if (хеш_получить2(&names, t->start, t->length))
      error_tok(t, "повторный член '%s'", извлечь_ид(t));
    хеш_вставить2(&names, t->start, t->length, m);
  }
  free(names.buckets);
}

// Returns the #pragma pack cap in effect at the closing brace (0: none).
static int разбор_членов_стр(Token **rest, Token *tok, Type *ty) {
  Member head = {};
  Member *cur = &head;
  int idx = 0;

  while (!equal(tok, "}")) {
    if (tok->kind == TOKEN_EOF) error_tok(tok, "ожидался '}'");
    if (consume(&tok, tok, ";")) continue;
    if (это_стат_утверждение(tok)) {
      tok = статическое_утверждение(tok);
      continue;
    }
    DeclAttr attr = {};
    Token *start = tok;
    Type *basety = спецификатор_типа(&tok, tok, &attr);

    if (это_стр_объед(basety) && equal(tok, ";")) {
      Token *end = tok;
      tok = tok->next;
      if (с_тегом(start, end)) continue;
      проверить_полноту(basety, start, nullptr);
      cur = cur->next = новый_член(basety, idx++, &attr);
      continue;
    }

    bool first = true;
    while (!consume(&tok, tok, ";")) {
      if (!first) tok = skip(tok, ",");
      first = false;
      АтрибутыДекл ad = {};
      Type *mty = декларатор(&tok, tok, basety, &ad);
      // A member's offset and size are fixed when the struct is laid out.
      if (mty->kind == TYPE_VLA)
        error_tok(mty->name_pos_tok, "член структуры не может иметь переменный размер");
      проверить_полноту(mty, mty->name_pos_tok, mty->name_tok);
      Member *mem = новый_член(mty, idx++, &attr);
      mem->name_tok = mty->name_tok;
      атрибуты_члена(mem, &ad);
      if (consume(&tok, tok, ":")) {
        АтрибутыДекл a = {};
        tok = разбор_атрибутов_gnu(ширина_поля(tok, mem), &a);
        атрибуты_члена(mem, &a);
      }
      cur = cur->next = mem;
    }
  }

  if (cur != &head && cur->type->kind == TYPE_ARRAY && cur->type->array_len < 0) {
    Token *name = cur->type->name_tok, *pos = cur->type->name_pos_tok;
    cur->type = array_of(cur->type->base, 0);
    cur->type->name_tok = name;
    cur->type->name_pos_tok = pos;
    ty->has_flexible_member = true;
  }
  *rest = tok->next;
  ty->members = head.next;
  проверить_повтор_членов(ty->members);
  // Under #pragma pack the preprocessor leaves the cap on the "}".
  return (int)literal_of(tok)->value;
}

static void разметить(Type *ty, Token *tok, int pack);

// One tag names one kind of type: `union S` cannot refer to a struct S.
static void проверить_вид_тега(Token *tag, Type *found, TypeKind kind) {
  if (found->kind != kind)
    error_tok(tag,
              kind == TYPE_UNION ? "не является тегом объединения '%s'"
                                 : "не является тегом структуры '%s'",
              извлечь_ид(tag));
}

// A reference by tag finds the type laid out when its body was read; a body
// is laid out here, before it is copied over an earlier incomplete record.
static Type *разбор_стр_объед(Token **rest, Token *tok, TypeKind kind) {
  Token *start = tok;
  Type *ty = struct_type();
  ty->kind = kind;
  tok = разбор_атриб(tok, ty);

  Token *tag = nullptr;
  if (tok->kind == TOKEN_IDENT) {
    tag = tok;
    tok = tok->next;
  }
  ty->tag_tok = tag;

  if (tag && !equal(tok, "{")) {
    *rest = tok;
    Type *found = найти_тег(tag);
    if (found) {
      проверить_вид_тега(tag, found, kind);
      return found;
    }
    ty->size = -1;
    зарег_тег(tag, ty);
    return ty;
  }

  tok = skip(tok, "{");
  int pack = разбор_членов_стр(&tok, tok, ty);
  *rest = разбор_атриб(tok, ty);
  if (kind == TYPE_STRUCT && ty->is_transparent_union)
    error_tok(start, "transparent_union применим только к объединению");
  разметить(ty, start, pack);

  if (tag) {
    Type *bound = обл_тег(тек_обл, tag->start, tag->length);
    if (bound) {
      проверить_вид_тега(tag, bound, kind);
      *bound = *ty;
      complete_type_copies(bound);
      return bound;
    }
    зарег_тег(tag, ty);
  }
  return ty;
}

static int64_t выровнять(int64_t n, int64_t align) {
  return (n + align - 1) / align * align;
}

static void проверить_размер(Token *tok, int64_t size) {
  if (size > INT32_MAX) error_tok(tok, "структура слишком велика");
}

// The layout follows gcc's for x86-64, which code built by gcc shares.
// An ordinary member aligns to its type (or more with `aligned`); `packed`
// drops that to a byte, though not below the member's own `aligned`; the
// #pragma pack cap bounds the result.
static int выравнивание_члена(Member *mem, bool packed, int pack) {
  int align = mem->type->align;
  if (packed)
    align = mem->user_align ? mem->user_align : 1;
  else if (mem->user_align > align)
    align = mem->user_align;
  return pack && align > pack ? pack : align;
}

// A bit-field is placed by its own `aligned` alone; the alignment of its
// type decides only whether it may straddle a unit and, for a named field,
// what it lends the struct (capped by the pragma, else by `packed`). A
// zero-width field moves to a unit of its type whatever the packing.
static void выравнивание_поля(Member *mem, bool packed, int pack, int *place, int *lend) {
  int type_align = mem->type->align;
  if (mem->bit_width == 0) {
    *place = mem->user_align > type_align ? mem->user_align : type_align;
    *lend = 0;
    return;
  }
  *place = pack && mem->user_align > pack ? pack : mem->user_align;
  int unit = pack ? (type_align < pack ? type_align : pack) : packed ? 1 : type_align;
  // Unnamed bit-fields do not raise the struct's alignment.
  *lend = !mem->name_tok ? 0 : unit > *place ? unit : *place;
}

// A bit-field of a whole 1, 2, 4 or 8 bytes (only a byte under `packed`)
// that starts on a multiple of its width is taken by gcc for an ordinary
// integer of that size. Whether it is so where it would start (`bits`,
// before any alignment) decides the layout: a named one lends the struct
// its size as alignment, even where its type's alignment is smaller, and
// is never moved for straddling. Whether it is so where it ends up decides
// the argument classification (`is_whole_unit`).
static bool целая_единица(Member *mem, bool packed, int64_t bits) {
  int w = mem->bit_width;
  return (w == 8 || ((w == 16 || w == 32 || w == 64) && !packed)) && bits % w == 0;
}

static void одолжить_целой(Member *mem, int pack, int *lend) {
  int w = mem->bit_width;
  int align = pack && w / 8 > pack ? pack : w / 8;
  if (mem->name_tok && *lend < align) *lend = align;
}

// Without packing, a bit-field that would cross a boundary of its type's
// alignment more often than a field of the whole type would starts at the
// next one (not one that counts as an ordinary integer). Under `packed` or
// #pragma pack bit-fields run on bit by bit.
static int64_t начало_поля(int64_t bits, Member *mem, bool packed, int pack) {
  if (packed || pack || mem->bit_width == 0) return bits;
  int64_t unit = (int64_t)mem->type->align * 8;
  int64_t size = (int64_t)mem->type->size * 8;
  if ((bits % unit + mem->bit_width + unit - 1) / unit > size / unit) bits = выровнять(bits, unit);
  return bits;
}

// Works in bits so that bit-fields and ordinary members share one cursor.
// A bit-field records the byte of its first bit in `offset` and the bit
// within that byte in `bit_offset`.
static void разметить_структ(Type *ty, Token *tok, int pack) {
  int64_t bits = 0;
  for (Member *mem = ty->members; mem; mem = mem->next) {
    bool packed = ty->is_packed || mem->is_packed;
    if (mem->is_bitfield) {
      int place, lend;
      выравнивание_поля(mem, packed, pack, &place, &lend);
      bool whole = целая_единица(mem, packed, bits);
      if (whole) одолжить_целой(mem, pack, &lend);
      if (place) bits = выровнять(bits, (int64_t)place * 8);
      if (!whole) bits = начало_поля(bits, mem, packed, pack);
      mem->is_whole_unit = целая_единица(mem, packed, bits);
      mem->align = lend;
      if (mem->bit_width > 0) {
        mem->offset = (int)(bits / 8);
        mem->bit_offset = (int)(bits % 8);
        bits += mem->bit_width;
      }
    } else {
      mem->align = выравнивание_члена(mem, packed, pack);
      bits = выровнять(bits, (int64_t)mem->align * 8);
      mem->offset = (int)(bits / 8);
      if (mem->type->size > 0) bits += (int64_t)mem->type->size * 8;
    }
    проверить_размер(tok, bits / 8);
    if (ty->align < mem->align) ty->align = mem->align;
  }
  int64_t size = выровнять(bits, (int64_t)ty->align * 8) / 8;
  проверить_размер(tok, size);
  ty->size = (int)size;
}

// Every member is at offset 0; the union is as large as its largest member,
// a bit-field counting its width, rounded up to the alignment.
static void разметить_объед(Type *ty, Token *tok, int pack) {
  int64_t bits = 0;
  for (Member *mem = ty->members; mem; mem = mem->next) {
    bool packed = ty->is_packed || mem->is_packed;
    int64_t width = (int64_t)mem->type->size * 8;
    if (mem->is_bitfield) {
      int place;
      выравнивание_поля(mem, packed, pack, &place, &mem->align);
      mem->is_whole_unit = целая_единица(mem, packed, 0);
      if (mem->is_whole_unit) одолжить_целой(mem, pack, &mem->align);
      width = mem->bit_width;
    } else {
      mem->align = выравнивание_члена(mem, packed, pack);
    }
    if (ty->align < mem->align) ty->align = mem->align;
    if (bits < width) bits = width;
  }
  int64_t size = выровнять(bits, (int64_t)ty->align * 8) / 8;
  проверить_размер(tok, size);
  ty->size = (int)size;
}

static void разметить(Type *ty, Token *tok, int pack) {
  if (ty->kind == TYPE_UNION)
    разметить_объед(ty, tok, pack);
  else
    разметить_структ(ty, tok, pack);
}

Type *объяв_структ(Token **rest, Token *tok) {
  return разбор_стр_объед(rest, tok, TYPE_STRUCT);
}

Type *объяв_объед(Token **rest, Token *tok) {
  return разбор_стр_объед(rest, tok, TYPE_UNION);
}

static bool то_же_имя(Token *a, Token *b) {
  return a->length == b->length && memcmp(a->start, b->start, (size_t)a->length) == 0;
}

// A struct with many members gets an index of its names on the first
// lookup, so that thousands of designated fields or accesses stay linear.
// It is keyed by the member list, which copies of the type share and which
// is complete and fixed once the list is set. A name inside an anonymous
// member leads to that member, the first in declaration order winning,
// just as the search below finds it.
struct ИндексЧленов {
  Member *first;
  HashMap names;
};
static HashMap индексы_членов;
static const int ПОРОГ_ИНДЕКСА = 16;

static void внести_имена(HashMap *names, Type *ty, Member *top) {
  for (Member *mem = ty->members; mem; mem = mem->next) {
    Token *name = mem->name_tok;
    if (name && !хеш_получить2(names, name->start, name->length))
      хеш_вставить2(names, name->start, name->length, top ? top : mem);
    else if (!name && это_стр_объед(mem->type))
      внести_имена(names, mem->type, top ? top : mem);
  }
}

static ИндексЧленов *индекс_членов(Type *ty) {
  int n = 0;
  for (Member *mem = ty->members; mem && n < ПОРОГ_ИНДЕКСА; mem = mem->next)
    n++;
  if (n < ПОРОГ_ИНДЕКСА) return nullptr;
  const char *key = (const char *)&ty->members;
  ИндексЧленов *ix = (ИндексЧленов *)хеш_получить2(&индексы_членов, key, sizeof(Member *));
  if (!ix) {
    ix = новая_запись<ИндексЧленов>();
    ix->first = ty->members;
    внести_имена(&ix->names, ty, nullptr);
    отследить_память(ix->names.buckets);
    хеш_вставить2(&индексы_членов, (const char *)&ix->first, sizeof(Member *), ix);
  }
  return ix;
}

Member *найти_член_стр(Type *ty, Token *tok) {
  if (ИндексЧленов *ix = индекс_членов(ty))
    return (Member *)хеш_получить2(&ix->names, tok->start, tok->length);
  for (Member *mem = ty->members; mem; mem = mem->next) {
    if (mem->name_tok) {
      if (то_же_имя(mem->name_tok, tok)) return mem;
    } else if (это_стр_объед(mem->type) && найти_член_стр(mem->type, tok)) {
      return mem;
    }
  }
  return nullptr;
}
