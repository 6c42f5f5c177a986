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

void проверить_преобразование(Token *tok, Type *to, Node *expr, const char *где, int арг,
                              const char *функция) {
  add_type(expr);
  Type *from = expr->type;
  if (to->kind == TYPE_BOOL || to->kind == TYPE_VOID) return;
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

// `x / 0`, `x % 0`, `x << 40`, `x >> -1` with integer operands.
void проверить_бинарный(Node *node) {
  if (node->kind != NODE_DIV && node->kind != NODE_MOD && node->kind != NODE_SHL &&
      node->kind != NODE_SHR)
    return;
  add_type(node->left);
  add_type(node->right);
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
