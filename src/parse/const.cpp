// const.cpp: compile-time evaluation of typed trees. Integers are computed in
// 64-bit two's complement and reduced to each node's type, floating values in
// double precision; address constants come back as a symbol plus an offset.
#include "parse.h"

static int64_t выч_целое(Node *node, char ***label);

[[noreturn]] static void не_константа(Node *node) {
  error_tok(node->token, "не является константой времени компиляции");
}

static bool беззнаковый(Type *ty) {
  return ty && ty->is_unsigned;
}

// Cuts a value to an integer type of 1, 2 or 4 bytes and extends it back
// with zeros or the sign; 8-byte integers and pointers keep every bit.
// Only a cast narrows below `int`: other operators work on promoted values,
// so their result is reduced to at least `int` whatever the node says.
// A bit-precise type wraps at its own width, every operation included.
static int64_t к_битовому(int64_t v, Type *ty) {
  int n = 64 - ty->bit_width;
  uint64_t u = (uint64_t)v << n;
  return ty->is_unsigned ? (int64_t)(u >> n) : (int64_t)u >> n;
}

static int64_t к_типу(int64_t v, Type *ty, bool приведение) {
  if (!ty || !is_integer(ty)) return v;
  if (ty->bit_width && ty->bit_width <= 64) return к_битовому(v, ty);
  if (ty->kind == TYPE_BOOL && приведение) return v != 0;
  int size = ty->size;
  bool is_unsigned = ty->is_unsigned;
  if (!приведение && size < 4) {
    size = 4;
    is_unsigned = false;
  }
  uint64_t u = (uint64_t)v;
  switch (size) {
  case 1:
    return is_unsigned ? (int64_t)(uint8_t)u : (int64_t)(int8_t)(uint8_t)u;
  case 2:
    return is_unsigned ? (int64_t)(uint16_t)u : (int64_t)(int16_t)(uint16_t)u;
  case 4:
    return is_unsigned ? (int64_t)(uint32_t)u : (int64_t)(int32_t)(uint32_t)u;
  }
  return v;
}

// Truncation toward zero. Values an `unsigned long` can hold but a `long`
// cannot are kept for unsigned targets; anything else out of range gives
// what the machine's cvttsd2si gives, instead of undefined behaviour here.
static int64_t дробное_в_целое(double d, Type *target) {
  if (беззнаковый(target) && d >= 9223372036854775808.0 && d < 18446744073709551616.0)
    return (int64_t)(uint64_t)d;
  if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return (int64_t)d;
  return INT64_MIN;
}

static double целое_в_дробное(int64_t v, Type *ty) {
  return беззнаковый(ty) ? (double)(uint64_t)v : (double)v;
}

static bool истина(Node *node);

static bool длинное(Node *node) {
  return node->type && node->type->kind == TYPE_LDOUBLE;
}

// The arithmetic both floating folders share, each at its own precision:
// true when `node` is one of these kinds, with its value in *out.
template <typename F> static bool арифм_дробное(Node *node, F (*выч)(Node *), F *out) {
  switch (node->kind) {
  case NODE_ADD:
    *out = выч(node->left) + выч(node->right);
    return true;
  case NODE_SUB:
    *out = выч(node->left) - выч(node->right);
    return true;
  case NODE_MUL:
    *out = выч(node->left) * выч(node->right);
    return true;
  case NODE_DIV:
    *out = выч(node->left) / выч(node->right);
    return true;
  case NODE_NEG:
    *out = -выч(node->left);
    return true;
  case NODE_COND:
    *out = истина(node->condition) ? выч(node->then_branch) : выч(node->else_branch);
    return true;
  case NODE_COMMA:
    *out = выч(node->right);
    return true;
  default:
    return false;
  }
}

// Long double subtrees are folded with the x87 precision the run-time code
// has; `(long)4066834654502884400.0L` must not pass through a double.
static long double выч_длинное(Node *node) {
  add_type(node);
  if (is_int128(node->type)) {
    u128 v = вычислить128(node);
    return беззнаковый(node->type) ? (long double)v : (long double)(__int128)v;
  }
  if (node->type && is_integer(node->type)) {
    int64_t v = вычислить(node);
    return беззнаковый(node->type) ? (long double)(uint64_t)v : (long double)v;
  }
  if (!длинное(node)) return выч_дробное(node);
  long double значение;
  if (арифм_дробное(node, выч_длинное, &значение)) return значение;
  if (часть_комплексного_значения(node)) return часть_константы(node);
  switch (node->kind) {
  case NODE_CAST:
    add_type(node->left);
    if (is_complex(node->left->type)) return часть_константы(node->left);
    return выч_длинное(node->left);
  case NODE_NUM:
    return node->float_value;
  case NODE_VAR:
    if (!node->var->constexpr_init) не_константа(node);
    return выч_длинное(node->var->constexpr_init);
  default:
    не_константа(node);
  }
}

static int64_t длинное_в_целое(long double d, Type *target) {
  if (беззнаковый(target) && d >= 9223372036854775808.0L && d < 18446744073709551616.0L)
    return (int64_t)(uint64_t)d;
  if (d >= -9223372036854775808.0L && d < 9223372036854775808.0L) return (int64_t)d;
  return INT64_MIN;
}

static bool истина(Node *node) {
  add_type(node);
  if (is_int128(node->type)) return вычислить128(node) != 0;
  if (длинное(node)) return выч_длинное(node) != 0.0L;
  if (node->type && is_flonum(node->type)) return выч_дробное(node) != 0.0;
  return вычислить(node) != 0;
}

int64_t вычислить(Node *node) {
  return вычислить2(node, nullptr);
}

int64_t вычислить2(Node *node, char ***label) {
  add_type(node);
  if (is_int128(node->type)) return (int64_t)(uint64_t)вычислить128(node);
  if (длинное(node)) return длинное_в_целое(выч_длинное(node), ty_long);
  if (node->type && is_flonum(node->type)) return дробное_в_целое(выч_дробное(node), ty_long);
  return к_типу(выч_целое(node, label), node->type, node->kind == NODE_CAST);
}

char **вычитаемая_метка;

// The pointer difference `&&a - &&b` is divided by the size of void, 1;
// the division must not lose the labels.
static int64_t деление(Node *node, char ***label) {
  if (label && node->kind == NODE_DIV && вычислить(node->right) == 1)
    return вычислить2(node->left, label);
  int64_t lhs = вычислить(node->left);
  int64_t rhs = вычислить(node->right);
  if (rhs == 0) error_tok(node->token, "деление на ноль в константном выражении");
  bool остаток = node->kind == NODE_MOD;
  if (беззнаковый(node->type)) {
    uint64_t a = (uint64_t)lhs, b = (uint64_t)rhs;
    return (int64_t)(остаток ? a % b : a / b);
  }
  // The most negative value over -1 has no representable quotient, and C
  // leaves the remainder undefined along with it.
  int64_t min = node->type && node->type->size < 8 ? INT32_MIN : INT64_MIN;
  if (lhs == min && rhs == -1)
    error_tok(node->token, "переполнение при делении в константном выражении");
  return остаток ? lhs % rhs : lhs / rhs;
}

static bool сравнить_128(Node *node);

static bool сравнить(Node *node) {
  Node *lhs = node->left, *rhs = node->right;
  add_type(lhs);
  add_type(rhs);
  if (is_int128(lhs->type) || is_int128(rhs->type)) return сравнить_128(node);
  if (длинное(lhs) || длинное(rhs)) {
    long double a = выч_длинное(lhs), b = выч_длинное(rhs);
    switch (node->kind) {
    case NODE_EQ:
      return a == b;
    case NODE_NE:
      return a != b;
    case NODE_LT:
      return a < b;
    default:
      return a <= b;
    }
  }
  if ((lhs->type && is_flonum(lhs->type)) || (rhs->type && is_flonum(rhs->type))) {
    double a = выч_дробное(lhs), b = выч_дробное(rhs);
    switch (node->kind) {
    case NODE_EQ:
      return a == b;
    case NODE_NE:
      return a != b;
    case NODE_LT:
      return a < b;
    default:
      return a <= b;
    }
  }
  int64_t a = вычислить(lhs), b = вычислить(rhs);
  switch (node->kind) {
  case NODE_EQ:
    return a == b;
  case NODE_NE:
    return a != b;
  default:
    break;
  }
  if (беззнаковый(lhs->type)) {
    uint64_t ua = (uint64_t)a, ub = (uint64_t)b;
    return node->kind == NODE_LT ? ua < ub : ua <= ub;
  }
  return node->kind == NODE_LT ? a < b : a <= b;
}

// An array or function name is its own address; any other object may only
// be reached through `&`.
static int64_t адрес_переменной(Node *node, char ***label, bool lvalue) {
  Symbol *var = node->var;
  if (!label || var->is_local || var->is_tls) не_константа(node);
  if (!lvalue && var->type->kind != TYPE_ARRAY && var->type->kind != TYPE_FUNC)
    error_tok(node->token, "недопустимый инициализатор");
  *label = &var->name;
  return 0;
}

// `(char *)&g.z - (char *)&g`: two addresses within one object differ by a
// constant, whatever the object's final address.
static bool разность_адресов(Node *node, int64_t *out, char ***label) {
  add_type(node->left);
  add_type(node->right);
  if (!node->left->type->base || !node->right->type->base) return false;
  char **l1 = nullptr, **l2 = nullptr;
  int64_t a = вычислить2(node->left, &l1);
  int64_t b = вычислить2(node->right, &l2);
  // Labels get their names when the function's gotos are resolved, after
  // this: a difference of two is left to the assembler.
  if (l1 && l2 && !*l1 && !*l2) {
    if (!label) не_константа(node);
    *label = l1;
    вычитаемая_метка = l2;
    *out = (int64_t)((uint64_t)a - (uint64_t)b);
    return true;
  }
  // Declarations of one object may be separate symbols of the same name.
  if (!l1 != !l2 || (l1 && strcmp(*l1, *l2))) не_константа(node);
  *out = (int64_t)((uint64_t)a - (uint64_t)b);
  return true;
}

static int64_t выч_целое(Node *node, char ***label) {
  uint64_t a;
  int64_t diff;
  switch (node->kind) {
  case NODE_ADD:
    a = (uint64_t)вычислить2(node->left, label);
    return (int64_t)(a + (uint64_t)вычислить(node->right));
  case NODE_SUB:
    if (разность_адресов(node, &diff, label)) return diff;
    a = (uint64_t)вычислить2(node->left, label);
    return (int64_t)(a - (uint64_t)вычислить(node->right));
  case NODE_MUL:
    a = (uint64_t)вычислить(node->left);
    return (int64_t)(a * (uint64_t)вычислить(node->right));
  case NODE_DIV:
  case NODE_MOD:
    return деление(node, label);
  case NODE_NEG:
    return (int64_t)(0 - (uint64_t)вычислить(node->left));
  case NODE_BITAND:
    return вычислить(node->left) & вычислить(node->right);
  case NODE_BITOR:
    return вычислить(node->left) | вычислить(node->right);
  case NODE_BITXOR:
    return вычислить(node->left) ^ вычислить(node->right);
  case NODE_SHL:
    a = (uint64_t)вычислить(node->left);
    return (int64_t)(a << (вычислить(node->right) & 63));
  case NODE_SHR: {
    int64_t v = вычислить(node->left);
    int count = (int)(вычислить(node->right) & 63);
    if (беззнаковый(node->type)) return (int64_t)((uint64_t)v >> count);
    return v >> count;
  }
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
    return сравнить(node);
  case NODE_COND:
    return истина(node->condition) ? вычислить2(node->then_branch, label)
                                   : вычислить2(node->else_branch, label);
  case NODE_COMMA:
    return вычислить2(node->right, label);
  case NODE_NOT:
    return !истина(node->left);
  case NODE_BITNOT:
    return ~вычислить(node->left);
  case NODE_LOGAND:
    return истина(node->left) && истина(node->right);
  case NODE_LOGOR:
    return истина(node->left) || истина(node->right);
  case NODE_CAST: {
    Node *operand = node->left;
    add_type(operand);
    if (is_complex(operand->type) && node->type->kind != TYPE_BOOL)
      return длинное_в_целое(часть_константы(operand), node->type);
    if (node->type->kind == TYPE_BOOL) return истина(operand);
    if (длинное(operand)) return длинное_в_целое(выч_длинное(operand), node->type);
    if (operand->type && is_flonum(operand->type))
      return дробное_в_целое(выч_дробное(operand), node->type);
    return вычислить2(operand, label);
  }
  case NODE_MEMBER:
    if (часть_комплексного_значения(node))
      return длинное_в_целое(часть_константы(node), node->type);
    if (!label) не_константа(node);
    if (node->type->kind != TYPE_ARRAY) error_tok(node->token, "недопустимый инициализатор");
    return вычислить_rval(node->left, label) + node->member->offset;
  case NODE_ADDR:
    if (!label) не_константа(node);
    return вычислить_rval(node->left, label);
  case NODE_LABEL_VAL:
    if (!label) не_константа(node);
    *label = &node->unique_label;
    return 0;
  case NODE_VAR:
    if (node->var->is_constexpr) return node->var->constexpr_value;
    return адрес_переменной(node, label, false);
  case NODE_DEREF:
    // A row of an array of arrays (`m[1]`, `*m`) or a dereferenced function
    // designator decays to an address, so it stands for itself.
    if (!label || (node->type->kind != TYPE_ARRAY && node->type->kind != TYPE_FUNC))
      не_константа(node);
    return вычислить2(node->left, label);
  case NODE_NUM:
    return node->int_value;
  default:
    не_константа(node);
  }
}

int64_t вычислить_rval(Node *node, char ***label) {
  switch (node->kind) {
  case NODE_VAR:
    return адрес_переменной(node, label, true);
  case NODE_DEREF:
    return вычислить2(node->left, label);
  case NODE_MEMBER:
    return вычислить_rval(node->left, label) + node->member->offset;
  default:
    error_tok(node->token, "недопустимый инициализатор");
  }
}

// A float-typed operation is rounded to float, as the run-time code does, so
// `(double)(a + b)` of two floats sees the float sum.
static double выч_дробное_точно(Node *node);

double выч_дробное(Node *node) {
  add_type(node);
  if (длинное(node)) return (double)выч_длинное(node);
  double v = выч_дробное_точно(node);
  return node->type && node->type->kind == TYPE_FLOAT ? (double)(float)v : v;
}

static double выч_дробное_точно(Node *node) {
  add_type(node);
  // A complex value converted without a cast of its own keeps its real part.
  if (node->type && is_complex(node->type)) return (double)часть_константы(node);
  if (is_int128(node->type)) {
    u128 v = вычислить128(node);
    if (беззнаковый(node->type)) return (double)v;
    return (double)(__int128)v;
  }
  if (node->type && is_integer(node->type)) return целое_в_дробное(вычислить(node), node->type);

  double значение;
  if (арифм_дробное(node, выч_дробное, &значение)) return значение;
  switch (node->kind) {
  case NODE_CAST: {
    Node *operand = node->left;
    add_type(operand);
    if (is_complex(operand->type)) {
      long double v = часть_константы(operand);
      return node->type->kind == TYPE_FLOAT ? (float)v : (double)v;
    }
    if (operand->type && is_flonum(operand->type)) {
      // A long double goes to float in one rounding, not through a double.
      if (node->type->kind == TYPE_FLOAT && длинное(operand)) return (float)выч_длинное(operand);
      double v = выч_дробное(operand);
      // A value cast to float keeps only float precision.
      return node->type->kind == TYPE_FLOAT ? (float)v : v;
    }
    if (is_int128(operand->type)) {
      u128 v = вычислить128(operand);
      bool u = беззнаковый(operand->type);
      if (node->type->kind == TYPE_FLOAT) return u ? (float)v : (float)(__int128)v;
      return u ? (double)v : (double)(__int128)v;
    }
    int64_t i = вычислить(operand);
    // Rounded once, straight to float: going through double first can land
    // on a tie that the exact value is not on.
    if (node->type->kind == TYPE_FLOAT)
      return беззнаковый(operand->type) ? (float)(uint64_t)i : (float)i;
    return целое_в_дробное(i, operand->type);
  }
  case NODE_MEMBER:
    if (!часть_комплексного_значения(node)) не_константа(node);
    return node->type->kind == TYPE_FLOAT ? (float)часть_константы(node)
                                          : (double)часть_константы(node);
  case NODE_NUM:
    if (node->type && node->type->kind == TYPE_FLOAT) return (float)node->float_value;
    return (double)node->float_value;
  case NODE_VAR:
    if (!node->var->constexpr_init) не_константа(node);
    return выч_дробное(node->var->constexpr_init);
  default:
    не_константа(node);
  }
}

bool это_конст_выр(Node *node) {
  add_type(node);
  if (арифм_или_сравнение(node->kind) || node->kind == NODE_LOGAND || node->kind == NODE_LOGOR)
    return это_конст_выр(node->left) && это_конст_выр(node->right);
  switch (node->kind) {
  case NODE_NEG:
  case NODE_NOT:
  case NODE_BITNOT:
  case NODE_CAST:
    return это_конст_выр(node->left);
  case NODE_COND:
    if (!это_конст_выр(node->condition)) return false;
    return это_конст_выр(истина(node->condition) ? node->then_branch : node->else_branch);
  case NODE_COMMA:
    return это_конст_выр(node->right);
  case NODE_NUM:
    return true;
  case NODE_VAR:
    return node->var->is_constexpr;
  default:
    return false;
  }
}

// The value of a constexpr object's initializer must survive the
// conversion to the object's type unchanged (C23 6.7.1): `constexpr
// unsigned char c = 300;` and `constexpr float f = 0.1;` are errors.
static bool представимо(Node *init, Node *converted) {
  Type *from = init->type, *to = converted->type;
  if (to->kind == TYPE_BOOL || !is_numeric(from)) return true;
  if (is_integer(from) && is_integer(to)) {
    u128 a = вычислить128(init), b = вычислить128(converted);
    bool a_neg = !from->is_unsigned && (a >> 127), b_neg = !to->is_unsigned && (b >> 127);
    return a == b && a_neg == b_neg;
  }
  long double a = выч_длинное(init), b = выч_длинное(converted);
  return a == b || (a != a && b != b);
}

// C23 `constexpr T name = init;` (tok at "="): the value of an integer,
// floating or null pointer object is computed here, so that later constant
// expressions may name it; the initializer is then read as any other. An
// object of another type is a plain const one whose initializer must still
// be constant.
void значение_constexpr(Symbol *var, Token *tok, DeclAttr *attr) {
  if (!attr->is_constexpr) return;
  // The object is const, not what a pointer points to: `constexpr int *p`
  // is an `int *const`.
  var->type = qualified(var->type, QUAL_CONST);
  if (!equal(tok, "=")) error_tok(tok, "объекту constexpr нужен инициализатор");
  tok = tok->next;
  bool scalar = is_numeric(var->type) || var->type->kind == TYPE_PTR;
  if (equal(tok, "{")) {
    if (!scalar || equal(tok->next, "}")) return;
    tok = tok->next;
  }
  if (!scalar) return;
  Token *start = tok;
  Node *init = присваивание(&tok, tok);
  add_type(init);
  Node *node = new_cast(init, var->type);
  свернуть_смещения(node);
  if (var->type->kind == TYPE_PTR) {
    char **label = nullptr;
    if (вычислить2(node, &label) != 0 || label) return;
    var->constexpr_value = 0;
  } else if (is_flonum(var->type)) {
    выч_длинное(node);
    var->constexpr_init = node;
  } else {
    var->constexpr_value = вычислить(node);
  }
  if (!представимо(init, node))
    error_tok(start, "значение инициализатора constexpr не представимо в типе объекта");
  var->is_constexpr = true;
}

bool pp_directive_expr;

bool это_стат_утверждение(Token *tok) {
  return equal(tok, "_Static_assert") || tok->keyword == KW_static_assert;
}

// `_Static_assert ( constant-expression [, string-literal] ) ;` wherever a
// declaration may stand; the message is optional as in C23.
Token *статическое_утверждение(Token *tok) {
  Token *start = tok;
  tok = skip(tok->next, "(");
  int64_t value = const_expr(&tok, tok);
  const char *message = nullptr;
  if (consume(&tok, tok, ",")) {
    if (tok->kind != TOKEN_STR) error_tok(tok, "ожидался строковый литерал");
    message = tok->string_value;
    tok = tok->next;
  }
  tok = skip(skip(tok, ")"), ";");
  if (value) return tok;
  // `static_assert` from <assert.h> is a macro: point at the user's line.
  while (start->origin)
    start = start->origin;
  if (message) error_tok(start, "статическое утверждение не выполнено: %s", message);
  error_tok(start, "статическое утверждение не выполнено");
}

// offsetof written the classic way, `(size_t)&((T *)0)->m`, is folded first,
// as for array sizes, so `case` labels and _Static_assert may use it.
int64_t const_expr(Token **rest, Token *tok) {
  Node *node = условное(rest, tok);
  свернуть_смещения(node);
  return вычислить(node);
}

// ---------------------------------------------------------------------------
// 128-bit integers. The host compiler's own 128-bit arithmetic does the work;
// every operation is done on the unsigned bits, so nothing here overflows.

static bool знаковое_отрицательное(u128 v) {
  return (v >> 127) != 0;
}

// Truncation toward zero; out of range gives what libgcc's conversion gives
// for such values on this machine, the most negative value.
static u128 дробное_в_128(long double d, Type *target) {
  const long double p127 = 170141183460469231731687303715884105728.0L;
  if (беззнаковый(target) && d >= 0 && d < 2 * p127) return (u128)d;
  if (d >= -p127 && d < p127) return (u128)(__int128)d;
  return (u128)1 << 127;
}

static u128 деление_128(Node *node) {
  u128 a = вычислить128(node->left), b = вычислить128(node->right);
  if (b == 0) error_tok(node->token, "деление на ноль в константном выражении");
  bool остаток = node->kind == NODE_MOD;
  if (беззнаковый(node->type)) return остаток ? a % b : a / b;
  if (a == (u128)1 << 127 && b == ~(u128)0)
    error_tok(node->token, "переполнение при делении в константном выражении");
  __int128 x = (__int128)a, y = (__int128)b;
  return (u128)(остаток ? x % y : x / y);
}

static bool сравнить_128(Node *node) {
  u128 a = вычислить128(node->left), b = вычислить128(node->right);
  if (node->kind == NODE_EQ) return a == b;
  if (node->kind == NODE_NE) return a != b;
  if (!беззнаковый(node->left->type)) {
    // Flipping the sign bit maps the signed order onto the unsigned one.
    a ^= (u128)1 << 127;
    b ^= (u128)1 << 127;
  }
  return node->kind == NODE_LT ? a < b : a <= b;
}

static u128 выч_узел_128(Node *node) {
  switch (node->kind) {
  case NODE_ADD:
    return вычислить128(node->left) + вычислить128(node->right);
  case NODE_SUB:
    return вычислить128(node->left) - вычислить128(node->right);
  case NODE_MUL:
    return вычислить128(node->left) * вычислить128(node->right);
  case NODE_DIV:
  case NODE_MOD:
    return деление_128(node);
  case NODE_NEG:
    return 0 - вычислить128(node->left);
  case NODE_BITAND:
    return вычислить128(node->left) & вычислить128(node->right);
  case NODE_BITOR:
    return вычислить128(node->left) | вычислить128(node->right);
  case NODE_BITXOR:
    return вычислить128(node->left) ^ вычислить128(node->right);
  case NODE_BITNOT:
    return ~вычислить128(node->left);
  case NODE_SHL:
    return вычислить128(node->left) << (вычислить(node->right) & 127);
  case NODE_SHR: {
    u128 v = вычислить128(node->left);
    int count = (int)(вычислить(node->right) & 127);
    if (беззнаковый(node->type) || !знаковое_отрицательное(v)) return v >> count;
    return ~(~v >> count);
  }
  case NODE_COND:
    return истина(node->condition) ? вычислить128(node->then_branch)
                                   : вычислить128(node->else_branch);
  case NODE_COMMA:
    return вычислить128(node->right);
  case NODE_CAST: {
    Node *operand = node->left;
    add_type(operand);
    if (operand->type && is_flonum(operand->type))
      return дробное_в_128(длинное(operand) ? выч_длинное(operand) : выч_дробное(operand),
                           node->type);
    return вычислить128(operand);
  }
  case NODE_NUM:
    return (u128)(__int128)node->int_value;
  default:
    не_константа(node);
  }
}

u128 вычислить128(Node *node) {
  add_type(node);
  if (is_int128(node->type) && node->type->bit_width) {
    int n = 128 - node->type->bit_width;
    u128 v = выч_узел_128(node) << n;
    return node->type->is_unsigned ? v >> n : (u128)((__int128)v >> n);
  }
  if (is_int128(node->type)) return выч_узел_128(node);
  if (node->type && node->type->kind == TYPE_BOOL) return истина(node);
  int64_t v = вычислить(node);
  if (беззнаковый(node->type)) return (uint64_t)v;
  return (u128)(__int128)v;
}
