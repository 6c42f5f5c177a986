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
  if (width > (int64_t)ty->size * 8)
    error_tok(start, "ширина битового поля превышает размер его типа");
  if (width == 0 && mem->name_tok)
    error_tok(start, "битовое поле нулевой ширины не может иметь имени");
  mem->is_bitfield = true;
  mem->bit_width = (int)width;
  return tok;
}

static Member *новый_член(Type *ty, int index, int align) {
  Member *mem = (Member *)выделить(1, sizeof(Member));
  mem->type = ty;
  mem->index = index;
  mem->align = align ? align : ty->align;
  return mem;
}

// `struct t;` among the members declares no member, as in gcc (which warns
// that it declares nothing): only a struct or union written without a tag,
// or named by a typedef, is an anonymous member. So a struct naming itself
// there does not contain itself.
static bool с_тегом(Token *start, Token *end) {
  for (Token *t = start; t != end; t = t->next) {
    if (!equal(t, "struct") && !equal(t, "union") && !equal(t, "структ") && !equal(t, "объед"))
      continue;
    t = пропустить_атрибуты(t->next);
    return t->kind == TOKEN_IDENT;
  }
  return false;
}

// A member's type must be complete (C11 6.7.2.1p3), all but a flexible
// array member at the end.
static void проверить_полноту(Type *ty, Token *tok) {
  if (ty->size >= 0 || (ty->kind == TYPE_ARRAY && ty->array_len < 0)) return;
  error_tok(tok, "член структуры имеет неполный тип");
}

static void разбор_членов_стр(Token **rest, Token *tok, Type *ty) {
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
      проверить_полноту(basety, start);
      cur = cur->next = новый_член(basety, idx++, attr.align);
      continue;
    }

    bool first = true;
    while (!consume(&tok, tok, ";")) {
      if (!first) tok = skip(tok, ",");
      first = false;
      Type *mty = декларатор(&tok, tok, basety);
      // A member's offset and size are fixed when the struct is laid out.
      if (mty->kind == TYPE_VLA)
        error_tok(mty->name_pos_tok, "член структуры не может иметь переменный размер");
      проверить_полноту(mty, mty->name_pos_tok);
      Member *mem = новый_член(mty, idx++, attr.align);
      mem->name_tok = mty->name_tok;
      if (атрибуты_декл.is_packed)
        mem->align = 1;
      else if (атрибуты_декл.align > mem->align)
        mem->align = атрибуты_декл.align;
      if (consume(&tok, tok, ":")) tok = пропустить_атрибуты(ширина_поля(tok, mem));
      cur = cur->next = mem;
    }
  }

  // Under #pragma pack the preprocessor leaves the cap on the "}". It bounds
  // every member's alignment, an `aligned` one included; a zero-width
  // bit-field still moves to its unit but no longer aligns the struct.
  if (int pack = (int)tok->value) {
    for (Member *mem = head.next; mem; mem = mem->next) {
      if (mem->is_bitfield && mem->bit_width == 0)
        mem->align = 0;
      else if (mem->align > pack)
        mem->align = pack;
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
}

static Type *разбор_стр_объед(Token **rest, Token *tok) {
  Type *ty = struct_type();
  tok = разбор_атриб(tok, ty);

  Token *tag = nullptr;
  if (tok->kind == TOKEN_IDENT) {
    tag = tok;
    tok = tok->next;
  }

  if (tag && !equal(tok, "{")) {
    *rest = tok;
    Type *found = найти_тег(tag);
    if (found) return found;
    ty->size = -1;
    зарег_тег(tag, ty);
    return ty;
  }

  tok = skip(tok, "{");
  разбор_членов_стр(&tok, tok, ty);
  *rest = разбор_атриб(tok, ty);

  if (tag) {
    Type *bound = (Type *)хеш_получить2(&тек_обл->tags, tag->start, tag->length);
    if (bound) {
      *bound = *ty;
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

// Works in bits so that bit-fields and ordinary members share one cursor.
static void разметить_структ(Type *ty, Token *tok) {
  int64_t bits = 0;
  for (Member *mem = ty->members; mem; mem = mem->next) {
    int64_t unit = (int64_t)mem->type->size * 8;
    if (mem->is_bitfield && mem->bit_width == 0) {
      if (unit > 0) bits = выровнять(bits, unit);
    } else if (mem->is_bitfield) {
      if (bits / unit != (bits + mem->bit_width - 1) / unit) bits = выровнять(bits, unit);
      mem->offset = (int)(bits / 8 / mem->type->size * mem->type->size);
      mem->bit_offset = (int)(bits % unit);
      bits += mem->bit_width;
    } else {
      // Packed or not, an ordinary member starts on a byte of its own, never
      // inside the last byte of a preceding bit-field.
      bits = выровнять(bits, 8);
      if (!ty->is_packed && mem->align > 0) bits = выровнять(bits, (int64_t)mem->align * 8);
      mem->offset = (int)(bits / 8);
      if (mem->type->size > 0) bits += unit;
      проверить_размер(tok, bits / 8);
    }
    if (!ty->is_packed && ty->align < mem->align) ty->align = mem->align;
  }
  int64_t size = выровнять(bits, (int64_t)ty->align * 8) / 8;
  проверить_размер(tok, size);
  ty->size = (int)size;
}

static void разметить_объед(Type *ty, Token *tok) {
  int64_t size = 0;
  for (Member *mem = ty->members; mem; mem = mem->next) {
    if (ty->align < mem->align) ty->align = mem->align;
    if (size < mem->type->size) size = mem->type->size;
  }
  size = выровнять(size, ty->align);
  проверить_размер(tok, size);
  ty->size = (int)size;
}

Type *объяв_структ(Token **rest, Token *tok) {
  Type *ty = разбор_стр_объед(rest, tok);
  if (ty->is_transparent_union) error_tok(tok, "transparent_union применим только к объединению");
  ty->kind = TYPE_STRUCT;
  if (ty->size >= 0) {
    разметить_структ(ty, tok);
    complete_type_copies(ty);
  }
  return ty;
}

Type *объяв_объед(Token **rest, Token *tok) {
  Type *ty = разбор_стр_объед(rest, tok);
  ty->kind = TYPE_UNION;
  if (ty->size >= 0) {
    разметить_объед(ty, tok);
    complete_type_copies(ty);
  }
  return ty;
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
    ix = (ИндексЧленов *)выделить(1, sizeof(ИндексЧленов));
    ix->first = ty->members;
    внести_имена(&ix->names, ty, nullptr);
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
