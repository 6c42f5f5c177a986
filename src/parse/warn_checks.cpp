// Checks for code that is valid C but most likely a mistake: a conversion
// between pointers to different types, a pointer made from an integer, a
// dropped const, a division by a constant zero. Each warns through warn_tok
// under gcc's flag and with gcc's trigger.
#include "parse.h"

// A comma the program wrote, not one the parser made to sequence its own
// stores.
static bool запятая_программы(Node *e) {
  return e->kind == NODE_COMMA && e->token && equal(e->token, ",");
}

static Type *корень_типа(Type *ty) {
  while (ty->origin)
    ty = ty->origin;
  return ty;
}

static const char *имя_основы(Type *ty) {
  Type *r = корень_типа(ty);
  if (r->bit_width)
    return формат_в_единице("%s_BitInt(%d)", r->is_unsigned ? "unsigned " : "", r->bit_width);
  if (r->is_nullptr_t) return "nullptr_t";
  if (r == ty_int128) return "__int128";
  if (r == ty_uint128) return "unsigned __int128";
  if (r == ty_llong) return "long long int";
  if (r == ty_ullong) return "long long unsigned int";
  switch (ty->kind) {
  case TYPE_VOID:
    return "void";
  case TYPE_BOOL:
    return "_Bool";
  case TYPE_CHAR:
    if (r == ty_schar) return "signed char";
    if (r == ty_uchar) return "unsigned char";
    return "char";
  case TYPE_SHORT:
    return ty->is_unsigned ? "short unsigned int" : "short int";
  case TYPE_INT:
    return ty->is_unsigned ? "unsigned int" : "int";
  case TYPE_LONG:
    return ty->is_unsigned ? "long unsigned int" : "long int";
  case TYPE_FLOAT:
    return "float";
  case TYPE_DOUBLE:
    return "double";
  case TYPE_LDOUBLE:
    return "long double";
  case TYPE_ENUM:
    return "enum";
  default:
    return nullptr;
  }
}

static const char *квалификаторы(Type *ty) {
  int q = qualifiers(ty);
  if ((q & QUAL_CONST) && (q & QUAL_VOLATILE)) return "const volatile ";
  if (q & QUAL_CONST) return "const ";
  if (q & QUAL_VOLATILE) return "volatile ";
  return "";
}

// gcc's spelling of a type around the declarator text `decl`: "int *",
// "const char **", "int (*)[3]", "void (*)(int)".
static char *имя_с_декларатором(Type *ty, const char *decl) {
  switch (ty->is_nullptr_t ? TYPE_VOID : ty->kind) {
  case TYPE_PTR: {
    const char *q = qualifiers(ty) & QUAL_CONST ? " const" : "";
    Type *b = ty->base;
    if (b->kind == TYPE_FUNC || b->kind == TYPE_ARRAY || b->kind == TYPE_VLA)
      return имя_с_декларатором(b, формат_в_единице("(*%s%s)", q, decl));
    return имя_с_декларатором(b, формат_в_единице("*%s%s", q, decl));
  }
  case TYPE_ARRAY:
    return имя_с_декларатором(ty->base, формат_в_единице("%s[%d]", decl, ty->array_len));
  case TYPE_VLA:
    return имя_с_декларатором(ty->base, формат_в_единице("%s[*]", decl));
  case TYPE_VECTOR: {
    char *name = формат_в_единице("%s__vector(%d) %s", квалификаторы(ty), ty->size / ty->lane->size,
                                  имя_типа(ty->lane));
    return *decl ? формат_в_единице("%s %s", name, decl) : name;
  }
  case TYPE_FUNC: {
    char *params = формат_в_единице("%s", ty->params || ty->is_variadic ? "" : "void");
    for (Type *p = ty->params; p; p = p->next)
      params = формат_в_единице("%s%s%s", params, p == ty->params ? "" : ", ", имя_типа(p));
    if (ty->is_variadic && ty->params) params = формат_в_единице("%s, ...", params);
    return имя_с_декларатором(ty->return_type, формат_в_единице("%s(%s)", decl, params));
  }
  default:
    break;
  }
  const char *base = имя_основы(ty);
  char *name;
  if (is_complex(ty))
    name = формат_в_единице("%scomplex %s", квалификаторы(ty), имя_основы(ty->complex_part));
  else if (base)
    name = формат_в_единице("%s%s", квалификаторы(ty), base);
  else if (ty->tag_tok)
    name = формат_в_единице("%s%s %.*s", квалификаторы(ty),
                            ty->kind == TYPE_UNION ? "union" : "struct", ty->tag_tok->length,
                            ty->tag_tok->start);
  else
    name = формат_в_единице("%s%s", квалификаторы(ty),
                            ty->kind == TYPE_UNION ? "union <anonymous>" : "struct <anonymous>");
  if (!*decl) return name;
  return формат_в_единице("%s %s", name, decl);
}

char *имя_типа(Type *ty) {
  return имя_с_декларатором(ty, "");
}

// An integer constant expression of value 0: a null pointer constant.
static bool нулевая_константа(Node *e) {
  if (e->kind == NODE_CAST && e->type->kind == TYPE_PTR && e->type->base->kind == TYPE_VOID)
    e = e->left;
  add_type(e);
  return is_integer(e->type) && это_конст_выр(e) && вычислить(e) == 0;
}

static bool указатель_или_массив(Type *ty) {
  return ty->kind == TYPE_PTR || ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA ||
         ty->kind == TYPE_FUNC;
}

// Integer types of one size that differ only in signedness: `char *` and
// `unsigned char *`, `int *` and `unsigned *`.
static bool разная_знаковость(Type *a, Type *b) {
  if (!is_integer(a) || !is_integer(b) || a->kind == TYPE_BOOL || b->kind == TYPE_BOOL)
    return false;
  if (a->kind == TYPE_ENUM || b->kind == TYPE_ENUM) return false;
  return a->size == b->size;
}

static const char *место(const char *где, int арг, const char *функция) {
  if (где) return где;
  return функция ? формат_в_единице("аргументе %d функции '%s'", арг, функция)
                 : формат_в_единице("аргументе %d", арг);
}

static void проверить_сужение(Token *tok, Type *to, Node *expr);

void проверить_преобразование(Token *tok, Type *to, Node *expr, const char *где, int арг,
                              const char *функция) {
  add_type(expr);
  Type *from = expr->type;
  if (to->kind == TYPE_BOOL) проверить_логический_контекст(expr);
  if (to->kind == TYPE_BOOL || to->kind == TYPE_VOID) return;
  // nullptr_t becomes a pointer or bool only, and only nullptr or a null
  // pointer constant becomes a nullptr_t.
  if ((from->is_nullptr_t && to->kind != TYPE_PTR) ||
      (to->is_nullptr_t && !from->is_nullptr_t && !нулевая_константа(expr)))
    error_tok(tok, "несовместимые типы в %s: '%s' получает '%s'", место(где, арг, функция),
              имя_типа(to), имя_типа(from));
  проверить_сужение(tok, to, expr);
  if (is_integer(to) && from->kind == TYPE_PTR) {
    warn_tok(tok, W_INT_CONVERSION, "целое из указателя без приведения в %s: '%s' получает '%s'",
             место(где, арг, функция), имя_типа(to), имя_типа(from));
    return;
  }
  if (to->kind != TYPE_PTR) return;
  if (is_integer(from)) {
    if (!нулевая_константа(expr))
      warn_tok(tok, W_INT_CONVERSION, "указатель из целого без приведения в %s: '%s' получает '%s'",
               место(где, арг, функция), имя_типа(to), имя_типа(from));
    return;
  }
  if (!указатель_или_массив(from)) return;
  Type *t = to->base;
  Type *f = from->kind == TYPE_FUNC ? from : from->base;
  Type *shown = from->kind == TYPE_PTR ? from : value_type(from);
  bool void_side = unqualified(t)->kind == TYPE_VOID || unqualified(f)->kind == TYPE_VOID;
  // void * meets a function pointer only under -pedantic.
  if (!void_side && !is_compatible(unqualified(t), unqualified(f))) {
    if (разная_знаковость(t, f))
      warn_tok(tok, W_POINTER_SIGN,
               "цели указателей в %s различаются знаковостью: '%s' получает '%s'",
               место(где, арг, функция), имя_типа(to), имя_типа(shown));
    else
      warn_tok(tok, W_INCOMPATIBLE_POINTER_TYPES,
               "несовместимые типы указателей в %s: '%s' получает '%s'", место(где, арг, функция),
               имя_типа(to), имя_типа(shown));
    return;
  }
  if (f->kind == TYPE_FUNC || t->kind == TYPE_FUNC) return;
  int lost = qualifiers(f) & ~qualifiers(t);
  if (lost & QUAL_CONST)
    warn_tok(tok, W_DISCARDED_QUALIFIERS, "в %s отброшен квалификатор '%s' цели указателя",
             место(где, арг, функция), "const");
  else if (lost & QUAL_VOLATILE)
    warn_tok(tok, W_DISCARDED_QUALIFIERS, "в %s отброшен квалификатор '%s' цели указателя",
             место(где, арг, функция), "volatile");
}

// A plain integer type of gcc's: neither _Bool nor an enumeration.
static bool простое_целое(Type *ty) {
  return is_integer(ty) && ty->kind != TYPE_BOOL && ty->kind != TYPE_ENUM;
}

// `p == 5`, `p < n`: a pointer compared with an integer that is no null
// pointer constant.
static void проверить_сравнение(Node *node) {
  Node *l = node->left, *r = node->right;
  bool pl = указатель_или_массив(l->type), pr = указатель_или_массив(r->type);
  if (pl == pr) return;
  Node *целое = pl ? r : l;
  if (!is_integer(целое->type)) return;
  // `p == '\0'`: most often `*p` was meant.
  bool символ = целое->kind == NODE_NUM && целое->token->start[0] == '\'';
  if (символ && (node->kind == NODE_EQ || node->kind == NODE_NE) && нулевая_константа(целое))
    warn_tok(node->token, W_POINTER_COMPARE, "сравнение указателя с нулевой символьной константой");
  if (!нулевая_константа(целое)) warn_tok(node->token, W_NONE, "сравнение указателя с целым");
}

// `(int)p`, `(char *)i`: a cast between a pointer and an integer of another
// width. A constant integer goes to a pointer in silence, as gcc allows for
// values like SIG_IGN's.
void проверить_приведение(Token *tok, Type *to, Node *operand) {
  add_type(operand);
  Type *from = operand->type;
  if (простое_целое(to) && указатель_или_массив(from) && to->size != 8)
    warn_tok(tok, W_POINTER_TO_INT_CAST, "приведение указателя к целому другого размера");
  if (to->kind == TYPE_PTR && простое_целое(from) && from->size != 8 && !это_конст_выр(operand))
    warn_tok(tok, W_INT_TO_POINTER_CAST, "приведение целого другого размера к указателю");
}

int вне_вычисления;

typedef __int128 i128;

// v as the integer type ty holds it (the wrap of a conversion).
static i128 в_тип(i128 v, Type *ty) {
  uint64_t u = (uint64_t)v;
  if (ty->bit_width && ty->bit_width < 64) {
    int n = 64 - ty->bit_width;
    return ty->is_unsigned ? (i128)((u << n) >> n) : (i128)((int64_t)(u << n) >> n);
  }
  switch (ty->size) {
  case 1:
    return ty->is_unsigned ? (i128)(uint8_t)u : (i128)(int8_t)(uint8_t)u;
  case 2:
    return ty->is_unsigned ? (i128)(uint16_t)u : (i128)(int16_t)(uint16_t)u;
  case 4:
    return ty->is_unsigned ? (i128)(uint32_t)u : (i128)(int32_t)(uint32_t)u;
  default:
    return ty->is_unsigned ? (i128)u : (i128)(int64_t)u;
  }
}

static bool обычное_целое(Type *ty) {
  return ty && is_integer(ty) && ty->kind != TYPE_BOOL && !is_int128(ty);
}

static bool вне_типа(i128 v, Type *ty) {
  return в_тип(v, ty) != v;
}

// The value of a constant made of integer literals, casts and + - *, as
// its type holds it; false for anything else. `*переполнено` tells that a
// signed operation on the way went out of its type: gcc warns of the first
// only.
static bool простая_константа(Node *e, i128 *out, bool *переполнено) {
  if (!обычное_целое(e->type)) return false;
  i128 l, r;
  switch (e->kind) {
  case NODE_NUM:
    *out = в_тип(e->int_value, e->type);
    return true;
  case NODE_CAST:
    if (!простая_константа(e->left, &l, переполнено)) return false;
    *out = в_тип(l, e->type);
    return true;
  case NODE_NEG:
    if (!простая_константа(e->left, &l, переполнено)) return false;
    *out = в_тип(-l, e->type);
    *переполнено |= !e->type->is_unsigned && вне_типа(-l, e->type);
    return true;
  case NODE_NOT:
    if (!простая_константа(e->left, &l, переполнено)) return false;
    *out = l == 0;
    return true;
  case NODE_LOGAND:
  case NODE_LOGOR: {
    if (!простая_константа(e->left, &l, переполнено)) return false;
    bool решено = e->kind == NODE_LOGAND ? l == 0 : l != 0;
    if (!решено && !простая_константа(e->right, &r, переполнено)) return false;
    *out = решено ? e->kind == NODE_LOGOR : r != 0;
    return true;
  }
  case NODE_COND:
    if (!простая_константа(e->condition, &l, переполнено)) return false;
    if (!простая_константа(l ? e->then_branch : e->else_branch, &r, переполнено)) return false;
    *out = в_тип(r, e->type);
    return true;
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
  case NODE_BITAND:
  case NODE_BITOR:
  case NODE_BITXOR: {
    if (!простая_константа(e->left, &l, переполнено) ||
        !простая_константа(e->right, &r, переполнено))
      return false;
    i128 v;
    switch (e->kind) {
    case NODE_ADD:
      v = l + r;
      break;
    case NODE_SUB:
      v = l - r;
      break;
    case NODE_MUL:
      v = l * r;
      break;
    case NODE_EQ:
      v = l == r;
      break;
    case NODE_NE:
      v = l != r;
      break;
    case NODE_LT:
      v = l < r;
      break;
    case NODE_LE:
      v = l <= r;
      break;
    case NODE_BITAND:
      v = l & r;
      break;
    case NODE_BITOR:
      v = l | r;
      break;
    default:
      v = l ^ r;
      break;
    }
    *out = в_тип(v, e->type);
    *переполнено |= !e->type->is_unsigned && вне_типа(v, e->type);
    return true;
  }
  default:
    return false;
  }
}

int известное_условие(Node *cond) {
  add_type(cond);
  bool переполнено = false;
  i128 v;
  if (!простая_константа(cond, &v, &переполнено)) return -1;
  return v != 0;
}

static char *текст_значения(i128 v, Type *ty) {
  return ty->is_unsigned ? формат_в_единице("%llu", (unsigned long long)v)
                         : формат_в_единице("%lld", (long long)v);
}

// `2147483647 + 1`: signed arithmetic on constants that leaves its type.
Node *проверить_переполнение(Node *node) {
  if (вне_вычисления) return node;
  // The type the node will get, without typing it: the caller may still
  // rebuild it (`x++` becomes an assignment). Its operands are typed.
  add_type(node->left);
  if (node->kind != NODE_NEG) add_type(node->right);
  if (!обычное_целое(node->left->type) ||
      (node->kind != NODE_NEG && !обычное_целое(node->right->type)))
    return node;
  Type *ty = общий_тип(node->kind == NODE_NEG ? ty_int : node->left->type,
                       node->kind == NODE_NEG ? node->left->type : node->right->type);
  if (!обычное_целое(ty) || ty->is_unsigned) return node;
  bool переполнено = false;
  i128 l, r = 0;
  if (!простая_константа(node->left, &l, &переполнено) ||
      (node->kind != NODE_NEG && !простая_константа(node->right, &r, &переполнено)) || переполнено)
    return node;
  l = в_тип(l, ty);
  r = в_тип(r, ty);
  if (node->kind == NODE_NEG) {
    // gcc shows the negated value as the expression too.
    if (вне_типа(-l, ty))
      warn_tok(node->token, W_OVERFLOW, "переполнение целого в выражении '%s' типа '%s' даёт '%s'",
               текст_значения(в_тип(-l, ty), ty), имя_типа(ty), текст_значения(в_тип(-l, ty), ty));
    return node;
  }
  i128 v = node->kind == NODE_ADD ? l + r : node->kind == NODE_SUB ? l - r : l * r;
  if (вне_типа(v, ty))
    warn_tok(node->token, W_OVERFLOW, "переполнение целого в выражении типа '%s' даёт '%s'",
             имя_типа(ty), текст_значения(в_тип(v, ty), ty));
  return node;
}

// `signed char c = 300;`: an implicit conversion of a constant that fits
// the target's width neither as signed nor as unsigned changes its value.
static void проверить_сужение(Token *tok, Type *to, Node *expr) {
  if (вне_вычисления || !обычное_целое(to) || to->kind == TYPE_ENUM || !обычное_целое(expr->type))
    return;
  bool переполнено = false;
  i128 v;
  int width = to->bit_width ? to->bit_width : to->size * 8;
  if (!простая_константа(expr, &v, &переполнено) || переполнено || width >= 64) return;
  i128 bits = (i128)1 << width;
  if (-(bits / 2) <= v && v < bits) return;
  // gcc names the kind after the signedness of both sides.
  const char *вид = !to->is_unsigned ? "переполнение при преобразовании"
                    : expr->type->is_unsigned ? "преобразование"
                                              : "беззнаковое преобразование";
  warn_tok(tok, W_OVERFLOW, "%s из '%s' в '%s' меняет значение с '%s' на '%s'", вид,
           имя_типа(expr->type), имя_типа(to), текст_значения(v, expr->type),
           текст_значения(в_тип(v, to), to));
}

// `x / 0`, `x % 0`, `x << 40`, `x >> -1` with integer operands.
void проверить_бинарный(Node *node) {
  add_type(node->left);
  add_type(node->right);
  if (node->kind == NODE_EQ || node->kind == NODE_NE || node->kind == NODE_LT ||
      node->kind == NODE_LE)
    проверить_сравнение(node);
  if (node->kind == NODE_MUL) проверить_переполнение(node);
  проверить_знаки_сравнения(node);
  проверить_сдвиг_отрицательного(node);
  if (node->kind != NODE_DIV && node->kind != NODE_MOD && node->kind != NODE_SHL &&
      node->kind != NODE_SHR)
    return;
  Type *lt = node->left->type;
  if (!is_integer(lt) || !is_integer(node->right->type) || !это_конст_выр(node->right)) return;
  int64_t n = вычислить(node->right);
  if (node->kind == NODE_DIV || node->kind == NODE_MOD) {
    if (n == 0) warn_tok(node->token, W_DIV_BY_ZERO, "деление на ноль");
    return;
  }
  const char *вид = node->kind == NODE_SHL ? "влево" : "вправо";
  int width = lt->size < 4 ? 32 : lt->size * 8;
  if (n < 0 && !node->right->type->is_unsigned)
    warn_tok(node->token, W_SHIFT_COUNT_NEGATIVE, "величина сдвига %s отрицательна", вид);
  else if ((uint64_t)n >= (uint64_t)width)
    warn_tok(node->token, W_SHIFT_COUNT_OVERFLOW, "величина сдвига %s не меньше ширины типа", вид);
}

// `return &local;`: the object ends with the call.
void проверить_возврат_адреса(Token *tok, Node *expr) {
  Node *e = expr;
  Symbol *var = nullptr;
  if (e->kind == NODE_ADDR && e->left->kind == NODE_VAR)
    var = e->left->var;
  else if (e->kind == NODE_VAR && e->type->kind == TYPE_ARRAY)
    var = e->var;
  if (var && var->is_local && !var->is_static)
    warn_tok(tok, W_RETURN_LOCAL_ADDR, "функция возвращает адрес локальной переменной '%s'",
             var->name);
}

// A local that was named but whose value nothing read: every naming
// stored into it. A volatile one may be read by the hardware.
static bool только_запись(Symbol *v) {
  return v->is_referenced && v->reads <= 0 && !(qualifiers(v->type) & QUAL_VOLATILE);
}

static bool стоит_сказать(Symbol *v) {
  return v->unused_tok && (!v->is_referenced || только_запись(v));
}

// The locals of a function never named after their declaration, or only
// stored into, in the order they were declared (the list holds them newest
// first).
void предупредить_о_неиспользуемых(Symbol *locals) {
  int n = 0;
  for (Symbol *v = locals; v; v = v->next)
    if (стоит_сказать(v)) n++;
  if (!n) return;
  Symbol **order = (Symbol **)выделить((size_t)n, sizeof(Symbol *));
  int i = n;
  for (Symbol *v = locals; v; v = v->next)
    if (стоит_сказать(v)) order[--i] = v;
  for (i = 0; i < n; i++) {
    if (!order[i]->is_referenced)
      warn_tok(order[i]->unused_tok, W_UNUSED_VARIABLE, "неиспользуемая переменная '%s'",
               order[i]->name);
    else
      warn_tok(order[i]->unused_tok, W_UNUSED_BUT_SET_VARIABLE,
               "переменной '%s' присваивается значение, но оно не используется", order[i]->name);
  }
  free(order);
}

void предупредить_о_параметрах(Type *fty) {
  for (Type *p = fty->params; p; p = p->next) {
    if (!p->name_tok) continue;
    ScopeEntry *sc = найти_перем(p->name_tok);
    if (sc && sc->symbol && !sc->symbol->unused_allowed && только_запись(sc->symbol))
      warn_tok(p->name_tok, W_UNUSED_BUT_SET_PARAMETER,
               "параметру '%s' присваивается значение, но оно не используется", sc->symbol->name);
  }
}

// The variable that `x = ...`, `s.m = ...` or `a[i] = ...` stores into
// without reading it (a pointer's target is reached by reading the pointer).
static Symbol *цель_записи(Node *lhs) {
  for (;;) {
    if (lhs->kind == NODE_MEMBER) {
      lhs = lhs->left;
    } else if (lhs->kind == NODE_DEREF && lhs->left->kind == NODE_ADD) {
      // The array's decay to a pointer is a cast the typing put there.
      Node *base = lhs->left->left;
      while (base->kind == NODE_CAST)
        base = base->left;
      add_type(base);
      if (base->type->kind != TYPE_ARRAY) return nullptr;
      lhs = base;
    } else {
      break;
    }
  }
  return lhs->kind == NODE_VAR && lhs->var->is_local ? lhs->var : nullptr;
}

void учесть_запись(Node *e) {
  if (запятая_программы(e)) {
    учесть_запись(e->left);
    учесть_запись(e->right);
    return;
  }
  if (e->kind != NODE_ASSIGN || !e->token || !equal(e->token, "=")) return;
  if (Symbol *v = цель_записи(e->left)) v->reads--;
}

// `if (x = 0)`: most often `==` was meant. Written `if ((x = 0))`, the
// assignment is on purpose, as gcc takes it.
void проверить_присваивание_в_условии(Node *cond, Token *start, Token *end) {
  Token *last = start;
  while (last->next && last->next != end)
    last = last->next;
  if (equal(start, "(") && equal(last, ")")) return;
  warn_tok(cond->token, W_PARENTHESES,
           "присваивание использовано как условие; если так задумано, возьмите его в скобки");
}

// An expression that, as a statement, would do nothing: it calls, assigns,
// increments and reads nothing volatile.
static bool без_эффекта(Node *e) {
  add_type(e);
  bool изменчив = e->type && (qualifiers(e->type) & QUAL_VOLATILE);
  if (арифм_или_сравнение(e->kind) || e->kind == NODE_LOGAND || e->kind == NODE_LOGOR)
    return без_эффекта(e->left) && без_эффекта(e->right);
  switch (e->kind) {
  case NODE_NUM:
    return true;
  case NODE_VAR:
    return !изменчив;
  case NODE_MEMBER:
  case NODE_DEREF:
    return !изменчив && без_эффекта(e->left);
  case NODE_ADDR:
    return e->left->kind == NODE_VAR || без_эффекта(e->left);
  case NODE_CAST:
  case NODE_NEG:
  case NODE_NOT:
  case NODE_BITNOT:
    return без_эффекта(e->left);
  case NODE_COMMA:
    return запятая_программы(e) && без_эффекта(e->left) && без_эффекта(e->right);
  case NODE_COND:
    return без_эффекта(e->condition) && без_эффекта(e->then_branch) && без_эффекта(e->else_branch);
  default:
    return false;
  }
}

// Where gcc shows an expression: at its operator. A member access shows at
// the `.` or `->` before the member's name, which the node does not keep.
static Token *место_выражения(Node *e) {
  Token *tok = e->token;
  if (e->kind != NODE_MEMBER || !tok->file || tok->start <= tok->file->contents) return tok;
  const char *p = tok->start - 1;
  while (p > tok->file->contents && (*p == ' ' || *p == '\t'))
    p--;
  if (*p == '>' && p > tok->file->contents && p[-1] == '-')
    p--;
  else if (*p != '.')
    return tok;
  Token *at = новая_запись<Token>();
  *at = *tok;
  at->start = (char *)p;
  return at;
}

static bool пустое_значение(Node *e) {
  add_type(e);
  return e->type->kind == TYPE_VOID;
}

// `x == 2;`, `a[0];`, `p->x;`: an expression statement whose value is
// dropped and that has no effect. `(void)x` says it is meant.
void проверить_эффект(Node *stmt) {
  if (stmt->kind != NODE_EXPR_STMT || !stmt->left) return;
  Node *e = stmt->left;
  if (пустое_значение(e)) return;
  if (без_эффекта(e)) {
    warn_tok(место_выражения(e), W_UNUSED_VALUE, "оператор без эффекта");
    return;
  }
  if (!запятая_программы(e)) return;
  Node *r = e;
  Token *at = e->token;
  while (запятая_программы(r)) {
    at = r->token;
    r = r->right;
  }
  if (!пустое_значение(r) && r->kind != NODE_CAST && без_эффекта(r))
    warn_tok(at, W_UNUSED_VALUE, "правый операнд оператора запятая не имеет эффекта");
}

// The operand before a comma the program wrote, `last`; `prev` is the comma
// before it, if any. gcc nests commas to the left, so the left operand of
// this comma is everything before it: without effect when all of it is
// (`(void)x, y` is meant), else its last part is told if that alone does
// nothing. `чисто` carries "all so far has no effect" along.
void проверить_операнд_запятой(Node *last, Token *comma, Token *prev, bool *чисто) {
  bool пуст = без_эффекта(last);
  *чисто = *чисто && пуст;
  bool приведение_к_void = пустое_значение(last) && last->kind == NODE_CAST;
  if (*чисто) {
    if (!приведение_к_void)
      warn_tok(comma, W_UNUSED_VALUE, "левый операнд оператора запятая не имеет эффекта");
  } else if (prev && пуст && !пустое_значение(last) && last->kind != NODE_CAST) {
    warn_tok(prev, W_UNUSED_VALUE, "правый операнд оператора запятая не имеет эффекта");
  }
}

// `a[c]` with a plain char c: its signedness depends on the target.
void проверить_индекс(Node *index, Token *bracket) {
  add_type(index);
  Type *t = index->type;
  while (t->origin)
    t = t->origin;
  if (index->type->kind == TYPE_CHAR && t != ty_schar && t != ty_uchar && !это_конст_выр(index))
    // gcc shows an index that is an operation at its operator, a plain
    // variable at the bracket.
    warn_tok(index->kind == NODE_VAR ? bracket : место_выражения(index), W_CHAR_SUBSCRIPTS,
             "индекс массива имеет тип 'char'");
}

static void проверить_сравнение_адреса(Node *op0, Node *op1, const char *op, Token *tok);
static bool целая_константа(Node *e, int64_t *v);

// A truth value: of type _Bool, or made by a comparison or a logical
// operator (which C types as int).
static bool логическое(Node *e) {
  add_type(e);
  switch (e->kind) {
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
  case NODE_NOT:
  case NODE_LOGAND:
  case NODE_LOGOR:
    return true;
  default:
    return e->type->kind == TYPE_BOOL;
  }
}

static bool целая_константа(Node *e, int64_t *v) {
  add_type(e);
  if (!is_integer(e->type) || !это_конст_выр(e)) return false;
  *v = вычислить(e);
  return true;
}

// `b == 2` with a truth value b is never true; `b > 1`, `b < 0` likewise.
static void проверить_сравнение_логического(Node *op0, Node *op1, const char *op, Token *tok) {
  if (логическое(op0) == логическое(op1)) return;
  int64_t c;
  bool first = целая_константа(op0, &c);
  if (!first && !целая_константа(op1, &c)) return;
  bool eq = !strcmp(op, "=="), ne = !strcmp(op, "!=");
  bool lt = !strcmp(op, "<"), le = !strcmp(op, "<="), gt = !strcmp(op, ">"), ge = !strcmp(op, ">=");
  const char *итог = nullptr;
  if (c != 0 && c != 1) {
    int sign = (c > 0 ? 1 : -1) * (first ? 1 : -1);
    итог = eq || ((gt || ge) && sign < 0) || ((lt || le) && sign > 0) ? "ложно" : "истинно";
    if (ne) итог = "истинно";
  } else {
    Node *other = first ? op1 : op0;
    if (!логическое(other)) return;
    bool flag = c == 0 ? first : !first;
    if ((ge && !flag) || (le && flag))
      итог = "истинно";
    else if ((lt && !flag) || (gt && flag))
      итог = "ложно";
  }
  if (итог)
    warn_tok(tok, W_BOOL_COMPARE, "сравнение константы '%lld' с логическим выражением всегда %s",
             (long long)c, итог);
}

// `!a == b`: the ! binds to a alone. Not for `!a == 0` or a truth value b.
static void проверить_отрицание_слева(Node *op0, Node *op1, const char *op, Token *tok,
                                      bool lhs_bang) {
  if (!lhs_bang || op0->kind != NODE_NOT || логическое(op1)) return;
  int64_t c;
  if ((!strcmp(op, "==") || !strcmp(op, "!=")) && целая_константа(op1, &c) && c == 0) return;
  warn_tok(tok, W_LOGICAL_NOT_PARENTHESES,
           "логическое отрицание применено только к левой части сравнения");
}

// A comparison as written: op0 `op` op1, before the operands are converted.
// `lhs_bang`: the left operand is written starting with `!`, unparenthesized.
void проверить_сравнение(Node *op0, Node *op1, Token *op, bool lhs_bang) {
  char text[3] = {};
  memcpy(text, op->start, op->length < 2 ? (size_t)op->length : 2);
  проверить_сравнение_логического(op0, op1, text, op);
  проверить_отрицание_слева(op0, op1, text, op, lhs_bang);
  проверить_сравнение_адреса(op0, op1, text, op);
}

// `if (a << 1)`, `while (a * b)`: an integer expression used as a truth
// value that was probably meant as `<` or `&&`.
void проверить_логический_контекст(Node *e) {
  add_type(e);
  if (!is_integer(e->type)) return;
  if (e->kind == NODE_SHL && !e->type->is_unsigned)
    warn_tok(e->token, W_INT_IN_BOOL_CONTEXT,
             "'<<' в логическом контексте; может быть, имелось в виду '<'?");
  else if (e->kind == NODE_MUL)
    warn_tok(e->token, W_INT_IN_BOOL_CONTEXT, "'*' в логическом контексте; лучше '&&'");
}

// The same expression, as far as a warning can tell without evaluating.
static bool то_же_выражение(Node *a, Node *b) {
  if (a->kind != b->kind) return false;
  switch (a->kind) {
  case NODE_VAR:
    return a->var == b->var;
  case NODE_NUM:
    return a->int_value == b->int_value;
  case NODE_MEMBER:
    return a->member == b->member && то_же_выражение(a->left, b->left);
  case NODE_CAST:
    add_type(a);
    add_type(b);
    if (!is_compatible(a->type, b->type)) return false;
    return то_же_выражение(a->left, b->left);
  case NODE_DEREF:
  case NODE_ADDR:
  case NODE_NEG:
  case NODE_NOT:
  case NODE_BITNOT:
    return то_же_выражение(a->left, b->left);
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
    return то_же_выражение(a->left, b->left) && то_же_выражение(a->right, b->right);
  default:
    return false;
  }
}

// The C library's functions that take a length: where their pointers and
// their length stand (-1: none), and whether they compare or copy strings.
struct ФункцияПамяти {
  const char *имя;
  int назначение, источник, длина;
  bool сравнение, строки;
};

static constexpr ФункцияПамяти функции_памяти[] = {
    {"memset", 0, -1, 2, false, false},   {"memcpy", 0, 1, 2, false, false},
    {"memmove", 0, 1, 2, false, false},   {"mempcpy", 0, 1, 2, false, false},
    {"memcmp", 0, 1, 2, true, false},     {"bcmp", 0, 1, 2, true, false},
    {"bcopy", 1, 0, 2, false, false},     {"bzero", 0, -1, 1, false, false},
    {"strncpy", 0, 1, 2, false, true},    {"stpncpy", 0, 1, 2, false, true},
    {"strncat", 0, 1, 2, false, true},    {"strncmp", 0, 1, 2, true, true},
    {"strncasecmp", 0, 1, 2, true, true}, {"strndup", -1, 0, 1, false, true},
    {"memchr", -1, 0, 2, false, false},   {"snprintf", 0, -1, 1, false, true},
    {"vsnprintf", 0, -1, 1, false, true},
};

// `sizeof p` for the length where p is one of the pointers: the size of the
// pointer, not of what it points to.
static bool проверить_размер_указателя(const char *имя, Node *ptr, const char *роль, bool строки,
                                       const ОперандРазмера *sized) {
  Token *at = sized->at;
  if (sized->operand && то_же_выражение(ptr, sized->operand)) {
    const char *совет = "может быть, его надо разыменовать?";
    if (sized->operand->kind == NODE_ADDR && !строки)
      совет = "может быть, убрать взятие адреса?";
    else if (строки || sized->type->base->kind == TYPE_CHAR)
      совет = "может быть, нужна явная длина?";
    warn_tok(at, W_SIZEOF_POINTER_MEMACCESS,
             "аргумент 'sizeof' в вызове '%s' — то же выражение, что и %s; %s", имя, роль, совет);
    return true;
  }
  add_type(ptr);
  Type *pt = ptr->type;
  if (pt->kind != TYPE_PTR || строки || !is_compatible(pt, sized->type) ||
      pt->base->kind == TYPE_VOID)
    return false;
  warn_tok(at, W_SIZEOF_POINTER_MEMACCESS,
           "аргумент 'sizeof' в вызове '%s' — тот же тип указателя '%s', что и %s; ожидался "
           "'%s' или явная длина",
           имя, имя_типа(pt), роль, имя_типа(pt->base));
  return true;
}

static void проверить_длину(const ФункцияПамяти *f, Node **args, int nargs, ОперандРазмера *sized) {
  if (f->длина >= nargs || f->длина > 2 || !sized[f->длина].value) return;
  const ОперандРазмера *s = &sized[f->длина];
  if (s->type->kind != TYPE_PTR) return;
  Node *dest = f->назначение >= 0 ? args[f->назначение] : nullptr;
  Node *src = f->источник >= 0 ? args[f->источник] : nullptr;
  if (f->сравнение) {
    if (dest && проверить_размер_указателя(f->имя, dest, "первый источник", f->строки, s)) return;
    if (src) проверить_размер_указателя(f->имя, src, "второй источник", f->строки, s);
    return;
  }
  if (dest && проверить_размер_указателя(f->имя, dest, "назначение", f->строки, s)) return;
  if (src) проверить_размер_указателя(f->имя, src, "источник", f->строки, s);
}

// `memset(p, n, 0)`: a length written as the literal 0 after a value that is
// not 0 looks like the value and the length swapped.
static void проверить_порядок_memset(Node *fn, int nargs, Token **starts) {
  if (nargs != 3) return;
  auto литерал_ноль = [](Token *t) {
    return t->kind == TOKEN_NUM && is_integer(literal_of(t)->type) && literal_of(t)->value == 0 &&
           (equal(t->next, ",") || equal(t->next, ")"));
  };
  if (литерал_ноль(starts[2]) && !литерал_ноль(starts[1]))
    warn_tok(fn->token, W_MEMSET_TRANSPOSED_ARGS,
             "'memset' с постоянной нулевой длиной; возможно, аргументы переставлены местами");
}

void проверить_вызов_памяти(Node *fn, Node **args, int nargs, Token **starts,
                            ОперандРазмера *sized) {
  if (option_no_builtin || fn->kind != NODE_VAR || !fn->var->is_function ||
      fn->token->kind != TOKEN_IDENT)
    return;
  if (equal(fn->token, "memset")) проверить_порядок_memset(fn, nargs, starts);
  for (auto &f : функции_памяти)
    if (equal(fn->token, f.имя)) проверить_длину(&f, args, nargs, sized);
}

// The object whose address `e` is, named as gcc names it, when that address
// cannot be null: a function, an array, `&x`, `&s.m`, `&a[i]`. A weak
// symbol's address may be null.
static const char *ненулевой_адрес(Node *e) {
  bool взят = e->kind == NODE_ADDR;
  if (взят) e = e->left;
  if (e->kind == NODE_MEMBER) {
    add_type(e);
    if (!взят && e->type->kind != TYPE_ARRAY) return nullptr;
    Token *name = e->member->name_tok;
    return name ? формат_в_единице("%.*s", name->length, name->start) : nullptr;
  }
  if (взят && e->kind == NODE_DEREF && e->left->kind == NODE_ADD) {
    e = e->left->left;
    while (e->kind == NODE_CAST)
      e = e->left;
    add_type(e);
    if (e->kind != NODE_VAR || e->type->kind != TYPE_ARRAY) return nullptr;
  }
  if (e->kind != NODE_VAR) return nullptr;
  add_type(e);
  if (!взят && e->type->kind != TYPE_FUNC && e->type->kind != TYPE_ARRAY) return nullptr;
  LinkAttr *la = атрибуты_символа(e->var);
  if ((la && la->is_weak) || !*e->var->name) return nullptr;
  return e->var->name;
}

void проверить_адрес_как_условие(Node *e, Token *at, bool в_если) {
  const char *name = ненулевой_адрес(e);
  if (!name) return;
  // gcc words it so for a variable or function itself, not for a member.
  Node *obj = e->kind == NODE_ADDR ? e->left : e;
  if (в_если && obj->kind == NODE_VAR)
    warn_tok(at, W_ADDRESS, "адрес '%s' всегда даёт истину", name);
  else
    warn_tok(at, W_ADDRESS, "сравнение всегда даёт %s: адрес '%s' не может быть нулевым", "истину",
             name);
}

static bool строковый_литерал(Node *e) {
  while (e->kind == NODE_CAST)
    e = e->left;
  return e->kind == NODE_VAR && e->token && e->token->kind == TOKEN_STR;
}

// `p == "abc"` compares addresses, and `f == 0` with a function f is known.
static void проверить_сравнение_адреса(Node *op0, Node *op1, const char *op, Token *tok) {
  bool eq = !strcmp(op, "=="), ne = !strcmp(op, "!=");
  if (!eq && !ne) return;
  if (строковый_литерал(op0) || строковый_литерал(op1)) {
    warn_tok(tok, W_ADDRESS, "сравнение со строковым литералом даёт неопределённый результат");
    return;
  }
  int64_t c;
  const char *name = nullptr;
  if (целая_константа(op1, &c) && c == 0)
    name = ненулевой_адрес(op0);
  else if (целая_константа(op0, &c) && c == 0)
    name = ненулевой_адрес(op1);
  if (name)
    warn_tok(tok, W_ADDRESS, "сравнение всегда даёт %s: адрес '%s' не может быть нулевым",
             eq ? "ложь" : "истину", name);
}

void предупредить_об_устаревшем(Token *tok, const char *why) {
  if (!why) return;
  if (*why)
    warn_tok(tok, W_DEPRECATED_DECLARATIONS, "'%.*s' устарело: %s", tok->length, tok->start, why);
  else
    warn_tok(tok, W_DEPRECATED_DECLARATIONS, "'%.*s' устарело", tok->length, tok->start);
}
