// initializer.cpp: initializer trees shaped like the declared type, filled
// from braced lists, brace-less continuations, strings and designators, and
// lowered either to run-time assignments (locals) or to a byte image with
// relocations (globals and statics).
#include "parse.h"

// The two call each other, and the array, struct and union readers below call both, so they are
// declared ahead. One reads a value for a node; the other first follows what is left of a
// designator and then hands over to the first.
static void инициализатор2(Token **rest, Token *tok, Initializer *init);
static void разбор_обозн(Token **rest, Token *tok, Initializer *init);

static bool это_стр_объед(Type *ty) {
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION;
}

// Counts unnamed bit-fields and anonymous members too, because the children array is indexed by
// mem->index and needs a slot for them.
static int число_членов(Type *ty) {
  int n = 0;
  for (Member *mem = ty->members; mem; mem = mem->next)
    n++;
  return n;
}

// Builds an empty tree with one node for each element, lane or member, down to the scalars. A node
// whose expr stays null means "no value given", which ends up as zero. Permission to be flexible
// is not passed down: it covers the declared array itself or the last member of the declared
// struct.
static Initializer *создать_инит(Type *ty, bool may_be_flexible) {
  Initializer *init = новая_запись<Initializer>();
  init->type = ty;

  if (ty->kind == TYPE_ARRAY) {
    // With its length still unknown, `int a[]` gets no children here. The readers must call
    // заменить_массивом before they index into such a node, and tree walks must test is_flexible
    // first.
    if (may_be_flexible && ty->size < 0) {
      init->is_flexible = true;
      return init;
    }
    // An incomplete array that may not be flexible is treated as having length zero. The extra
    // slot in the allocation keeps the request above zero bytes for empty arrays.
    int len = ty->array_len > 0 ? ty->array_len : 0;
    init->children = (Initializer **)выделить_в_единице((size_t)len + 1, sizeof(Initializer *));
    for (int i = 0; i < len; i++)
      init->children[i] = создать_инит(ty->base, false);
    return init;
  }

  if (is_vector(ty)) {
    int len = ty->size / ty->lane->size;
    init->children = (Initializer **)выделить_в_единице((size_t)len + 1, sizeof(Initializer *));
    for (int i = 0; i < len; i++)
      init->children[i] = создать_инит(ty->lane, false);
    return init;
  }

  if (это_стр_объед(ty)) {
    init->children =
        (Initializer **)выделить_в_единице((size_t)число_членов(ty) + 1, sizeof(Initializer *));
    for (Member *mem = ty->members; mem; mem = mem->next) {
      // The last member of a struct with a flexible array member becomes a childless flexible
      // node. Its length is settled when its own initializer is read, and инициализатор then takes
      // the final type from this node.
      if (may_be_flexible && ty->has_flexible_member && !mem->next) {
        Initializer *child = новая_запись<Initializer>();
        child->type = mem->type;
        child->is_flexible = true;
        init->children[mem->index] = child;
      } else {
        init->children[mem->index] = создать_инит(mem->type, false);
      }
    }
  }
  return init;
}

// Looks without consuming. A comma counts as part of the end when a brace follows it, so in `{1,
// 2,}` the list is over after the 2.
bool это_заверш(Token *tok) {
  return equal(tok, "}") || (equal(tok, ",") && equal(tok->next, "}"));
}

// Consumes the end of a list, with or without a trailing comma. When it returns false, *rest is
// left untouched, which lets callers pass the address of the very token they are reading.
bool погл_заверш(Token **rest, Token *tok) {
  if (equal(tok, "}")) {
    *rest = tok->next;
    return true;
  }
  if (equal(tok, ",") && equal(tok->next, "}")) {
    *rest = tok->next->next;
    return true;
  }
  return false;
}

// Excess items are dropped; a braced one may hold a whole list.
static Token *проп_лишний_инит(Token *tok) {
  if (equal(tok, "{")) {
    // A dropped list can nest as deeply as a kept one, so this recursion is charged to the depth
    // budget as well.
    Глубина глубина(tok, 2);
    tok = tok->next;
    bool first = true;
    while (!погл_заверш(&tok, tok)) {
      if (!first) tok = skip(tok, ",");
      first = false;
      tok = проп_лишний_инит(tok);
    }
    return tok;
  }
  // The expression is parsed just to find where it ends; its node is thrown away.
  присваивание(&tok, tok);
  return tok;
}

// Each excess item of a braced list warns, as in gcc, and is dropped.
static Token *лишний_инит(Token *tok, const char *чего) {
  warn_tok(tok, W_NONE, "лишние элементы в инициализаторе %s", чего);
  return проп_лишний_инит(tok);
}

// Unnamed bit-fields take no part in positional initialization.
static Member *позиционный(Member *mem) {
  while (mem && mem->is_bitfield && !mem->name_tok)
    mem = mem->next;
  return mem;
}

// Gives a flexible node its length by overwriting it in place, so the parent's pointer to it stays
// valid. The new node is no longer flexible and has empty children, so this must happen before
// elements are stored.
static void заменить_массивом(Initializer *init, int64_t len, Token *tok) {
  Type *base = init->type->base;
  // The first test keeps len within 32 bits, so the 64-bit product in the second cannot overflow.
  // Sizes and offsets are kept as int elsewhere, hence the limit on the whole array in bytes.
  if (len > INT32_MAX || (base->size > 0 && len * base->size > INT32_MAX))
    error_tok(tok, "массив слишком велик");
  *init = *создать_инит(array_of(base, (int)len), false);
}

// ---------------------------------------------------------------------------
// Strings

static int64_t прочитать_элемент(char *p, int width) {
  // Elements come back zero-extended: a byte 0xFF gives 255, not -1, and the later store keeps
  // just the low bytes. The wider cases go through memcpy, so the string data needs no particular
  // alignment.
  switch (width) {
  case 1:
    return (unsigned char)p[0];
  case 2: {
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
  }
  case 4: {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
  }
  default:
    error("internal error at %s:%d", "parse.c", __LINE__);
  }
}

static void разбор_стр_инит(Token **rest, Token *tok, Initializer *init) {
  // The literal's length counts its terminating null, so `char s[] = "abc"` becomes an array of 4.
  int len = literal_of(tok)->type->array_len;
  if (init->is_flexible) заменить_массивом(init, len, tok);

  // The element widths must be equal, so a wide literal cannot fill a char array or the other way
  // round. The copy loop below relies on this, as it uses one width for both sides.
  int width = init->type->base->size;
  if (!is_integer(init->type->base) || width != literal_of(tok)->type->base->size)
    error_tok(tok, "недопустимый инициализатор");
  // The terminating null may be left out (`char s[3] = "abc"`), no more.
  if (init->type->array_len < len - 1)
    warn_tok(tok, W_NONE, "строка-инициализатор для массива из '%s' слишком длинна",
             имя_типа(init->type->base));
  // Copies the shorter of the two lengths. For "abc" (length 4), `char s[3]` takes 3 elements and
  // loses the null, `char s[2]` takes 2 after the warning, and `char s[10]` takes 4 and leaves the
  // other six nodes empty, hence zero.
  int n = init->type->array_len < len ? init->type->array_len : len;
  for (int i = 0; i < n; i++) {
    int64_t c = прочитать_элемент(literal_of(tok)->string_value + (size_t)i * (size_t)width, width);
    init->children[i]->expr = создать_число(c, tok);
  }
  *rest = tok->next;
}

// ---------------------------------------------------------------------------
// Designators

static void разбор_десиг_масс(Token **rest, Token *tok, Type *ty, int *first, int *last) {
  // Reads `[b]` or the GNU range `[b ... e]`, both ends inclusive; a single index gives first ==
  // last. The start tokens are kept because tok has moved past the expression by the time the
  // bounds are checked. The bounds come from array_len, so the array's length must be known.
  Token *start = tok->next;
  int64_t b = конст_выр(&tok, tok->next);
  if (b < 0 || b >= ty->array_len)
    error_tok(start, "индекс десигнатора массива выходит за его границы");
  int64_t e = b;
  if (equal(tok, "...")) {
    Token *start2 = tok->next;
    e = конст_выр(&tok, tok->next);
    if (e < 0 || e >= ty->array_len)
      error_tok(start2, "индекс десигнатора массива выходит за его границы");
    if (e < b) error_tok(start2, "диапазон десигнатора массива [%d, %d] пуст", (int)b, (int)e);
  }
  *rest = skip(tok, "]");
  *first = (int)b;
  *last = (int)e;
}

// `.field` or the old GNU form `field:` (which takes no "=" after it).
static bool десиг_поля(Token *tok) {
  return equal(tok, ".") || (tok->kind == TOKEN_IDENT && equal(tok->next, ":"));
}

// Returns the member and leaves *rest where разбор_обозн can go on: after `.x` in `.x = 1` that is
// the "=", and after `x:` in `x: 1` it is the value itself.
static Member *разбор_десиг_стр(Token **rest, Token *tok, Type *ty) {
  Token *start = tok;
  bool old_form = !equal(tok, ".");
  if (!old_form) tok = skip(tok, ".");
  if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался десигнатор поля");

  Member *mem = найти_член_стр(ty, tok);
  if (!mem) error_tok(tok, "в структуре нет такого члена '%s'", извлечь_ид(tok));
  // A field of an anonymous member is designated again inside that member.
  *rest = !mem->name_tok ? start : old_form ? tok->next->next : tok->next;
  return mem;
}

// ---------------------------------------------------------------------------
// Arrays

// Set while an array's elements are only counted: the real reading warns.
static bool только_подсчёт;

// Finds the length of an unsized array by parsing its list once into a throwaway element; the
// caller then reads the same tokens again for real. The result is the highest index reached plus
// one, not the number of items: `{1, [5] = 2, 3}` gives 7, and `{[5] = 1, [0] = 2}` gives 6.
static int подсч_эл_инит(Token *tok, Type *ty) {
  Initializer *dummy = создать_инит(ty->base, false);
  bool first = true;
  int64_t i = 0, max = 0;
  // The old value is restored, not simply cleared, because counting can nest through an
  // initializer inside an element's expression. Clearing it there would let the rest of the outer
  // count report overrides twice.
  bool сохр = только_подсчёт;
  только_подсчёт = true;
  while (!погл_заверш(&tok, tok)) {
    if (!first) tok = skip(tok, ",");
    first = false;
    if (equal(tok, "[")) {
      Token *start = tok->next;
      i = конст_выр(&tok, tok->next);
      // For a range just the upper end matters to the length, so it replaces the lower one.
      if (equal(tok, "...")) i = конст_выр(&tok, tok->next);
      // INT32_MAX itself is refused so that the length, index plus one, still fits in an int.
      if (i < 0 || i >= INT32_MAX)
        error_tok(start, "индекс десигнатора массива выходит за его границы");
      tok = skip(tok, "]");
      разбор_обозн(&tok, tok, dummy);
    } else {
      инициализатор2(&tok, tok, dummy);
    }
    i++;
    if (max < i) max = i;
  }
  только_подсчёт = сохр;
  return (int)max;
}

static void разбор_иниц_масс(Token **rest, Token *tok, Initializer *init) {
  tok = skip(tok, "{");
  // The length must be fixed before the loop: both the designator bounds and the test for excess
  // items compare with array_len.
  if (init->is_flexible) заменить_массивом(init, подсч_эл_инит(tok, init->type), tok);

  bool first = true;
  for (int64_t i = 0; !погл_заверш(rest, tok); i++) {
    if (!first) tok = skip(tok, ",");
    first = false;

    if (equal(tok, "[")) {
      int b, e;
      разбор_десиг_масс(&tok, tok, init->type, &b, &e);
      // For a range, the same value tokens are parsed again for each element, so each node owns
      // its own expression. All the passes start at tok and end at the same place, which tok2
      // carries out of the loop.
      Token *tok2 = tok;
      for (int j = b; j <= e; j++)
        разбор_обозн(&tok2, tok, init->children[j]);
      tok = tok2;
      // The loop's increment moves on to e + 1. In `{[2 ... 4] = 7, 9}` elements 2 to 4 get 7, i
      // becomes 4, and 9 goes to element 5.
      i = e;
      continue;
    }

    if (i < init->type->array_len)
      инициализатор2(&tok, tok, init->children[i]);
    else
      tok = лишний_инит(tok, "массива");
  }
}

// Fills an array whose own braces were left out, starting at element i, and stops when it is full
// or the enclosing list ends. For `int a[2][2] = {1, 2, 3, 4}` the first call takes 1 and 2 and
// leaves `, 3` to the outer list. A start above zero continues after a designator.
static void иниц_массива2(Token **rest, Token *tok, Initializer *init, int i) {
  if (init->is_flexible) заменить_массивом(init, подсч_эл_инит(tok, init->type), tok);

  for (; i < init->type->array_len && !это_заверш(tok); i++) {
    Token *start = tok;
    // Element 0 has no comma before it, as the caller has already passed that one. Later elements
    // have to consume their own.
    if (i > 0) tok = skip(tok, ",");
    // A designator here belongs to an enclosing list. The token is set back to before the comma,
    // because that list expects a comma ahead of its next item.
    if (equal(tok, "[") || equal(tok, ".")) {
      *rest = start;
      return;
    }
    инициализатор2(&tok, tok, init->children[i]);
  }
  *rest = tok;
}

// ---------------------------------------------------------------------------
// Structs and unions

// The place of the type being initialized, for -Wmissing-field-initializers;
// the object's name and tree, for -Woverride-init.
static Token *место_инициализатора;
static const char *имя_объекта;
static Initializer *корень_иниц;

// `{0}` sets every member on purpose.
static bool универсальный_ноль(Token *tok) {
  return equal(tok, "{") && equal(tok->next, "0") && equal(tok->next->next, "}");
}

static void разбор_иниц_стр(Token **rest, Token *tok, Initializer *init) {
  // Has to be tested while tok still stands on the opening brace.
  bool ноль = универсальный_ноль(tok);
  tok = skip(tok, "{");
  Member *mem = позиционный(init->type->members);
  bool first = true, десиг = false;

  while (!погл_заверш(rest, tok)) {
    if (!first) tok = skip(tok, ",");
    first = false;

    if (десиг_поля(tok)) {
      десиг = true;
      mem = разбор_десиг_стр(&tok, tok, init->type);
      разбор_обозн(&tok, tok, init->children[mem->index]);
      // Positional items go on from the member after the designated one, so in `{.b = 1, 2}` the 2
      // goes to the member that follows b. A null mem means that no members are left.
      mem = позиционный(mem->next);
      continue;
    }
    if (mem) {
      инициализатор2(&tok, tok, init->children[mem->index]);
      mem = позиционный(mem->next);
    } else {
      tok = лишний_инит(tok, "структуры");
    }
  }
  // Here mem is the first member that got no value: for members a, b, c and `{1, 2}` it is c.
  // Empty lists, `{0}` and lists with a designator are exempt, and a counting pass stays silent
  // because the tokens will be read again.
  if (!first && !десиг && !ноль && mem && !только_подсчёт)
    проверить_недостающие_поля(init->type, mem, место_инициализатора);
}

// The struct counterpart of иниц_массива2: it reads members without braces from mem on. Callers
// pass the first member, or the one after a designated member to continue from there.
static void иниц_структуры2(Token **rest, Token *tok, Initializer *init, Member *mem) {
  // The first positional member is the one with no comma before it. It is found with the same
  // skipping of unnamed bit-fields as the loop uses; otherwise a struct that opens with such a
  // field would demand a comma too early.
  Member *start_mem = позиционный(init->type->members);
  bool first = true;
  for (mem = позиционный(mem); mem && !это_заверш(tok); mem = позиционный(mem->next)) {
    Token *start = tok;
    if (!first || mem != start_mem) tok = skip(tok, ",");
    first = false;
    if (equal(tok, "[") || десиг_поля(tok)) {
      *rest = start;
      return;
    }
    инициализатор2(&tok, tok, init->children[mem->index]);
  }
  *rest = tok;
}

// After the one member a union's braces initialize: the closing brace, with
// an optional trailing comma, or more items. A later designator names the
// member anew (the last one wins, as in C); excess values are dropped, as
// for structs.
static void остаток_иниц_объед(Token **rest, Token *tok, Initializer *init) {
  while (!погл_заверш(rest, tok)) {
    tok = skip(tok, ",");
    if (десиг_поля(tok)) {
      Member *mem = разбор_десиг_стр(&tok, tok, init->type);
      init->member = mem;
      разбор_обозн(&tok, tok, init->children[mem->index]);
    } else {
      tok = лишний_инит(tok, "объединения");
    }
  }
}

// Stores which member is initialized in init->member, and the lowering for locals and globals
// follows that choice. Without a designator it is the first member, and without braces the union
// takes the items of that one member and leaves the rest to the enclosing list.
static void разбор_иниц_объед(Token **rest, Token *tok, Initializer *init) {
  Member *first = init->type->members;
  if (equal(tok, "{") && десиг_поля(tok->next)) {
    Member *mem = разбор_десиг_стр(&tok, tok->next, init->type);
    init->member = mem;
    разбор_обозн(&tok, tok, init->children[mem->index]);
    остаток_иниц_объед(rest, tok, init);
    return;
  }
  if (!first) {
    // An empty union takes only an empty list.
    tok = skip(tok, "{");
    *rest = skip(tok, "}");
    return;
  }
  init->member = first;
  if (equal(tok, "{")) {
    if (equal(tok->next, "}")) {
      *rest = tok->next->next;
      return;
    }
    инициализатор2(&tok, tok->next, init->children[first->index]);
    остаток_иниц_объед(rest, tok, init);
    return;
  }
  инициализатор2(rest, tok, init->children[first->index]);
}

// ---------------------------------------------------------------------------
// Dispatch

static void разбор_обозн(Token **rest, Token *tok, Initializer *init) {
  // Follows one step of a designator and calls itself for the next, so `.a[2].b = 5` descends
  // through a, element 2 and b before the "=" is reached. The array and struct cases then take the
  // undesignated items that follow: with `int a[3]`, `{.a[1] = 5, 6}` puts 5 in a[1] and 6 in
  // a[2].
  if (equal(tok, "[")) {
    if (init->type->kind != TYPE_ARRAY)
      error_tok(tok, "индекс массива в инициализаторе не-массива");
    int b, e;
    разбор_десиг_масс(&tok, tok, init->type, &b, &e);
    Token *tok2 = tok;
    for (int j = b; j <= e; j++)
      разбор_обозн(&tok2, tok, init->children[j]);
    иниц_массива2(rest, tok2, init, e + 1);
    return;
  }
  if (десиг_поля(tok) && init->type->kind == TYPE_STRUCT) {
    Member *mem = разбор_десиг_стр(&tok, tok, init->type);
    разбор_обозн(&tok, tok, init->children[mem->index]);
    // If a whole struct value was given earlier, it would hide the member just set, because the
    // lowering looks at expr before the children.
    init->expr = nullptr;
    иниц_структуры2(rest, tok, init, mem->next);
    return;
  }
  if (десиг_поля(tok) && init->type->kind == TYPE_UNION) {
    Member *mem = разбор_десиг_стр(&tok, tok, init->type);
    init->member = mem;
    разбор_обозн(rest, tok, init->children[mem->index]);
    return;
  }
  if (equal(tok, ".")) error_tok(tok, "имя поля не в инициализаторе структуры или объединения");
  // The "=" is optional here, since the old form `field: value` has none.
  consume(&tok, tok, "=");
  инициализатор2(rest, tok, init);
}

// `char s[] = {"abc"}` is the string initializer in braces.
static bool строка_в_скобках(Token *tok, Type *ty) {
  return equal(tok, "{") && tok->next->kind == TOKEN_STR && is_integer(ty->base) &&
         (equal(tok->next->next, "}") ||
          (equal(tok->next->next, ",") && equal(tok->next->next->next, "}")));
}

static void инициализатор3(Token **rest, Token *tok, Initializer *init);

// Braces may nest without bound around a scalar (`int x = {{{1}}}`), so
// each level counts against the parser's depth budget.
static void инициализатор2(Token **rest, Token *tok, Initializer *init) {
  Глубина глубина(tok, 3);
  инициализатор3(rest, tok, init);
}

// A braced list or a string initializes the whole subobject, so what an
// earlier designator put there is gone: `{.f[0] = 1, .f = {}}` leaves f zero.
static void забыть_иниц(Initializer *init) {
  init->expr = nullptr;
  if (init->is_flexible || !init->children) return;
  // The children array does not store its own length, so the count is derived from the type in the
  // same way as in создать_инит.
  int n = init->type->kind == TYPE_ARRAY ? (init->type->array_len > 0 ? init->type->array_len : 0)
          : is_vector(init->type)        ? init->type->size / init->type->lane->size
                                         : число_членов(init->type);
  for (int i = 0; i < n; i++)
    if (init->children[i]) забыть_иниц(init->children[i]);
}

// The element `target` of the tree `init` as gcc spells it, `a[2].x`
// after `prefix`; null when it is not there.
static char *путь_к(Initializer *init, Initializer *target, char *prefix) {
  // The target is found by node identity, which works because the tree is changed in place while
  // it is being filled.
  if (init == target) return prefix;
  if (!init->children || init->is_flexible) return nullptr;
  Type *ty = init->type;
  if (ty->kind == TYPE_ARRAY || is_vector(ty)) {
    int n = ty->kind == TYPE_ARRAY ? ty->array_len : ty->size / ty->lane->size;
    for (int i = 0; i < n; i++)
      if (init->children[i])
        if (char *p = путь_к(init->children[i], target, формат_в_единице("%s[%d]", prefix, i)))
          return p;
    return nullptr;
  }
  for (Member *m = ty->members; m; m = m->next) {
    Initializer *child = init->children[m->index];
    if (!child) continue;
    // An anonymous member adds nothing to the path: its fields are written as if they belonged to
    // the struct around it.
    char *name = m->name_tok
                     ? формат_в_единице("%s.%.*s", prefix, m->name_tok->length, m->name_tok->start)
                     : prefix;
    if (char *p = путь_к(child, target, name)) return p;
  }
  return nullptr;
}

// Whether some value was given within init already.
static bool задано(Initializer *init) {
  // A value may sit on the node itself, as for a scalar or a whole struct, or anywhere below it. A
  // flexible node has no children yet and so counts as not set.
  if (init->expr) return true;
  if (!init->children || init->is_flexible) return false;
  int n = init->type->kind == TYPE_ARRAY ? (init->type->array_len > 0 ? init->type->array_len : 0)
          : is_vector(init->type)        ? init->type->size / init->type->lane->size
                                         : число_членов(init->type);
  for (int i = 0; i < n; i++)
    if (init->children[i] && задано(init->children[i])) return true;
  return false;
}

// A designator gives a value to what had one already.
static void перезаписано(Token *tok, Initializer *init) {
  // Leaves before путь_к runs, which may have to walk the object's whole tree to find one node.
  if (только_подсчёт || !warning_enabled(tok, W_OVERRIDE_INIT)) return;
  const char *name = имя_объекта && *имя_объекта ? имя_объекта : "(anonymous)";
  char *path = корень_иниц ? путь_к(корень_иниц, init, (char *)name) : nullptr;
  if (warn_tok(tok, W_OVERRIDE_INIT, "инициализированное поле перезаписано") && path)
    note_tok(tok, "замечание: (рядом с инициализацией '%s')", path);
}

// A vector takes a braced list of its lanes (the lanes not given are zero)
// or a whole vector value.
static void иниц_вектора(Token **rest, Token *tok, Initializer *init) {
  Type *ty = init->type;
  if (!equal(tok, "{")) {
    Token *start = tok;
    init->expr = присваивание(rest, tok);
    проверить_векторное_присваивание(start, ty, init->expr);
    return;
  }
  // A 16-byte vector with 4-byte lanes gives 4. Unlike in arrays and structs, an item beyond that
  // is an error rather than a dropped value with a warning.
  int len = ty->size / ty->lane->size;
  tok = tok->next;
  for (int i = 0; !погл_заверш(rest, tok); i++) {
    if (i > 0) tok = skip(tok, ",");
    if (i >= len) error_tok(tok, "лишние элементы в инициализаторе вектора");
    инициализатор2(&tok, tok, init->children[i]);
  }
}

// The order of the cases matters. Vectors come first, strings are tried before general arrays,
// whole struct values before brace-less member lists, and what remains at the end is a scalar, in
// braces or bare.
static void инициализатор3(Token **rest, Token *tok, Initializer *init) {
  Type *ty = init->type;
  if (is_vector(ty)) {
    if (equal(tok, "{")) {
      if (задано(init)) перезаписано(tok, init);
      забыть_иниц(init);
    }
    иниц_вектора(rest, tok, init);
    return;
  }
  if (equal(tok, "{") || (ty->kind == TYPE_ARRAY && tok->kind == TOKEN_STR)) {
    if (задано(init)) перезаписано(tok, init);
    забыть_иниц(init);
  }
  if (ty->kind == TYPE_ARRAY && tok->kind == TOKEN_STR) {
    разбор_стр_инит(rest, tok, init);
    return;
  }
  // Must come before the general array case, which would hand the string to the first element as
  // its value. The closing brace, with its optional comma, is consumed separately, as the string
  // reader stops right after the literal.
  if (ty->kind == TYPE_ARRAY && строка_в_скобках(tok, ty)) {
    разбор_стр_инит(&tok, tok->next, init);
    погл_заверш(rest, tok);
    return;
  }
  if (ty->kind == TYPE_ARRAY) {
    if (equal(tok, "{"))
      разбор_иниц_масс(rest, tok, init);
    else
      иниц_массива2(rest, tok, init, 0);
    return;
  }
  // A complex object is a scalar: it takes a value of any arithmetic type,
  // alone or in braces (gcc reads `{re, im}` as a scalar too, the second
  // value an excess one).
  if (is_complex(ty) && !equal(tok, "{")) {
    init->expr = присваивание(rest, tok);
    return;
  }
  if (это_стр_объед(ty) && !is_complex(ty)) {
    if (ty->kind == TYPE_STRUCT && equal(tok, "{")) {
      разбор_иниц_стр(rest, tok, init);
      return;
    }
    if (!equal(tok, "{")) {
      // A whole struct or union value; otherwise the same tokens start a
      // brace-less list of members.
      Token *start = tok;
      // The type of the expression decides what the tokens meant. In `{1, 2, 3}` for a struct that
      // starts with a two-int struct, 1 is no struct value, so the parse is discarded, tok goes
      // back, and the inner struct takes 1 and 2 member by member. The type must be computed
      // first, as the parse alone need not set it.
      Node *expr = присваивание(&tok, tok);
      add_type(expr);
      if (expr->type->kind == ty->kind) {
        init->expr = expr;
        *rest = tok;
        return;
      }
      tok = start;
    }
    if (ty->kind == TYPE_STRUCT)
      иниц_структуры2(rest, tok, init, ty->members);
    else
      разбор_иниц_объед(rest, tok, init);
    return;
  }
  if (equal(tok, "{")) {
    // `{}` leaves expr null, which means zero.
    if (equal(tok->next, "}")) {
      *rest = tok->next->next;
      return;
    }
    инициализатор2(&tok, tok->next, init);
    while (!погл_заверш(&tok, tok)) {
      tok = skip(tok, ",");
      tok = лишний_инит(tok, "скаляра");
    }
    *rest = tok;
    return;
  }
  // The last value wins. A value in braces does not warn a second time here, because забыть_иниц
  // cleared expr when the brace was met.
  if (init->expr) перезаписано(tok, init);
  init->expr = присваивание(rest, tok);
  проверить_преобразование(tok, ty, init->expr, "инициализации", 0, nullptr);
}

// Copies the type together with its member nodes, so that one object's flexible member can be
// given a length without changing the struct type that other objects share.
static Type *продубл_стр(Type *ty) {
  Type *ret = copy_type(ty);
  Member head = {};
  Member *cur = &head;
  for (Member *mem = ty->members; mem; mem = mem->next) {
    Member *m = новая_запись<Member>();
    *m = *mem;
    m->next = nullptr;
    cur = cur->next = m;
  }
  ret->members = head.next;
  return ret;
}

// Reads one object's whole initializer and returns its tree, with the completed type in *new_ty.
// The place and the root are saved and restored because an expression inside may hold an
// initializer of its own, which would otherwise leave the outer one with the wrong root.
static Initializer *инициализатор(Token **rest, Token *tok, Type *ty, Type **new_ty) {
  Initializer *init = создать_инит(ty, true);
  Token *сохр = место_инициализатора;
  Initializer *сохр_корень = корень_иниц;
  место_инициализатора = место_типа ? место_типа : tok;
  корень_иниц = init;
  инициализатор2(rest, tok, init);
  место_инициализатора = сохр;
  корень_иниц = сохр_корень;

  if (это_стр_объед(ty) && ty->has_flexible_member && ty->members) {
    Type *copy = продубл_стр(ty);
    Member *mem = copy->members;
    while (mem->next)
      mem = mem->next;
    // The node knows the length its list or string gave it. With `struct { int n; char s[]; }` of
    // size 4 and "abc" for s, the member's type becomes char[4] and the copy's size 4 + 4 = 8.
    mem->type = init->children[mem->index]->type;
    int64_t size = (int64_t)copy->size + mem->type->size;
    if (size > INT32_MAX) error_tok(tok, "массив слишком велик");
    copy->size = (int)size;
    *new_ty = copy;
    return init;
  }
  *new_ty = init->type;
  return init;
}

// ---------------------------------------------------------------------------
// Locals: zero-fill, then assignments in element order

static Node *постр_выр_десиг(InitDesignator *desg, Token *tok) {
  // The chain runs from the innermost step out to the variable, and the recursion turns it into an
  // lvalue from the outside in: member x, index 2, variable a becomes `(*(a + 2)).x`.
  if (desg->var) return создать_узел_перем(desg->var, tok);
  if (desg->member) {
    Node *node = создать_ун_узел(NODE_MEMBER, постр_выр_десиг(desg->outer, tok), tok);
    node->member = desg->member;
    return node;
  }
  Node *lhs = постр_выр_десиг(desg->outer, tok);
  Node *rhs = создать_число(desg->index, tok);
  return создать_ун_узел(NODE_DEREF, нов_слож(lhs, rhs, tok), tok);
}

// Returns a comma chain of assignments for the values that were given, or a null expression if
// there are none. Elements without a value are left out, so the storage must have been zeroed
// beforehand.
static Node *постр_лок_инит(Initializer *init, InitDesignator *desg, Token *tok) {
  Type *ty = init->type;
  if (ty->kind == TYPE_ARRAY) {
    Node *node = создать_узел(NODE_NULL_EXPR, tok);
    for (int i = 0; i < ty->array_len; i++) {
      // The link may live on the stack, since the nodes built from it copy its member, index or
      // variable and keep no pointer to the link.
      InitDesignator desg2 = {desg, i, nullptr, nullptr};
      Node *rhs = постр_лок_инит(init->children[i], &desg2, tok);
      if (rhs->kind != NODE_NULL_EXPR) node = создать_бин_узел(NODE_COMMA, node, rhs, tok);
    }
    return node;
  }
  // A struct initialized by one whole value skips the member loop and becomes a single assignment
  // at the end.
  if (ty->kind == TYPE_STRUCT && !init->expr) {
    Node *node = создать_узел(NODE_NULL_EXPR, tok);
    for (Member *mem = ty->members; mem; mem = mem->next) {
      InitDesignator desg2 = {desg, 0, mem, nullptr};
      Node *rhs = постр_лок_инит(init->children[mem->index], &desg2, tok);
      if (rhs->kind != NODE_NULL_EXPR) node = создать_бин_узел(NODE_COMMA, node, rhs, tok);
    }
    return node;
  }
  if (is_vector(ty) && !init->expr) {
    Node *node = создать_узел(NODE_NULL_EXPR, tok);
    for (int i = 0; i < ty->size / ty->lane->size; i++) {
      Initializer *lane = init->children[i];
      if (!lane->expr) continue;
      Node *lhs = дорожка_вектора(постр_выр_десиг(desg, tok), i, tok);
      node = создать_бин_узел(NODE_COMMA, node, создать_бин_узел(NODE_ASSIGN, lhs, lane->expr, tok),
                              tok);
    }
    return node;
  }
  if (ty->kind == TYPE_UNION && !init->expr) {
    // When no member was chosen, the first one is walked; its subtree then yields assignments just
    // where it holds values.
    Member *mem = init->member ? init->member : ty->members;
    if (!mem) return создать_узел(NODE_NULL_EXPR, tok);
    InitDesignator desg2 = {desg, 0, mem, nullptr};
    return постр_лок_инит(init->children[mem->index], &desg2, tok);
  }
  if (!init->expr) return создать_узел(NODE_NULL_EXPR, tok);
  Node *lhs = постр_выр_десиг(desg, tok);
  return создать_бин_узел(NODE_ASSIGN, lhs, init->expr, tok);
}

// Zeroes the variable and then runs the assignments, in that order on the two sides of a comma.
// The variable's type is replaced by the completed one, which gives `int a[] = {1, 2}` its length.
Node *иниц_лок_перем(Token **rest, Token *tok, Symbol *var) {
  имя_объекта = var->name;
  Initializer *init = инициализатор(rest, tok, var->type, &var->type);
  InitDesignator desg = {nullptr, 0, nullptr, var};
  Node *lhs = создать_узел(NODE_MEMZERO, tok);
  lhs->var = var;
  Node *rhs = постр_лок_инит(init, &desg, tok);
  return создать_бин_узел(NODE_COMMA, lhs, rhs, tok);
}

// ---------------------------------------------------------------------------
// Globals: a byte image and its relocations

static void запиш_буф(char *buf, uint64_t val, int sz) {
  switch (sz) {
  case 1:
  case 2:
  case 4:
  case 8:
    // Writes the low byte first: 0x1234 with size 2 is stored as 34 12. Going byte by byte also
    // means that the destination need not be aligned.
    for (int i = 0; i < sz; i++)
      buf[i] = (char)(val >> (8 * i));
    return;
  default:
    error("internal error at %s:%d", "parse.c", __LINE__);
  }
}

// An integer constant's value as its own type holds it: the evaluator does
// not cut results, so `~0u` must be cut to 32 bits here.
static int64_t обрезать(int64_t v, Type *ty) {
  // Sizes of 8 and up return early, so the shift below stays under 64. For a signed char, 200 is
  // 0xC8; bit 7 is set, so the upper bits are filled in and the result is -56.
  if (!is_integer(ty) || ty->size >= 8) return v;
  int bits = ty->size * 8;
  uint64_t mask = (UINT64_C(1) << bits) - 1;
  uint64_t u = (uint64_t)v & mask;
  if (!ty->is_unsigned && (u >> (bits - 1))) u |= ~mask;
  return (int64_t)u;
}

// An unsigned value is converted through uint64_t, otherwise one with its top bit set would come
// out negative. 128-bit integers take the other path because вычислить returns 64 bits.
static double значение_плав(Node *expr) {
  add_type(expr);
  if (is_int128(expr->type)) return выч_дробное(expr);
  if (is_integer(expr->type)) {
    int64_t v = обрезать(вычислить(expr), expr->type);
    return expr->type->is_unsigned ? (double)(uint64_t)v : (double)v;
  }
  return выч_дробное(expr);
}

// A long double image keeps the full x87 precision: nodes of type long double
// are folded in long double, narrower floating subtrees in their own precision.
static long double значение_длинное(Node *expr) {
  add_type(expr);
  if (is_int128(expr->type)) {
    u128 v = вычислить128(expr);
    return expr->type->is_unsigned ? (long double)v : (long double)(__int128)v;
  }
  if (expr->type && is_integer(expr->type)) {
    int64_t v = обрезать(вычислить(expr), expr->type);
    return expr->type->is_unsigned ? (long double)(uint64_t)v : (long double)v;
  }
  // In `0.1L + 0.2` the sum is folded as long double, but its right operand is a double and so is
  // evaluated by значение_плав.
  if (!expr->type || expr->type->kind != TYPE_LDOUBLE) return значение_плав(expr);
  switch (expr->kind) {
  case NODE_ADD:
    return значение_длинное(expr->left) + значение_длинное(expr->right);
  case NODE_SUB:
    return значение_длинное(expr->left) - значение_длинное(expr->right);
  case NODE_MUL:
    return значение_длинное(expr->left) * значение_длинное(expr->right);
  case NODE_DIV:
    return значение_длинное(expr->left) / значение_длинное(expr->right);
  case NODE_NEG:
    return -значение_длинное(expr->left);
  case NODE_COMMA:
    return значение_длинное(expr->right);
  case NODE_COND: {
    Node *c = expr->condition;
    add_type(c);
    bool truth = c->type && is_flonum(c->type) ? значение_длинное(c) != 0 : вычислить(c) != 0;
    return значение_длинное(truth ? expr->then_branch : expr->else_branch);
  }
  case NODE_CAST:
    return значение_длинное(expr->left);
  case NODE_NUM:
    return expr->float_value;
  default:
    return значение_плав(expr);
  }
}

// Evaluates an integer or an address constant. The caller passes in a null label; if it comes back
// set, the result is the addend to that label's address and is returned uncut.
static int64_t значение_цел(Node *expr, Type *target, char ***label) {
  add_type(expr);
  // `&s + offsetof(T, m)`: the offsetof part is a plain number.
  свернуть_смещения(expr);
  // Conversion to bool asks whether the value is nonzero and does not cut it to a byte: 256 and
  // 0.5 both give 1.
  if (target->kind == TYPE_BOOL) {
    if (is_flonum(expr->type)) return выч_дробное(expr) != 0;
    int64_t v = вычислить2(expr, label);
    return *label ? v : обрезать(v, expr->type) != 0;
  }
  int64_t v = вычислить2(expr, label);
  if (*label || is_flonum(expr->type)) return v;
  return обрезать(v, expr->type);
}

// Appends after cur and returns the new tail, which callers must carry on with. The size starts as
// 8, the width of an address; callers that need another size or a subtracted label set them
// afterwards.
static Relocation *новая_релок(Relocation *cur, int64_t offset, char **label, int64_t addend) {
  Relocation *rel = новая_запись<Relocation>();
  rel->offset = (int)offset;
  rel->label = label;
  rel->addend = addend;
  rel->size = 8;
  cur->next = rel;
  return rel;
}

// `static struct S s = (struct S){...};` copies the compound literal's image.
static Relocation *копия_объекта(Relocation *cur, Node *expr, char *buf, int64_t offset) {
  if (expr->kind != NODE_VAR || expr->var->is_local || expr->var->is_function ||
      strncmp(expr->var->name, ".L..", 4) != 0)
    error_tok(expr->token, "не является константой времени компиляции");
  Symbol *src = expr->var;
  // A source without init_data is copied as nothing, which leaves the zeros of the destination.
  if (src->init_data) memcpy(buf + offset, src->init_data, (size_t)expr->type->size);
  // The entries are created anew, because they are linked through next and their offsets must
  // move: a relocation at 8 in a source copied to offset 16 lands at 24. The subtracted label and
  // the size must be carried over as well.
  for (Relocation *r = src->relocations; r; r = r->next) {
    cur = новая_релок(cur, offset + r->offset, r->label, r->addend);
    cur->minus_label = r->minus_label;
    cur->size = r->size;
  }
  return cur;
}

// A bit-field's bits run from bit `bit_offset` of the byte at `offset`, as
// many bytes on as they need (a packed field may span nine, one of 128-bit
// type seventeen).
static Relocation *записать_поле(Relocation *cur, Member *mem, Initializer *init, char *buf,
                                 int64_t offset) {
  u128 val;
  if (is_int128(mem->type)) {
    val = вычислить128(new_cast(init->expr, mem->type));
  } else {
    char **label = nullptr;
    val = (uint64_t)значение_цел(init->expr, mem->type, &label);
    // An address is not known until linking, so it cannot be split into bits.
    if (label) error_tok(init->expr->token, "недопустимый инициализатор");
  }
  int64_t at = offset + mem->offset;
  // Sets or clears one bit at a time, so neighbouring fields in the same bytes keep theirs. With
  // bit_offset 6, width 4 and value 1011 in binary, the low two bits go to bits 6 and 7 of the
  // first byte and the other two to bits 0 and 1 of the next. Value bits above the width are
  // dropped.
  for (int i = 0; i < mem->bit_width; i++) {
    int64_t bit = mem->bit_offset + i;
    unsigned char *byte = (unsigned char *)&buf[at + bit / 8];
    unsigned char m = (unsigned char)(1u << (bit % 8));
    *byte = (unsigned char)((val >> i & 1) ? *byte | m : *byte & ~m);
  }
  return cur;
}

// Writes one subtree into buf at offset and returns the tail of the relocation list. Nodes without
// a value write nothing, so buf must start out zeroed. The walk follows the type's order, whatever
// order the designators had in the source.
static Relocation *сериал_глоб(Relocation *cur, Initializer *init, Type *ty, char *buf,
                               int64_t offset) {
  if (ty->kind == TYPE_ARRAY) {
    int sz = ty->base->size;
    // The element offset is multiplied in 64 bits, so it does not wrap before it is added.
    for (int i = 0; i < ty->array_len; i++)
      cur = сериал_глоб(cur, init->children[i], ty->base, buf, offset + (int64_t)sz * i);
    return cur;
  }
  if (is_complex(ty) && init->expr) {
    // A complex constant is split into its two parts, written one after the other as plain scalars
    // through a temporary node: the real part at offset, the imaginary one right behind it.
    Initializer part = {};
    Node *im;
    части_константы(init->expr, ty, &part.expr, &im);
    cur = сериал_глоб(cur, &part, ty->complex_part, buf, offset);
    part.expr = im;
    return сериал_глоб(cur, &part, ty->complex_part, buf, offset + ty->complex_part->size);
  }
  if ((это_стр_объед(ty) || is_vector(ty)) && init->expr)
    return копия_объекта(cur, init->expr, buf, offset);
  if (is_vector(ty)) {
    for (int i = 0; i < ty->size / ty->lane->size; i++)
      cur = сериал_глоб(cur, init->children[i], ty->lane, buf, offset + i * ty->lane->size);
    return cur;
  }
  if (ty->kind == TYPE_STRUCT) {
    for (Member *mem = ty->members; mem; mem = mem->next) {
      Initializer *child = init->children[mem->index];
      // A bit-field gets the struct's own offset, since записать_поле adds mem->offset itself;
      // adding it here too would count it twice.
      if (mem->is_bitfield) {
        if (child->expr) cur = записать_поле(cur, mem, child, buf, offset);
        continue;
      }
      cur = сериал_глоб(cur, child, mem->type, buf, offset + mem->offset);
    }
    return cur;
  }
  if (ty->kind == TYPE_UNION) {
    if (!init->member) return cur;
    Initializer *child = init->children[init->member->index];
    // A bit-field member keeps only its width, as in a struct.
    if (init->member->is_bitfield)
      return child->expr ? записать_поле(cur, init->member, child, buf, offset) : cur;
    return сериал_глоб(cur, child, init->member->type, buf, offset);
  }
  if (!init->expr) return cur;

  if (ty->kind == TYPE_FLOAT) {
    Node *e = init->expr;
    add_type(e);
    // An integer or a long double is rounded to float once, not through
    // double first.
    int64_t i = e->type && is_integer(e->type) ? обрезать(вычислить(e), e->type) : 0;
    float f = is_int128(e->type) ? (float)выч_дробное(new_cast(e, ty_float))
              : e->type && e->type->kind == TYPE_LDOUBLE ? (float)значение_длинное(e)
              : !(e->type && is_integer(e->type))        ? (float)значение_плав(e)
              : e->type->is_unsigned                     ? (float)(uint64_t)i
                                                         : (float)i;
    memcpy(buf + offset, &f, 4);
    return cur;
  }
  if (ty->kind == TYPE_DOUBLE) {
    double d = значение_плав(init->expr);
    memcpy(buf + offset, &d, 8);
    return cur;
  }
  if (ty->kind == TYPE_LDOUBLE) {
    long double ld = значение_длинное(init->expr);
    // An x87 long double has 10 bytes of value; the rest of its storage is padding, which stays
    // zero in the image instead of taking whatever ld holds there.
    memcpy(buf + offset, &ld, 10);
    return cur;
  }

  if (is_int128(ty)) {
    // Two quads, low first, as the object lies in memory.
    u128 v = вычислить128(new_cast(init->expr, ty));
    memcpy(buf + offset, &v, 16);
    return cur;
  }

  char **label = nullptr;
  // This shared variable is read again after the evaluation, so it must be cleared first, or a
  // label left by an earlier initializer would be taken for part of this one.
  вычитаемая_метка = nullptr;
  int64_t val = значение_цел(init->expr, ty, &label);
  if (!label) {
    запиш_буф(buf + offset, (uint64_t)val, ty->size);
    return cur;
  }
  // An object's address is never null; any other address needs 8 bytes.
  if (!вычитаемая_метка && ty->kind == TYPE_BOOL) {
    buf[offset] = 1;
    return cur;
  }
  // A plain address needs the full 8 bytes. With a subtracted label the value is a distance, which
  // may be stored in a smaller integer, and the relocation then records that size.
  if (!вычитаемая_метка && ty->size != 8)
    error_tok(init->expr->token, "недопустимый инициализатор");
  cur = новая_релок(cur, offset, label, val);
  cur->minus_label = вычитаемая_метка;
  cur->size = ty->size;
  return cur;
}

void иниц_глоб_перем(Token **rest, Token *tok, Symbol *var) {
  // The size is saved before инициализатор swaps in a copy of the type enlarged by the flexible
  // member's elements; it is put back at the end, after the buffer has been sized and filled from
  // the larger type.
  int struct_size = var->type->size;
  имя_объекта = var->name;
  Initializer *init = инициализатор(rest, tok, var->type, &var->type);
  // The check comes after the initializer is read, because an array declared without a length gets
  // its size from it.
  if (var->type->size < 0) error_tok(tok, "переменная имеет неполный тип '%s'", var->name);
  Relocation head = {};
  // The spare byte keeps the request above zero for an object of size 0.
  char *buf = (char *)выделить_в_единице(1, (size_t)var->type->size + 1);
  сериал_глоб(&head, init, var->type, buf, 0);
  var->init_data = buf;
  var->relocations = head.next;
  // The elements given to a flexible array member lie past the struct: sizeof
  // stays the struct's, as in gcc, so copying sizeof bytes of the object
  // never reads beyond a struct of the same type. The data section takes
  // the object's length from its last member's end.
  if (это_стр_объед(var->type) && var->type->has_flexible_member) var->type->size = struct_size;
}
