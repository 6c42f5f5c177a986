// The checks -Wextra adds: comparisons whose signedness or range decides
// them, a negative value shifted left, empty bodies of if and else, storage
// classes after the type, qualifiers on a return type, parameters never
// read. Each follows gcc's trigger and warns through warn_tok.
#include "parse.h"

static bool это_битовое_поле(Node *e) {
  return e->kind == NODE_MEMBER && e->member->is_bitfield;
}

// An integer operand's type after promotion; null for any other.
static Type *повышенный(Node *e) {
  Type *ty = e->type;
  if (!is_integer(ty)) return nullptr;
  if (это_битовое_поле(e) && e->member->bit_width < 32) return ty_int;
  if (ty->kind == TYPE_BOOL || ty->size < 4) return ty_int;
  return ty;
}

static bool целая_константа(Node *e) {
  return is_integer(e->type) && это_конст_выр(e);
}

// A signed operand whose value cannot be negative, as gcc proves it: a
// constant that is not, a narrower unsigned value promoted, a mask.
static bool неотрицательно(Node *e) {
  if (!is_integer(e->type)) return false;
  if (e->type->is_unsigned || e->type->kind == TYPE_BOOL) return true;
  if (это_битовое_поле(e)) return false;
  if (это_конст_выр(e)) return вычислить(e) >= 0;
  switch (e->kind) {
  case NODE_CAST:
    add_type(e->left);
    if (!is_integer(e->left->type)) return false;
    if (e->left->type->is_unsigned) return e->left->type->size < e->type->size;
    return e->left->type->size <= e->type->size && неотрицательно(e->left);
  case NODE_BITAND:
    return неотрицательно(e->left) || неотрицательно(e->right);
  // Signed arithmetic does not overflow: sums and products of values that
  // are not negative are not.
  case NODE_ADD:
  case NODE_MUL:
  case NODE_DIV:
  case NODE_BITOR:
  case NODE_BITXOR:
    return неотрицательно(e->left) && неотрицательно(e->right);
  case NODE_SHR:
  case NODE_MOD:
    return неотрицательно(e->left);
  case NODE_COND:
    return неотрицательно(e->then_branch) && неотрицательно(e->else_branch);
  case NODE_COMMA:
    return неотрицательно(e->right);
  default:
    return false;
  }
}

// `a > b` is built as `b < a`: the operands in the order they were written.
static bool переставлено(Node *node) {
  return equal(node->token, ">") || equal(node->token, ">=");
}

// An operand's type as gcc names it: a bit-field by the narrowest type
// that holds it and its width, `signed char:5`.
static char *имя_операнда(Node *e) {
  if (e->type->kind == TYPE_ENUM && e->type->tag_tok)
    return формат("enum %.*s", e->type->tag_tok->length, e->type->tag_tok->start);
  if (!это_битовое_поле(e) || e->member->bit_width >= 32) return имя_типа(e->type);
  int w = e->member->bit_width;
  bool u = e->type->is_unsigned;
  const char *base = w <= 8    ? (u ? "unsigned char" : "signed char")
                     : w <= 16 ? (u ? "short unsigned int" : "short int")
                               : (u ? "unsigned int" : "int");
  return формат("%s:%d", base, w);
}

static void знаковость_сравнения(Node *node, Type *lt, Type *rt, Type *common) {
  if (!common->is_unsigned || lt->is_unsigned == rt->is_unsigned) return;
  Node *знаковый = lt->is_unsigned ? node->right : node->left;
  Node *беззнаковый = lt->is_unsigned ? node->left : node->right;
  if (неотрицательно(знаковый)) return;
  // `x == 5u`: the constant keeps its value when taken as signed.
  if ((node->kind == NODE_EQ || node->kind == NODE_NE) && целая_константа(беззнаковый)) {
    uint64_t v = (uint64_t)вычислить(беззнаковый);
    if (v <= (common->size == 8 ? (uint64_t)INT64_MAX : (uint64_t)INT32_MAX)) return;
  }
  Node *first = переставлено(node) ? node->right : node->left;
  Node *second = переставлено(node) ? node->left : node->right;
  warn_tok(node->token, W_SIGN_COMPARE, "сравнение целых выражений разной знаковости: '%s' и '%s'",
           имя_операнда(first), имя_операнда(second));
}

// The comparison as `value OP constant`: the node's own `<` or `<=` turned
// around when the constant is its left operand.
static const char *знак_сравнения(Node *node, bool константа_слева) {
  bool gt = константа_слева;
  switch (node->kind) {
  case NODE_EQ:
    return "==";
  case NODE_NE:
    return "!=";
  case NODE_LT:
    return gt ? ">" : "<";
  default:
    return gt ? ">=" : "<=";
  }
}

// The values of an integer type narrower than the comparison's.
static void границы(Type *ty, int64_t *lo, int64_t *hi) {
  int bits = ty->size * 8;
  if (ty->is_unsigned) {
    *lo = 0;
    *hi = (int64_t)((1ULL << bits) - 1);
  } else {
    *hi = (int64_t)((1ULL << (bits - 1)) - 1);
    *lo = -*hi - 1;
  }
}

// 1 always true, 0 always false, -1 not decided by the range [lo, hi].
static int решено_диапазоном(const char *op, int64_t k, int64_t lo, int64_t hi) {
  if (!strcmp(op, "<")) return hi < k ? 1 : lo >= k ? 0 : -1;
  if (!strcmp(op, "<=")) return hi <= k ? 1 : lo > k ? 0 : -1;
  if (!strcmp(op, ">")) return lo > k ? 1 : hi <= k ? 0 : -1;
  if (!strcmp(op, ">=")) return lo >= k ? 1 : hi < k ? 0 : -1;
  bool вне = k < lo || k > hi;
  if (!вне) return -1;
  return !strcmp(op, "!=");
}

static void пределы_типа(Node *node, Type *common) {
  bool константа_слева = целая_константа(node->left);
  if (константа_слева == целая_константа(node->right)) return;
  Node *value = константа_слева ? node->right : node->left;
  Node *k = константа_слева ? node->left : node->right;
  if (это_битовое_поле(value) || value->type->kind == TYPE_BOOL) return;
  const char *op = знак_сравнения(node, константа_слева);
  int64_t kv = вычислить(k);
  Type *vt = value->type;
  if (vt->size >= 4 && vt->is_unsigned && vt->size == common->size && kv == 0) {
    if (!strcmp(op, ">=") || !strcmp(op, "<"))
      warn_tok(node->token, W_TYPE_LIMITS, "сравнение беззнакового выражения в '%s 0' всегда %s",
               op, op[0] == '>' ? "истинно" : "ложно");
    return;
  }
  if (vt->size >= common->size || vt->size >= 8) return;
  // Under an unsigned comparison a negative constant is a large value.
  if (common->is_unsigned && (kv < 0 || !vt->is_unsigned)) return;
  int64_t lo, hi;
  границы(vt, &lo, &hi);
  int r = решено_диапазоном(op, kv, lo, hi);
  if (r >= 0)
    warn_tok(node->token, W_TYPE_LIMITS,
             "сравнение всегда %s из-за ограниченного диапазона типа данных",
             r ? "истинно" : "ложно");
}

void проверить_знаки_сравнения(Node *node) {
  if (node->kind != NODE_EQ && node->kind != NODE_NE && node->kind != NODE_LT &&
      node->kind != NODE_LE)
    return;
  if (!warning_enabled(node->token, W_SIGN_COMPARE) && !warning_enabled(node->token, W_TYPE_LIMITS))
    return;
  add_type(node->left);
  add_type(node->right);
  Type *lt = повышенный(node->left);
  Type *rt = повышенный(node->right);
  if (!lt || !rt) return;
  Type *common = общий_тип(lt, rt);
  знаковость_сравнения(node, lt, rt, common);
  пределы_типа(node, common);
}

// `-1 << n`: the behaviour is undefined.
void проверить_сдвиг_отрицательного(Node *node) {
  if (node->kind != NODE_SHL) return;
  add_type(node->left);
  Node *l = node->left;
  if (!is_integer(l->type) || l->type->is_unsigned || !это_конст_выр(l)) return;
  if (вычислить(l) < 0)
    warn_tok(node->token, W_SHIFT_NEGATIVE_VALUE, "сдвиг влево отрицательного значения");
}

// `if (x);` where `;` stands at tok: `else` after it says the empty body
// is meant.
void проверить_пустое_тело(Token *tok, const char *оператор) {
  if (!equal(tok, ";")) return;
  if (!strcmp(оператор, "if") && tok->next->keyword == KW_else) return;
  warn_tok(tok, W_EMPTY_BODY, "пустое тело оператора '%s': лучше взять его в фигурные скобки",
           оператор);
}

// The named parameters the body never read, in the order they were
// written.
void предупредить_о_неиспользуемых_параметрах(Symbol *params) {
  Symbol *order[64];
  int n = 0;
  for (Symbol *v = params; v && n < 64; v = v->next)
    if (v->param_tok && !v->is_referenced) order[n++] = v;
  while (n--)
    warn_tok(order[n]->param_tok, W_UNUSED_PARAMETER, "неиспользуемый параметр '%s'",
             order[n]->name);
}

// `int static x;`: gcc holds the storage class first.
void проверить_место_класса(Token *tok, Token *start) {
  if (tok->keyword == KW_Thread_local || tok->keyword == KW_gnu_thread ||
      equal(tok, "thread_local") || equal(tok, "constexpr") || tok->keyword == KW_thread_local ||
      tok->keyword == KW_constexpr)
    return;
  warn_tok(start, W_OLD_STYLE_DECLARATION, "'%.*s' не в начале объявления", tok->length,
           tok->start);
}

// `const int f(void)`: a function's value is no object, its qualifiers are
// dropped. gcc names the specifiers when they carry them, the declarator
// when a pointer does (`int *const f(void)`).
void проверить_тип_возврата(Type *ty, Token *start) {
  if (ty->kind != TYPE_FUNC) return;
  Type *ret = ty->return_type;
  if (!(qualifiers(ret) & (QUAL_CONST | QUAL_VOLATILE | QUAL_RESTRICT))) return;
  Token *where = ret->kind == TYPE_PTR ? ty->name_tok : start;
  if (!where) where = ty->name_tok;
  warn_tok(where, W_IGNORED_QUALIFIERS,
           "квалификаторы типа возвращаемого значения функции пропущены");
}

void проверить_недостающие_поля(Type *ty, Member *missing, Token *where) {
  if (!missing->name_tok) return;
  char *field = извлечь_ид(missing->name_tok);
  if (warn_tok(where, W_MISSING_FIELD_INITIALIZERS, "нет инициализатора для поля '%s' в '%s'",
               field, имя_типа(unqualified(ty))))
    note_tok(missing->name_tok, "замечание: '%s' объявлено здесь", field);
}
