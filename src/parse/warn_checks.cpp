// Checks for code that is valid C but most likely a mistake: a conversion
// between pointers to different types, a pointer made from an integer, a
// dropped const, a division by a constant zero. Each warns through warn_tok
// under gcc's flag and with gcc's trigger.
#include "parse.h"

static Type *корень_типа(Type *ty) {
  while (ty->origin)
    ty = ty->origin;
  return ty;
}

static const char *имя_основы(Type *ty) {
  Type *r = корень_типа(ty);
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
  switch (ty->kind) {
  case TYPE_PTR: {
    const char *q = qualifiers(ty) & QUAL_CONST ? " const" : "";
    Type *b = ty->base;
    if (b->kind == TYPE_FUNC || b->kind == TYPE_ARRAY || b->kind == TYPE_VLA)
      return имя_с_декларатором(b, формат("(*%s%s)", q, decl));
    return имя_с_декларатором(b, формат("*%s%s", q, decl));
  }
  case TYPE_ARRAY:
    return имя_с_декларатором(ty->base, формат("%s[%d]", decl, ty->array_len));
  case TYPE_VLA:
    return имя_с_декларатором(ty->base, формат("%s[*]", decl));
  case TYPE_VECTOR: {
    char *name = формат("%s__vector(%d) %s", квалификаторы(ty), ty->size / ty->lane->size,
                        имя_типа(ty->lane));
    return *decl ? формат("%s %s", name, decl) : name;
  }
  case TYPE_FUNC: {
    char *params = формат("%s", ty->params || ty->is_variadic ? "" : "void");
    for (Type *p = ty->params; p; p = p->next)
      params = формат("%s%s%s", params, p == ty->params ? "" : ", ", имя_типа(p));
    if (ty->is_variadic && ty->params) params = формат("%s, ...", params);
    return имя_с_декларатором(ty->return_type, формат("%s(%s)", decl, params));
  }
  default:
    break;
  }
  const char *base = имя_основы(ty);
  char *name;
  if (is_complex(ty))
    name = формат("%scomplex %s", квалификаторы(ty), имя_основы(ty->complex_part));
  else if (base)
    name = формат("%s%s", квалификаторы(ty), base);
  else if (ty->tag_tok)
    name = формат("%s%s %.*s", квалификаторы(ty), ty->kind == TYPE_UNION ? "union" : "struct",
                  ty->tag_tok->length, ty->tag_tok->start);
  else
    name = формат("%s%s", квалификаторы(ty),
                  ty->kind == TYPE_UNION ? "union <anonymous>" : "struct <anonymous>");
  if (!*decl) return name;
  return формат("%s %s", name, decl);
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
  return функция ? формат("аргументе %d функции '%s'", арг, функция) : формат("аргументе %d", арг);
}

static void проверить_сужение(Token *tok, Type *to, Node *expr);

void проверить_преобразование(Token *tok, Type *to, Node *expr, const char *где, int арг,
                              const char *функция) {
  add_type(expr);
  Type *from = expr->type;
  if (to->kind == TYPE_BOOL || to->kind == TYPE_VOID) return;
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
  return ty->is_unsigned ? формат("%llu", (unsigned long long)v) : формат("%lld", (long long)v);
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
  if (!простая_константа(expr, &v, &переполнено) || переполнено || to->size >= 8) return;
  i128 bits = (i128)1 << (to->size * 8);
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

// The locals of a function never named after their declaration, in the
// order they were declared (the list holds them newest first).
void предупредить_о_неиспользуемых(Symbol *locals) {
  int n = 0;
  for (Symbol *v = locals; v; v = v->next)
    if (v->unused_tok && !v->is_referenced) n++;
  if (!n) return;
  Symbol **order = (Symbol **)выделить((size_t)n, sizeof(Symbol *));
  int i = n;
  for (Symbol *v = locals; v; v = v->next)
    if (v->unused_tok && !v->is_referenced) order[--i] = v;
  for (i = 0; i < n; i++)
    warn_tok(order[i]->unused_tok, W_UNUSED_VARIABLE, "неиспользуемая переменная '%s'",
             order[i]->name);
  free(order);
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

// A value read without side effects: a variable (not volatile), a
// constant, a member or an element of one.
static bool простое_значение(Node *e) {
  switch (e->kind) {
  case NODE_NUM:
    return true;
  case NODE_VAR:
    return !(qualifiers(e->type) & QUAL_VOLATILE);
  case NODE_MEMBER:
  case NODE_CAST:
    return e->type->kind != TYPE_VOID && !(qualifiers(e->type) & QUAL_VOLATILE) &&
           простое_значение(e->left);
  default:
    return false;
  }
}

// `x == 2;`: a comparison or arithmetic on plain values whose result is
// dropped does nothing.
void проверить_эффект(Node *stmt) {
  if (stmt->kind != NODE_EXPR_STMT || !stmt->left) return;
  Node *e = stmt->left;
  bool без_эффекта;
  switch (e->kind) {
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
  case NODE_BITAND:
  case NODE_BITOR:
  case NODE_BITXOR:
    без_эффекта = простое_значение(e->left) && простое_значение(e->right);
    break;
  case NODE_NEG:
  case NODE_NOT:
  case NODE_BITNOT:
    без_эффекта = простое_значение(e->left);
    break;
  case NODE_VAR:
    без_эффекта = простое_значение(e);
    break;
  default:
    без_эффекта = false;
  }
  if (без_эффекта) warn_tok(e->token, W_UNUSED_VALUE, "оператор без эффекта");
}

void предупредить_об_устаревшем(Token *tok, const char *why) {
  if (!why) return;
  if (*why)
    warn_tok(tok, W_DEPRECATED_DECLARATIONS, "'%.*s' устарело: %s", tok->length, tok->start, why);
  else
    warn_tok(tok, W_DEPRECATED_DECLARATIONS, "'%.*s' устарело", tok->length, tok->start);
}
