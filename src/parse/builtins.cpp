// builtins.cpp: the GNU builtin functions listed in builtins.def. Each call is
// lowered where it is parsed to nodes the code generator already knows:
// constants, arithmetic on hidden locals, calls of the C library, and the
// atomic compare-and-swap and exchange nodes.
#include "parse.h"

#include <cfloat>

#include <cmath>

// The nand builtins compute ~(old & value), for which there is no node kind.
static const int ОП_NAND = -1;

enum ВидВстроенной : int32_t {
  ВСТР_EXPECT,
  ВСТР_ASSUME_ALIGNED,
  ВСТР_CONSTANT_P,
  ВСТР_CHOOSE_EXPR,
  ВСТР_OFFSETOF,
  ВСТР_UNREACHABLE,
  ВСТР_TRAP,
  ВСТР_FRAME_ADDRESS,
  ВСТР_RETURN_ADDRESS,
  ВСТР_CLZ,
  ВСТР_CTZ,
  ВСТР_POPCOUNT,
  ВСТР_PARITY,
  ВСТР_FFS,
  ВСТР_BSWAP,
  ВСТР_ABS,
  ВСТР_INF,
  ВСТР_NAN,
  ВСТР_ISNAN,
  ВСТР_ISINF,
  ВСТР_ISINF_SIGN,
  ВСТР_ISFINITE,
  ВСТР_SIGNBIT,
  ВСТР_FABS,
  ВСТР_COMPARE,
  ВСТР_OVERFLOW,
  ВСТР_OVERFLOW_TYPED,
  ВСТР_OBJECT_SIZE,
  ВСТР_PREFETCH,
  ВСТР_CLASSIFY_TYPE,
  ВСТР_FPCLASSIFY,
  ВСТР_ISNORMAL,
  ВСТР_SPECULATION_SAFE,
  ВСТР_CPU_INIT,
  ВСТР_VA_START,
  ВСТР_VA_END,
  ВСТР_VA_COPY,
  ВСТР_VA_ARG,
  ВСТР_SETJMP,
  ВСТР_LONGJMP,
  ВСТР_ALLOCA_ALIGN,
  ВСТР_CPU_SUPPORTS,
  ВСТР_ATOMIC_LOAD_N,
  ВСТР_ATOMIC_STORE_N,
  ВСТР_ATOMIC_EXCHANGE_N,
  ВСТР_ATOMIC_CAS_N,
  ВСТР_ATOMIC_LOAD,
  ВСТР_ATOMIC_STORE,
  ВСТР_ATOMIC_EXCHANGE,
  ВСТР_ATOMIC_CAS,
  ВСТР_FETCH_OP,
  ВСТР_OP_FETCH,
  ВСТР_TEST_AND_SET,
  ВСТР_CLEAR,
  ВСТР_THREAD_FENCE,
  ВСТР_SIGNAL_FENCE,
  ВСТР_LOCK_FREE,
  ВСТР_SYNC_VAL_CAS,
  ВСТР_SYNC_BOOL_CAS,
  ВСТР_SYNC_LOCK_TAS,
  ВСТР_SYNC_LOCK_RELEASE,
};

// The variants of ВСТР_COMPARE, one per comparison macro of <math.h>.
enum ВидСравнения {
  СРАВН_GREATER = 1,
  СРАВН_GREATER_EQUAL,
  СРАВН_LESS,
  СРАВН_LESS_EQUAL,
  СРАВН_LESS_GREATER,
  СРАВН_UNORDERED,
};

struct Встроенная {
  const char *name;
  ВидВстроенной kind;
  int args;
  int variant;
};

static const Встроенная встроенные[] = {
#define BUILTIN(name, kind, args, variant) {name, kind, args, variant},
#define LIBRARY(name, signature)
#include "parse/builtins.def"
#undef BUILTIN
#undef LIBRARY
};

struct Библиотечная {
  const char *name;
  const char *signature;
};

static const Библиотечная библиотечные[] = {
#define BUILTIN(name, kind, args, variant)
#define LIBRARY(name, signature) {name, signature},
#include "parse/builtins.def"
#undef BUILTIN
#undef LIBRARY
};

// The name token of the builtin being lowered: every node made here carries
// it, so diagnostics and line information point at the call.
static Token *лек;

// ---------------------------------------------------------------------------
// Node shorthands

static Node *число(int64_t v, Type *ty) {
  Node *node = создать_число(v, лек);
  node->type = ty;
  return node;
}

static Node *пер(Symbol *var) {
  return создать_узел_перем(var, лек);
}
static Node *бин(NodeKind kind, Node *a, Node *b) {
  return создать_бин_узел(kind, a, b, лек);
}
static Node *ун(NodeKind kind, Node *a) {
  return создать_ун_узел(kind, a, лек);
}
static Node *присв(Symbol *var, Node *e) {
  return бин(NODE_ASSIGN, пер(var), e);
}
static Node *запят(Node *a, Node *b) {
  return бин(NODE_COMMA, a, b);
}
static Node *в_пустоту(Node *e) {
  return new_cast(e, ty_void);
}

static Node *выбор(Node *cond, Node *then, Node *els) {
  Node *node = создать_узел(NODE_COND, лек);
  node->condition = cond;
  node->then_branch = then;
  node->else_branch = els;
  return node;
}

// Hidden locals hold operands that the lowered code reads more than once.
static Symbol *скрытая(Type *ty) {
  if (!акт_функция) error_tok(лек, "встроенная функция допустима только внутри функции");
  return создать_лок_перем((char *)"", ty);
}

// A statement expression of one machine operation, for what has no C
// expression: its value, if any, is the operation's.
static Node *машинное(MachineOp op, Type *ty) {
  Node *line = создать_узел(NODE_MACHINE, лек);
  line->int_value = op;
  Node *node = создать_узел(NODE_STMT_EXPR, лек);
  node->body = line;
  node->type = ty;
  return node;
}

static Type *беззнаковый_шириной(int bytes) {
  switch (bytes) {
  case 1:
    return ty_uchar;
  case 2:
    return ty_ushort;
  case 4:
    return ty_uint;
  default:
    return ty_ulong;
  }
}

static Type *дробный_шириной(int bytes) {
  return bytes == 4 ? ty_float : bytes == 8 ? ty_double : ty_ldouble;
}

static uint64_t маска(int bytes) {
  return bytes >= 8 ? ~(uint64_t)0 : ((uint64_t)1 << (8 * bytes)) - 1;
}

// ---------------------------------------------------------------------------
// Arguments

static const int МАКС_АРГУМЕНТОВ = 8;

static int аргументы(Token **rest, Token *tok, Node **args) {
  tok = skip(tok, "(");
  int n = 0;
  while (!equal(tok, ")")) {
    if (n) tok = skip(tok, ",");
    if (n == МАКС_АРГУМЕНТОВ) error_tok(tok, "слишком много аргументов");
    args[n] = присваивание(&tok, tok);
    add_type(args[n]);
    n++;
  }
  *rest = tok->next;
  return n;
}

static Node *целое(Node *arg) {
  if (!is_integer(arg->type)) error_tok(arg->token, "ожидалось целое значение");
  return arg;
}

// A memory order or another operand whose value the lowering does not use
// is still evaluated, before the operation, unless it is a plain number.
static Node *после(Node *ignored, Node *e) {
  if (ignored->kind == NODE_NUM) return e;
  return запят(в_пустоту(ignored), e);
}

// ---------------------------------------------------------------------------
// Bit counting: the value is widened to unsigned long in a hidden local and
// counted in parallel, each step adding neighbouring fields of twice the
// width. A zero argument gives the width for clz and ctz, as lzcnt does.

static Node *подсчёт_битов(Symbol *t) {
  Node *s1 = присв(t, бин(NODE_SUB, пер(t),
                          бин(NODE_BITAND, бин(NODE_SHR, пер(t), число(1, ty_int)),
                              число(0x5555555555555555, ty_ulong))));
  Node *s2 = присв(t, бин(NODE_ADD, бин(NODE_BITAND, пер(t), число(0x3333333333333333, ty_ulong)),
                          бин(NODE_BITAND, бин(NODE_SHR, пер(t), число(2, ty_int)),
                              число(0x3333333333333333, ty_ulong))));
  Node *s3 =
      присв(t, бин(NODE_BITAND, бин(NODE_ADD, пер(t), бин(NODE_SHR, пер(t), число(4, ty_int))),
                   число(0x0f0f0f0f0f0f0f0f, ty_ulong)));
  Node *sum = new_cast(
      бин(NODE_SHR, бин(NODE_MUL, пер(t), число(0x0101010101010101, ty_ulong)), число(56, ty_int)),
      ty_int);
  return запят(s1, запят(s2, запят(s3, sum)));
}

// t = (t & -t) - 1: the bits below the lowest set one.
static Node *ниже_младшего(Symbol *t) {
  Node *neg = бин(NODE_SUB, число(0, ty_ulong), пер(t));
  return присв(t, бин(NODE_SUB, бин(NODE_BITAND, пер(t), neg), число(1, ty_ulong)));
}

static int64_t биты_константы(ВидВстроенной kind, uint64_t v, int bytes) {
  int w = 8 * bytes;
  switch (kind) {
  case ВСТР_POPCOUNT:
    return __builtin_popcountll(v);
  case ВСТР_PARITY:
    return __builtin_popcountll(v) & 1;
  case ВСТР_CLZ:
    return v ? __builtin_clzll(v) - (64 - w) : w;
  case ВСТР_CTZ:
    return v ? __builtin_ctzll(v) : w;
  default:
    return v ? __builtin_ctzll(v) + 1 : 0;
  }
}

static Node *биты(ВидВстроенной kind, Node *arg, int bytes) {
  Node *v = new_cast(new_cast(целое(arg), беззнаковый_шириной(bytes)), ty_ulong);
  if (это_конст_выр(v)) return число(биты_константы(kind, (uint64_t)вычислить(v), bytes), ty_int);

  Symbol *t = скрытая(ty_ulong);
  Node *init = присв(t, v);
  switch (kind) {
  case ВСТР_POPCOUNT:
    return запят(init, подсчёт_битов(t));
  case ВСТР_PARITY:
    return запят(init, бин(NODE_BITAND, подсчёт_битов(t), число(1, ty_int)));
  case ВСТР_CLZ:
    // Smeared right, the highest set bit fills everything below it.
    for (int s = 1; s < 64; s *= 2)
      init =
          запят(init, присв(t, бин(NODE_BITOR, пер(t), бин(NODE_SHR, пер(t), число(s, ty_int)))));
    return запят(init, бин(NODE_SUB, число(8 * bytes, ty_int), подсчёт_битов(t)));
  case ВСТР_CTZ:
    init = запят(init, ниже_младшего(t));
    init = запят(init, присв(t, бин(NODE_BITAND, пер(t), число((int64_t)маска(bytes), ty_ulong))));
    return запят(init, подсчёт_битов(t));
  default: {
    Node *count = запят(ниже_младшего(t), бин(NODE_ADD, подсчёт_битов(t), число(1, ty_int)));
    return запят(init, выбор(бин(NODE_EQ, пер(t), число(0, ty_ulong)), число(0, ty_int), count));
  }
  }
}

static Node *обмен_байтов(Node *arg, int bytes) {
  Type *ty = беззнаковый_шириной(bytes);
  Node *v = new_cast(new_cast(целое(arg), ty), ty_ulong);
  if (это_конст_выр(v)) {
    uint64_t x = (uint64_t)вычислить(v), r = 0;
    for (int i = 0; i < bytes; i++)
      r |= ((x >> (8 * i)) & 0xff) << (8 * (bytes - 1 - i));
    return число((int64_t)r, ty);
  }
  Symbol *t = скрытая(ty_ulong);
  Node *result = nullptr;
  for (int i = 0; i < bytes; i++) {
    Node *byte =
        бин(NODE_BITAND, бин(NODE_SHR, пер(t), число(8 * i, ty_int)), число(0xff, ty_ulong));
    byte = бин(NODE_SHL, byte, число(8 * (bytes - 1 - i), ty_int));
    result = result ? бин(NODE_BITOR, result, byte) : byte;
  }
  return запят(присв(t, v), new_cast(result, ty));
}

static Node *модуль(Node *arg, int bytes) {
  Type *ty = bytes == 4 ? ty_int : ty_long;
  Node *v = new_cast(целое(arg), ty);
  if (это_конст_выр(v)) {
    int64_t x = вычислить(v);
    // The most negative value is its own absolute value, as in the machine.
    uint64_t r = x < 0 ? 0 - (uint64_t)x : (uint64_t)x;
    return число(bytes == 4 ? (int64_t)(int32_t)(uint32_t)r : (int64_t)r, ty);
  }
  Symbol *t = скрытая(ty);
  Node *neg = бин(NODE_LT, пер(t), число(0, ty));
  return запят(присв(t, v), выбор(neg, бин(NODE_SUB, число(0, ty), пер(t)), пер(t)));
}

// ---------------------------------------------------------------------------
// Floating classification. The argument keeps its own floating type (an
// integer becomes a double) unless the builtin names one.

static Node *дробный_аргумент(Node *arg, int bytes) {
  if (!is_numeric(arg->type)) error_tok(arg->token, "ожидалось значение с плавающей точкой");
  if (bytes) return new_cast(arg, дробный_шириной(bytes));
  return is_flonum(arg->type) ? arg : new_cast(arg, ty_double);
}

// The byte of t's object that holds the sign bit (its bit 7); the x87
// format keeps it in byte 9 of the 16.
static Node *байт_знака(Symbol *t) {
  int at = t->type->kind == TYPE_LDOUBLE ? 9 : t->type->size - 1;
  Node *p = new_cast(ун(NODE_ADDR, пер(t)), pointer_to(ty_uchar));
  return ун(NODE_DEREF, бин(NODE_ADD, p, число(at, ty_long)));
}

static Node *классификация(ВидВстроенной kind, Node *arg, int bytes) {
  Node *v = дробный_аргумент(arg, bytes);
  Symbol *t = скрытая(v->type);
  Node *init = присв(t, v);
  Node *nan = бин(NODE_NE, пер(t), пер(t));
  Node *finite = бин(NODE_EQ, бин(NODE_SUB, пер(t), пер(t)), число(0, ty_int));
  Node *sign = бин(NODE_NE, бин(NODE_BITAND, байт_знака(t), число(0x80, ty_int)), число(0, ty_int));
  // Infinite: equal to itself (not a NaN), yet t - t is not zero.
  Node *inf = бин(NODE_LOGAND, бин(NODE_EQ, пер(t), пер(t)),
                  бин(NODE_NE, бин(NODE_SUB, пер(t), пер(t)), число(0, ty_int)));
  switch (kind) {
  case ВСТР_ISNAN:
    return запят(init, nan);
  case ВСТР_ISFINITE:
    return запят(init, finite);
  case ВСТР_ISINF:
    return запят(init, inf);
  case ВСТР_ISINF_SIGN:
    return запят(init,
                 выбор(inf, выбор(sign, число(-1, ty_int), число(1, ty_int)), число(0, ty_int)));
  case ВСТР_SIGNBIT:
    return запят(init, sign);
  default: {
    // fabs clears the sign bit in place, so -0.0 and NaNs come out right.
    Node *clear =
        бин(NODE_ASSIGN, байт_знака(t), бин(NODE_BITAND, байт_знака(t), число(0x7f, ty_int)));
    return запят(init, запят(clear, пер(t)));
  }
  }
}

// The comparison macros of <math.h>: false, not an error, when an operand
// is a NaN. Each operand is read once.
static Node *сравнение_дробных(Node **args, int variant) {
  Node *x = дробный_аргумент(args[0], 0), *y = дробный_аргумент(args[1], 0);
  Symbol *a = скрытая(x->type), *b = скрытая(y->type);
  Node *init = запят(присв(a, x), присв(b, y));
  Node *cmp;
  switch (variant) {
  case СРАВН_GREATER:
    cmp = бин(NODE_LT, пер(b), пер(a));
    break;
  case СРАВН_GREATER_EQUAL:
    cmp = бин(NODE_LE, пер(b), пер(a));
    break;
  case СРАВН_LESS:
    cmp = бин(NODE_LT, пер(a), пер(b));
    break;
  case СРАВН_LESS_EQUAL:
    cmp = бин(NODE_LE, пер(a), пер(b));
    break;
  case СРАВН_LESS_GREATER:
    cmp = бин(NODE_LOGOR, бин(NODE_LT, пер(a), пер(b)), бин(NODE_LT, пер(b), пер(a)));
    break;
  default:
    cmp = бин(NODE_LOGOR, бин(NODE_NE, пер(a), пер(a)), бин(NODE_NE, пер(b), пер(b)));
    break;
  }
  return запят(init, cmp);
}

static Node *дробная_константа(long double value, int bytes) {
  Node *node = создать_узел(NODE_NUM, лек);
  node->float_value = value;
  node->type = дробный_шириной(bytes);
  return node;
}

// The smallest normal value of a floating type.
static Node *наименьшее_нормальное(Type *ty) {
  long double min = ty->kind == TYPE_FLOAT ? FLT_MIN : ty->kind == TYPE_DOUBLE ? DBL_MIN : LDBL_MIN;
  return дробная_константа(min, ty->kind == TYPE_FLOAT ? 4 : ty->kind == TYPE_DOUBLE ? 8 : 16);
}

// __builtin_fpclassify(nan, infinite, normal, subnormal, zero, x) yields the
// argument that names x's class; __builtin_isnormal(x) tests for normal.
static Node *класс_дробного(Node **args, bool only_normal) {
  Node *v = дробный_аргумент(args[only_normal ? 0 : 5], 0);
  Symbol *t = скрытая(v->type);
  Node *init = присв(t, v);
  Node *min = наименьшее_нормальное(v->type);
  Node *normal = бин(NODE_LOGOR, бин(NODE_LE, min, пер(t)),
                     бин(NODE_LE, пер(t), ун(NODE_NEG, наименьшее_нормальное(v->type))));
  Node *finite = бин(NODE_EQ, бин(NODE_SUB, пер(t), пер(t)), число(0, ty_int));
  if (only_normal) return запят(init, бин(NODE_LOGAND, finite, normal));
  for (int i = 0; i < 5; i++)
    args[i] = new_cast(целое(args[i]), ty_int);
  Node *nan = бин(NODE_NE, пер(t), пер(t));
  Node *zero = бин(NODE_EQ, пер(t), число(0, ty_int));
  Node *finite_class = выбор(normal, args[2], выбор(zero, args[4], args[3]));
  return запят(init, выбор(nan, args[0], выбор(finite, finite_class, args[1])));
}

// gcc's type classes (its typeclass.h): integer 1, pointer 5, real 8,
// complex 9, record 12, union 13. Arrays and functions decay to pointers.
static Node *класс_типа(Node *arg) {
  Type *ty = arg->type;
  int cls = 0;
  if (is_integer(ty))
    cls = 1;
  else if (ty->kind == TYPE_PTR || ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA ||
           ty->kind == TYPE_FUNC)
    cls = 5;
  else if (is_flonum(ty))
    cls = 8;
  else if (is_complex(ty))
    cls = 9;
  else if (ty->kind == TYPE_STRUCT)
    cls = 12;
  else if (ty->kind == TYPE_UNION)
    cls = 13;
  return число(cls, ty_int);
}

// __builtin_object_size(p, type) without evaluating p. What gcc knows at
// -O0: the whole size of an object named directly (an array or &x), else
// "unknown": (size_t)-1 for the types 0 and 1, 0 for 2 and 3.
static Node *размер_объекта(Node **args) {
  if (args[0]->type->kind != TYPE_PTR && args[0]->type->kind != TYPE_ARRAY)
    error_tok(args[0]->token, "ожидался указатель");
  свернуть_смещения(args[1]);
  if (!это_конст_выр(args[1]) || вычислить(args[1]) < 0 || вычислить(args[1]) > 3)
    error_tok(args[1]->token, "второй аргумент должен быть константой от 0 до 3");
  int64_t type = вычислить(args[1]);
  Node *p = args[0];
  Symbol *var = p->kind == NODE_VAR && p->type->kind == TYPE_ARRAY  ? p->var
                : p->kind == NODE_ADDR && p->left->kind == NODE_VAR ? p->left->var
                                                                    : nullptr;
  if (var && var->type->size > 0) return число(var->type->size, ty_ulong);
  return число(type < 2 ? -1 : 0, ty_ulong);
}

// __builtin_cpu_supports("feature") reads libgcc's __cpu_model, as gcc does:
// the word of feature bits after vendor, type and subtype, masked by the
// feature's bit (the features gcc keeps in that first word, in its order).
static Node *возможность_процессора(Token **rest, Token *tok) {
  static const char *const features[] = {
      "cmov",
      "mmx",
      "popcnt",
      "sse",
      "sse2",
      "sse3",
      "ssse3",
      "sse4.1",
      "sse4.2",
      "avx",
      "avx2",
      "sse4a",
      "fma4",
      "xop",
      "fma",
      "avx512f",
      "bmi",
      "bmi2",
      "aes",
      "pclmul",
      "avx512vl",
      "avx512bw",
      "avx512dq",
      "avx512cd",
      "avx512er",
      "avx512pf",
      "avx512vbmi",
      "avx512ifma",
      "avx5124vnniw",
      "avx5124fmaps",
      "avx512vpopcntdq",
      "avx512vbmi2",
  };
  tok = skip(tok->next, "(");
  if (tok->kind != TOKEN_STR) error_tok(tok, "ожидался строковый литерал");
  int bit = -1;
  for (int i = 0; i < 32; i++)
    if (!strcmp(literal_of(tok)->string_value, features[i])) bit = i;
  if (bit < 0)
    error_tok(tok, "неизвестная возможность процессора '%s'", literal_of(tok)->string_value);
  *rest = skip(tok->next, ")");
  static Symbol *model;
  if (!model) {
    model = новая_запись<Symbol>();
    model->name = (char *)"__cpu_model";
    model->type = array_of(ty_uint, 4);
  }
  Node *base = new_cast(ун(NODE_ADDR, пер(model)), pointer_to(ty_uchar));
  Node *word =
      ун(NODE_DEREF, new_cast(бин(NODE_ADD, base, число(12, ty_long)), pointer_to(ty_uint)));
  return new_cast(бин(NODE_BITAND, word, число((int64_t)(1u << bit), ty_uint)), ty_int);
}

// __builtin_alloca_with_align(size, align), the alignment in bits: a constant
// power of two of at least 8. alloca gives 16 bytes; a larger alignment is
// had by asking for align - 1 bytes more and rounding the address up.
static Node *alloca_выровненная(Node **args) {
  свернуть_смещения(args[1]);
  int64_t bits = это_конст_выр(args[1]) ? вычислить(args[1]) : 0;
  if (bits < 8 || (bits & (bits - 1)))
    error_tok(args[1]->token, "выравнивание должно быть степенью двойки не меньше 8 (в битах)");
  if (!акт_функция) error_tok(лек, "встроенная функция допустима только внутри функции");
  встречен_alloca = true;
  int64_t a = bits / 8;
  Node *size = new_cast(целое(args[0]), ty_ulong);
  if (a <= target.biggest_align) return создать_узел_alloca(size);
  Node *addr = new_cast(создать_узел_alloca(бин(NODE_ADD, size, число(a - 1, ty_ulong))), ty_ulong);
  Node *up = бин(NODE_BITAND, бин(NODE_ADD, addr, число(a - 1, ty_ulong)), число(-a, ty_ulong));
  return new_cast(up, pointer_to(ty_void));
}

// ---------------------------------------------------------------------------
// Overflow-checking arithmetic. Each operand is read as a 64-bit pattern in
// an unsigned local; with the sign known from its type, the exact result is
// hi * 2^64 + lo with hi in {-1, 0, 1} (sums and differences) or a sign and
// a magnitude (products), which is then checked against the result type.
// The stored value is always the low bits of the exact result.

// The words the check computes in: 64 bits, or 128 when an operand or the
// result is a 128-bit integer (the same scheme, one size up).
struct СловоПереполнения {
  Type *u, *s;
};

static bool широкое_слово(СловоПереполнения w) {
  return w.u->size == 16;
}

// A constant of the word, zero-extended from 64 bits.
static Node *слово(uint64_t v, СловоПереполнения w) {
  if (!широкое_слово(w)) return число((int64_t)v, ty_ulong);
  return new_cast(число((int64_t)v, ty_ulong), w.u);
}

static Node *отрицательное(Type *ty, Symbol *u, СловоПереполнения w) {
  if (ty->is_unsigned) return число(0, ty_int);
  return бин(NODE_LT, new_cast(пер(u), w.s), число(0, w.s));
}

// The largest value of the result type, and its lowest as a word pattern
// (one past the largest, negated).
static Node *наибольшее(Type *ty, СловоПереполнения w) {
  if (ty->size == 16)
    return ty->is_unsigned ? число(-1, w.u) : бин(NODE_SHR, число(-1, w.u), число(1, ty_int));
  uint64_t max = маска(ty->size);
  if (!ty->is_unsigned) max >>= 1;
  return слово(max, w);
}

static Node *наименьшее_со_знаком(Type *ty, СловоПереполнения w) {
  if (ty->size == 16) return бин(NODE_SHL, число(1, w.u), число(127, ty_int));
  return число((int64_t) ~(маска(ty->size) >> 1), w.u);
}

static Node *вмещается_hi_lo(Symbol *hi, Symbol *lo, Type *ty, СловоПереполнения w) {
  Node *fits_up = бин(NODE_LOGAND, бин(NODE_EQ, пер(hi), число(0, w.s)),
                      бин(NODE_LE, пер(lo), наибольшее(ty, w)));
  if (ty->is_unsigned) return fits_up;
  Node *fits_down = бин(NODE_LOGAND, бин(NODE_EQ, пер(hi), число(-1, w.s)),
                        бин(NODE_LE, наименьшее_со_знаком(ty, w), пер(lo)));
  return бин(NODE_LOGOR, fits_up, fits_down);
}

static Node *переполнение(Node **args, int op) {
  Node *a = целое(args[0]), *b = целое(args[1]), *r = args[2];
  if (r->type->kind != TYPE_PTR || !is_integer(r->type->base) || r->type->base->kind == TYPE_BOOL)
    error_tok(r->token, "ожидался указатель на целое");
  Type *ty = r->type->base;
  СловоПереполнения w = {ty_ulong, ty_long};
  if (is_int128(a->type) || is_int128(b->type) || is_int128(ty)) w = {ty_uint128, ty_int128};
  Symbol *ua = скрытая(w.u), *ub = скрытая(w.u), *lo = скрытая(w.u);
  Node *init = запят(присв(ua, new_cast(a, w.u)), присв(ub, new_cast(b, w.u)));
  Node *fits;
  if (op != NODE_MUL) {
    Symbol *hi = скрытая(w.s);
    init = запят(init, присв(lo, бин((NodeKind)op, пер(ua), пер(ub))));
    // The carry out of the sum, or the borrow of the difference.
    Node *carry = op == NODE_ADD ? бин(NODE_LT, пер(lo), пер(ua)) : бин(NODE_LT, пер(ua), пер(ub));
    Node *h;
    if (op == NODE_ADD)
      h = бин(NODE_SUB, бин(NODE_SUB, new_cast(carry, w.s), отрицательное(a->type, ua, w)),
              отрицательное(b->type, ub, w));
    else
      h = бин(NODE_SUB,
              бин(NODE_SUB, new_cast(отрицательное(b->type, ub, w), w.s),
                  отрицательное(a->type, ua, w)),
              carry);
    init = запят(init, присв(hi, h));
    fits = вмещается_hi_lo(hi, lo, ty, w);
  } else {
    Symbol *ma = скрытая(w.u), *mb = скрытая(w.u), *mag = скрытая(w.u);
    init = запят(init, присв(lo, бин(NODE_MUL, пер(ua), пер(ub))));
    init = запят(init, присв(ma, выбор(отрицательное(a->type, ua, w),
                                       бин(NODE_SUB, число(0, w.u), пер(ua)), пер(ua))));
    init = запят(init, присв(mb, выбор(отрицательное(b->type, ub, w),
                                       бин(NODE_SUB, число(0, w.u), пер(ub)), пер(ub))));
    init = запят(init, присв(mag, бин(NODE_MUL, пер(ma), пер(mb))));
    Node *negative = бин(NODE_BITXOR, отрицательное(a->type, ua, w), отрицательное(b->type, ub, w));
    // The magnitude needs more than a word exactly when ma > max / mb.
    Node *big = бин(NODE_LOGAND, бин(NODE_NE, пер(mb), число(0, w.u)),
                    бин(NODE_LT, бин(NODE_DIV, число(-1, w.u), пер(mb)), пер(ma)));
    // A negative product fits an unsigned type only as zero, a signed one
    // down to -(max + 1).
    Node *neg_limit;
    if (ty->is_unsigned)
      neg_limit = число(0, w.u);
    else if (ty->size == 16)
      neg_limit = наименьшее_со_знаком(ty, w);
    else
      neg_limit = слово((маска(ty->size) >> 1) + 1, w);
    Node *in_range = выбор(negative, бин(NODE_LE, пер(mag), neg_limit),
                           бин(NODE_LE, пер(mag), наибольшее(ty, w)));
    fits = бин(NODE_LOGAND, ун(NODE_NOT, big), in_range);
  }
  // A _BitInt result fits when it fits the integer that holds it and
  // survives the cut to its width.
  if (ty->bit_width) {
    Type *знаковые[] = {ty_schar, ty_short, ty_int, ty_long, ty_int128};
    Type *беззнаковые[] = {ty_uchar, ty_ushort, ty_uint, ty_ulong, ty_uint128};
    int i = __builtin_ctz((unsigned)ty->size);
    Type *c = ty->is_unsigned ? беззнаковые[i] : знаковые[i];
    Node *cut = new_cast(new_cast(пер(lo), ty), c);
    fits = бин(NODE_LOGAND, fits, бин(NODE_EQ, cut, new_cast(пер(lo), c)));
  }
  Node *store = бин(NODE_ASSIGN, ун(NODE_DEREF, r), new_cast(пер(lo), ty));
  return запят(init, запят(store, new_cast(ун(NODE_NOT, fits), ty_bool)));
}

// ---------------------------------------------------------------------------
// Atomics. Every memory order is treated as sequentially consistent: on
// x86-64 a plain load already is, and stores go through xchg, which is a
// full barrier.

static Type *объект_атомарной(Node *p) {
  if (p->type->kind != TYPE_PTR || !p->type->base) error_tok(p->token, "ожидался указатель");
  return p->type->base;
}

// The object of an `_n` builtin: a scalar that one instruction can move.
static Type *скаляр_атомарной(Node *p, bool с_арифметикой) {
  Type *ty = объект_атомарной(p);
  bool ok = is_integer(ty) || ty->kind == TYPE_PTR ||
            (!с_арифметикой && (ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE));
  if (!ok || ty->size > 8) error_tok(p->token, "недопустимый тип атомарного объекта");
  return ty;
}

// The generic forms move any object of 1, 2, 4 or 8 bytes as an integer of
// that size.
static Type *целое_объекта(Node *p) {
  int size = объект_атомарной(p)->size;
  if (size != 1 && size != 2 && size != 4 && size != 8)
    error_tok(p->token, "неподдерживаемый размер атомарного объекта");
  return беззнаковый_шириной(size);
}

static Node *как_указатель(Node *p, Type *ty) {
  return new_cast(p, pointer_to(ty));
}

static Node *узел_cas(Node *addr, Node *expected, Node *desired) {
  Node *node = создать_узел(NODE_CAS, лек);
  node->cas_address = addr;
  node->cas_expected = expected;
  node->cas_desired = desired;
  return node;
}

static Node *выр_опер(Node *e) {
  return ун(NODE_EXPR_STMT, e);
}

// old = *addr; do new = old op val; while (!CAS(addr, &old, new)): a failed
// exchange leaves the current value in old, so each round starts afresh.
// Pointers are added to as integers, unscaled, as GCC does.
static Node *операция_атомарно(Node *p, Node *v, int op, bool новое) {
  Type *ty = скаляр_атомарной(p, true);
  if (!is_integer(v->type)) error_tok(v->token, "ожидалось целое значение");
  Type *work = ty->kind == TYPE_PTR ? ty_ulong : ty;
  Symbol *addr = скрытая(pointer_to(work));
  Symbol *val = скрытая(work);
  Symbol *old = скрытая(work);
  Symbol *нов = скрытая(work);

  Node head = {};
  Node *cur = &head;
  cur = cur->next = выр_опер(присв(addr, как_указатель(p, work)));
  cur = cur->next = выр_опер(присв(val, v));
  cur = cur->next = выр_опер(присв(old, ун(NODE_DEREF, пер(addr))));

  Node *value = op == ОП_NAND ? ун(NODE_BITNOT, бин(NODE_BITAND, пер(old), пер(val)))
                              : бин((NodeKind)op, пер(old), пер(val));
  Node *loop = создать_узел(NODE_DO, лек);
  loop->break_label = создать_уник_метку();
  loop->continue_label = создать_уник_метку();
  loop->then_branch = создать_узел(NODE_BLOCK, лек);
  loop->then_branch->body = выр_опер(присв(нов, value));
  loop->condition = ун(NODE_NOT, узел_cas(пер(addr), ун(NODE_ADDR, пер(old)), пер(нов)));
  cur = cur->next = loop;

  Node *result = пер(новое ? нов : old);
  cur = cur->next = выр_опер(work == ty ? result : new_cast(result, ty));
  Node *node = создать_узел(NODE_STMT_EXPR, лек);
  node->body = head.next;
  return node;
}

// libatomic's generic compare-and-swap, declared the first time it is
// needed: bool __atomic_compare_exchange(size_t, void *obj, void *expected,
// void *desired, int success_order, int failure_order).
static Symbol *библиотечный_cas(void) {
  static Symbol *fn;
  if (fn) return fn;
  Type *vp = pointer_to(ty_void);
  Type *params[] = {ty_ulong, vp, vp, vp, ty_int, ty_int};
  Type head = {};
  Type *cur = &head;
  for (Type *p : params)
    cur = cur->next = copy_type(p);
  Type *ty = func_type(ty_bool);
  ty->params = head.next;
  fn = создать_глоб_перем((char *)"__atomic_compare_exchange", ty);
  fn->is_function = true;
  fn->is_definition = false;
  fn->is_static = false;
  return fn;
}

// A struct or union of other than 1, 2, 4 or 8 bytes, or a long double, is
// compared and swapped as a whole by libatomic, as gcc does:
// `(tmp = desired, __atomic_compare_exchange(sizeof *obj, obj, expected, &tmp, 5, 5))`.
Node *cas_объекта(Node *cas) {
  add_type(cas->cas_address);
  add_type(cas->cas_expected);
  add_type(cas->cas_desired);
  Type *ty = cas->cas_address->type->base;
  if (!ty || (ty->kind != TYPE_STRUCT && ty->kind != TYPE_UNION && ty->kind != TYPE_LDOUBLE))
    return cas;
  if (ty->size == 1 || ty->size == 2 || ty->size == 4 || ty->size == 8) return cas;
  Token *saved = лек;
  лек = cas->token;
  Symbol *fn = библиотечный_cas();
  Symbol *tmp = скрытая(ty);
  Type *vp = pointer_to(ty_void);
  Node *args[] = {new_cast(создать_длин_число(ty->size, лек), ty_ulong),
                  new_cast(cas->cas_address, vp),
                  new_cast(cas->cas_expected, vp),
                  new_cast(ун(NODE_ADDR, пер(tmp)), vp),
                  создать_число(5, лек),
                  создать_число(5, лек)};
  Node head = {};
  Node *cur = &head;
  for (Node *a : args) {
    add_type(a);
    cur = cur->next = a;
  }
  Node *call = ун(NODE_FUNCALL, пер(fn));
  add_type(call->left);
  call->callee_type = fn->type;
  call->type = ty_bool;
  call->args = head.next;
  Node *node = запят(присв(tmp, cas->cas_desired), call);
  add_type(node);
  лек = saved;
  return node;
}

static Node *обмен(Node *p, Node *v) {
  return бин(NODE_EXCH, p, v);
}

// `__sync_val_compare_and_swap` yields the value before the operation: the
// expected copy holds it either way, as CAS writes the current value back.
static Node *сравнить_и_обменять(Node **args, bool значение) {
  Type *ty = скаляр_атомарной(args[0], false);
  Symbol *expected = скрытая(ty);
  Node *cas = узел_cas(args[0], ун(NODE_ADDR, пер(expected)), new_cast(args[2], ty));
  Node *init = присв(expected, new_cast(args[1], ty));
  return запят(init, значение ? запят(cas, пер(expected)) : cas);
}

static Node *атомарная(ВидВстроенной kind, Node **args, int n, int op) {
  Node *p = args[0];
  switch (kind) {
  case ВСТР_ATOMIC_LOAD_N:
    скаляр_атомарной(p, false);
    return после(args[1], ун(NODE_DEREF, p));
  case ВСТР_ATOMIC_STORE_N: {
    Type *ty = скаляр_атомарной(p, false);
    return после(args[2], в_пустоту(обмен(p, new_cast(args[1], ty))));
  }
  case ВСТР_ATOMIC_EXCHANGE_N: {
    Type *ty = скаляр_атомарной(p, false);
    return после(args[2], обмен(p, new_cast(args[1], ty)));
  }
  case ВСТР_ATOMIC_CAS_N: {
    Type *ty = скаляр_атомарной(p, false);
    Node *cas = узел_cas(p, как_указатель(args[1], ty), new_cast(args[2], ty));
    return после(args[3], после(args[4], после(args[5], cas)));
  }
  case ВСТР_ATOMIC_LOAD: {
    Type *it = целое_объекта(p);
    Node *load = ун(NODE_DEREF, как_указатель(p, it));
    Node *store = бин(NODE_ASSIGN, ун(NODE_DEREF, как_указатель(args[1], it)), load);
    return после(args[2], в_пустоту(store));
  }
  case ВСТР_ATOMIC_STORE: {
    Type *it = целое_объекта(p);
    Node *value = ун(NODE_DEREF, как_указатель(args[1], it));
    return после(args[2], в_пустоту(обмен(как_указатель(p, it), value)));
  }
  case ВСТР_ATOMIC_EXCHANGE: {
    Type *it = целое_объекта(p);
    Node *value = ун(NODE_DEREF, как_указатель(args[1], it));
    Node *old = обмен(как_указатель(p, it), value);
    Node *store = бин(NODE_ASSIGN, ун(NODE_DEREF, как_указатель(args[2], it)), old);
    return после(args[3], в_пустоту(store));
  }
  case ВСТР_ATOMIC_CAS: {
    Type *it = целое_объекта(p);
    Node *desired = ун(NODE_DEREF, как_указатель(args[2], it));
    Node *cas = узел_cas(как_указатель(p, it), как_указатель(args[1], it), desired);
    return после(args[3], после(args[4], после(args[5], cas)));
  }
  case ВСТР_FETCH_OP:
  case ВСТР_OP_FETCH: {
    if (n < 2) error_tok(лек, "слишком мало аргументов");
    Node *node = операция_атомарно(p, args[1], op, kind == ВСТР_OP_FETCH);
    return n > 2 ? после(args[2], node) : node;
  }
  case ВСТР_TEST_AND_SET: {
    Node *old = обмен(как_указатель(p, ty_uchar), число(1, ty_uchar));
    return после(args[1], new_cast(old, ty_bool));
  }
  case ВСТР_CLEAR:
    return после(args[1], в_пустоту(обмен(как_указатель(p, ty_uchar), число(0, ty_uchar))));
  case ВСТР_SYNC_VAL_CAS:
  case ВСТР_SYNC_BOOL_CAS:
    if (n < 3) error_tok(лек, "слишком мало аргументов");
    return сравнить_и_обменять(args, kind == ВСТР_SYNC_VAL_CAS);
  case ВСТР_SYNC_LOCK_TAS: {
    if (n < 2) error_tok(лек, "слишком мало аргументов");
    Type *ty = скаляр_атомарной(p, false);
    return обмен(p, new_cast(args[1], ty));
  }
  default: {
    if (n < 1) error_tok(лек, "слишком мало аргументов");
    Type *ty = скаляр_атомарной(p, false);
    return в_пустоту(обмен(p, new_cast(число(0, ty_int), ty)));
  }
  }
}

// ---------------------------------------------------------------------------
// __builtin_offsetof(type, member-designator): the address of the member in
// an object at address 0, folded to a number when the indexes are constant.

static Node *смещение_члена(Token **rest, Token *tok) {
  tok = skip(tok->next, "(");
  Type *ty = имя_типа(&tok, tok);
  tok = skip(tok, ",");
  Node *node = ун(NODE_DEREF, new_cast(число(0, ty_long), pointer_to(ty)));
  if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался идентификатор");
  node = создать_доступ_к_члену(node, tok);
  tok = tok->next;
  for (;;) {
    if (equal(tok, ".")) {
      node = создать_доступ_к_члену(node, tok->next);
      tok = tok->next->next;
    } else if (equal(tok, "[")) {
      Token *op = tok;
      Node *index = выражение(&tok, tok->next);
      tok = skip(tok, "]");
      node = создать_ун_узел(NODE_DEREF, нов_слож(node, index, op), op);
    } else {
      break;
    }
  }
  *rest = skip(tok, ")");
  if (node->kind == NODE_MEMBER && node->member->is_bitfield)
    error_tok(лек, "невозможно взять адрес битового поля");
  node = new_cast(ун(NODE_ADDR, node), ty_ulong);
  свернуть_смещения(node);
  return node;
}

// ---------------------------------------------------------------------------
// Library builtins: a call of the C function of the same name, through the
// program's own declaration when one is visible, else through a prototype
// of our own that no scope sees.

static Type *тип_буквы(char c) {
  switch (c) {
  case 'v':
    return ty_void;
  case 'i':
    return ty_int;
  case 'l':
    return ty_long;
  case 'z':
    return ty_ulong;
  case 'p':
    return pointer_to(ty_void);
  case 's':
    return pointer_to(ty_char);
  case 'd':
    return ty_double;
  case 'f':
    return ty_float;
  default:
    return ty_ldouble;
  }
}

static Type *тип_по_сигнатуре(const char *signature) {
  Type *fn = func_type(тип_буквы(signature[0]));
  Type head = {};
  Type *cur = &head;
  for (const char *p = signature + 1; *p; p++) {
    if (*p == '.') {
      fn->is_variadic = true;
      break;
    }
    cur = cur->next = copy_type(тип_буквы(*p));
  }
  cur->next = nullptr;
  fn->params = head.next;
  return fn;
}

static Symbol *видимая_функция(const char *name) {
  for (Scope *sc = тек_обл; sc; sc = sc->outer) {
    ScopeEntry *e = обл_перем(sc, name, (int)strlen(name));
    if (e) return e->symbol && e->symbol->is_function ? e->symbol : nullptr;
  }
  return nullptr;
}

static Node *вызов_библиотеки(Token **rest, Token *tok, const char *name, const char *signature) {
  Symbol *fn = видимая_функция(name);
  if (fn) {
    if (акт_функция)
      массив_строк_добавить(&акт_функция->refs, fn->name);
    else
      fn->is_root = true;
  } else if (signature) {
    static HashMap свои;
    fn = (Symbol *)хеш_получить(&свои, name);
    if (!fn) {
      fn = новая_запись<Symbol>();
      fn->name = (char *)name;
      fn->type = тип_по_сигнатуре(signature);
      fn->is_function = true;
      хеш_вставить(&свои, name, fn);
    }
  } else {
    return nullptr;
  }
  return вызов_фн(rest, skip(tok->next, "("), пер(fn));
}

// ---------------------------------------------------------------------------
// Variable arguments without <stdarg.h>: __builtin_va_list and the
// __builtin_va_* forms, with the layout variadic.cpp fills in.

// Tokens of a text of the compiler's own, placed where `model` is, so that
// line information and diagnostics name the program's own line.
static Token *лексемы_текста(Token *model, const char *text) {
  SourceFile *saved = акт_файл;
  Token *tok = tokenize(new_file(model->file->name, model->file->file_number, (char *)text));
  акт_файл = saved;
  convert_pp_tokens(tok);
  for (Token *t = tok; t; t = t->next) {
    t->file = model->file;
    t->place = model->place;
    t->line_number = model->line_number;
  }
  return tok;
}

static Type *элемент_va_list;

// __builtin_va_list: an array of one cursor element, the System V va_list.
void объявить_va_list(Token *model) {
  Token *tok = лексемы_текста(model, "struct { unsigned int gp_offset; unsigned int fp_offset; "
                                     "void *overflow_area; void *save_area; }");
  Token *rest;
  элемент_va_list = имя_типа(&rest, tok);
  зарег_перем("__builtin_va_list")->typedef_type = array_of(элемент_va_list, 1);
}

// The reader behind __builtin_va_arg, defined in C ahead of a unit that
// uses it. An argument's eightbytes came in general or vector registers by
// the class __builtin_va_arg_class gives (1: first floating, 2: second
// floating, 4: in memory) when enough of both kinds were left for all of
// it, else wholly on the stack; eightbytes from both kinds of register are
// gathered into tmp.
static const char образец_читателя_va_arg[] = R"(
static __inline__ void *__vexa_va_arg(__builtin_va_list ap, int size, int align, int cls, void *tmp) {
  unsigned int words = (unsigned int)(size + 7) / 8;
  unsigned int fp = (cls & 1 ? 1 : 0) + (words > 1 && (cls & 2) ? 1 : 0);
  unsigned int gp = words - fp;
  if (size <= 0) return tmp;
  if (!(cls & 4) && ap->gp_offset + 8 * gp <= %d && ap->fp_offset + 16 * fp <= %d) {
    if (fp == 0) {
      void *r = (char *)ap->save_area + ap->gp_offset;
      ap->gp_offset += 8 * words;
      return r;
    }
    if (words == 1) {
      void *r = (char *)ap->save_area + ap->fp_offset;
      ap->fp_offset += 16;
      return r;
    }
    char *dst = (char *)tmp;
    for (unsigned int i = 0; i < words; i++) {
      char *src;
      if (cls & (i == 0 ? 1 : 2)) {
        src = (char *)ap->save_area + ap->fp_offset;
        ap->fp_offset += 16;
      } else {
        src = (char *)ap->save_area + ap->gp_offset;
        ap->gp_offset += 8;
      }
      for (int j = 0; j < 8 && 8 * (int)i + j < size; j++)
        dst[8 * i + j] = src[j];
    }
    return tmp;
  }
  unsigned long p = (unsigned long)ap->overflow_area;
  if (align > 8) p = (p + 15) / 16 * 16;
  ap->overflow_area = (void *)((p + (unsigned long)size + 7) / 8 * 8);
  return (void *)p;
}
)";

// The reader with the ends of the target's register save area written in,
// made once: its tokens point into the text.
static const char *читатель_va_arg(void) {
  static char text[sizeof образец_читателя_va_arg + 16];
  if (!text[0])
    snprintf(text, sizeof text, образец_читателя_va_arg, target.va_gp_area_end,
             target.va_fp_area_end);
  return text;
}

Token *с_читателем_va_arg(Token *tok) {
  Token *use = tok;
  while (use->kind != TOKEN_EOF && !(use->kind == TOKEN_IDENT && equal(use, "__builtin_va_arg")))
    use = use->next;
  if (use->kind == TOKEN_EOF) return tok;
  Token *head = лексемы_текста(use, читатель_va_arg());
  Token *last = head;
  while (last->next->kind != TOKEN_EOF)
    last = last->next;
  last->next = tok;
  return head;
}

static Node *вызов(Symbol *fn, Node **args, int n) {
  Node head = {};
  Node *cur = &head;
  Type *param = fn->type->params;
  for (int i = 0; i < n; i++, param = param->next) {
    Node *a = new_cast(args[i], param);
    add_type(a);
    cur = cur->next = a;
  }
  Node *call = ун(NODE_FUNCALL, пер(fn));
  add_type(call->left);
  call->callee_type = fn->type;
  call->type = fn->type->return_type;
  call->args = head.next;
  if (акт_функция) массив_строк_добавить(&акт_функция->refs, fn->name);
  return call;
}

static Node *курсор(Node *ap) {
  add_type(ap);
  return new_cast(ap, pointer_to(элемент_va_list));
}

static Node *начало_va(Node **args, int n) {
  if (n < 1 || n > 2)
    error_tok(лек, n < 1 ? "слишком мало аргументов" : "слишком много аргументов");
  if (!акт_функция || !акт_функция->va_area)
    error_tok(лек, "va_start в функции с постоянным числом параметров");
  Node *area = new_cast(пер(акт_функция->va_area), pointer_to(элемент_va_list));
  Node *node = бин(NODE_ASSIGN, ун(NODE_DEREF, курсор(args[0])), ун(NODE_DEREF, area));
  return в_пустоту(n == 2 ? запят(в_пустоту(args[1]), node) : node);
}

// `*(T *)__vexa_va_arg(ap, sizeof(T), _Alignof(T), class, &tmp)`; a struct
// or union gets a local of its own to gather split eightbytes in.
static Node *аргумент_va(Token **rest, Token *tok) {
  tok = skip(tok->next, "(");
  Node *ap = присваивание(&tok, tok);
  tok = skip(tok, ",");
  Type *ty = имя_типа(&tok, tok);
  *rest = skip(tok, ")");
  Symbol *fn = видимая_функция("__vexa_va_arg");
  if (!fn) error_tok(лек, "internal error: no va_arg reader");
  Node *tmp = число(0, pointer_to(ty_void));
  if (ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION) tmp = ун(NODE_ADDR, пер(скрытая(ty)));
  Node *args[] = {курсор(ap), число(ty->size, ty_int), число(ty->align, ty_int),
                  число(класс_вариадического_аргумента(ty), ty_int), tmp};
  Node *call = вызов(fn, args, 5);
  return ун(NODE_DEREF, new_cast(call, pointer_to(ty)));
}

// __builtin_setjmp(buf) keeps the frame pointer, the resume address and
// the stack pointer in buf[0], buf[1], buf[2] and yields 0; the
// __builtin_longjmp(buf, 1) that restores them makes it yield 1. It is a
// call of a helper of the unit's own that saves its caller's registers, so
// the resume address is the call's return address, and the call site is
// one that returns twice: the temporaries pushed around it are kept as for
// setjmp. The frame keeps every value in memory, so nothing else needs
// saving.
static const char помощник_setjmp[] = R"(  .pushsection .text
  .p2align 4
  .type __vexa_setjmp, @function
__vexa_setjmp:
  mov %rbp, (%rdi)
  mov (%rsp), %rax
  mov %rax, 8(%rdi)
  lea 8(%rsp), %rax
  mov %rax, 16(%rdi)
  xor %eax, %eax
  ret
  .size __vexa_setjmp, .-__vexa_setjmp
  .popsection)";

static Node *точка_возврата(Node *buf) {
  if (!акт_функция) error_tok(лек, "встроенная функция допустима только внутри функции");
  // Declared at file scope, where the code generator looks for functions
  // that return twice.
  static Symbol *fn;
  if (!fn) {
    Type *ty = func_type(ty_int);
    ty->params = copy_type(pointer_to(ty_void));
    Scope *saved = тек_обл;
    while (тек_обл->outer)
      тек_обл = тек_обл->outer;
    fn = создать_глоб_перем((char *)"__vexa_setjmp", ty);
    тек_обл = saved;
    fn->is_function = true;
    fn->is_definition = false;
    fn->is_static = false;
  }
  bool emitted = false;
  for (int i = 0; i < асм_верхнего_уровня.count; i++)
    emitted |= асм_верхнего_уровня.items[i] == помощник_setjmp;
  if (!emitted) массив_строк_добавить(&асм_верхнего_уровня, (char *)помощник_setjmp);
  хеш_вставить(&возвращаются_дважды, fn->name, (void *)1);
  Node *args[] = {buf};
  return вызов(fn, args, 1);
}

static Node *прыжок_к_точке(Node **args) {
  if (!это_конст_выр(args[1]) || вычислить(args[1]) != 1)
    error_tok(args[1]->token, "второй аргумент __builtin_longjmp должен быть 1");
  Node *node = машинное(MACHINE_LONGJMP, ty_void);
  Node *address = создать_ун_узел(NODE_EXPR_STMT, new_cast(args[0], pointer_to(ty_void)), лек);
  address->next = node->body;
  node->body = address;
  return node;
}

// ---------------------------------------------------------------------------
// Dispatch

static const Встроенная *найти_встроенную(Token *tok) {
  static HashMap таблица;
  if (!таблица.capacity)
    for (const Встроенная &b : встроенные)
      хеш_вставить(&таблица, b.name, (void *)&b);
  return (const Встроенная *)хеш_получить2(&таблица, tok->start, tok->length);
}

static const char *библиотечная_сигнатура(const char *name) {
  for (const Библиотечная &b : библиотечные)
    if (!strcmp(b.name, name)) return b.signature;
  return nullptr;
}

static Node *простая(const Встроенная *b, Node **args) {
  switch (b->kind) {
  case ВСТР_EXPECT:
    return new_cast(args[0], ty_long);
  case ВСТР_CONSTANT_P:
    свернуть_смещения(args[0]);
    return число(это_конст_выр(args[0]), ty_int);
  case ВСТР_CHOOSE_EXPR: {
    свернуть_смещения(args[0]);
    return вычислить(args[0]) ? args[1] : args[2];
  }
  case ВСТР_UNREACHABLE:
  case ВСТР_TRAP: {
    Node *n = b->kind == ВСТР_TRAP ? машинное(MACHINE_TRAP, ty_void) : в_пустоту(число(0, ty_int));
    n->ends_flow = true;
    return n;
  }
  case ВСТР_FRAME_ADDRESS:
  case ВСТР_RETURN_ADDRESS:
    if (!это_конст_выр(args[0]) || вычислить(args[0]) != 0)
      error_tok(args[0]->token, "поддерживается только уровень 0");
    if (!акт_функция) error_tok(лек, "встроенная функция допустима только внутри функции");
    return машинное(b->kind == ВСТР_FRAME_ADDRESS ? MACHINE_FRAME_ADDRESS : MACHINE_RETURN_ADDRESS,
                    pointer_to(ty_void));
  case ВСТР_CLZ:
  case ВСТР_CTZ:
  case ВСТР_POPCOUNT:
  case ВСТР_PARITY:
  case ВСТР_FFS:
    return биты(b->kind, args[0], b->variant);
  case ВСТР_BSWAP:
    return обмен_байтов(args[0], b->variant);
  case ВСТР_ABS:
    return модуль(args[0], b->variant);
  case ВСТР_INF:
    return дробная_константа(HUGE_VALL, b->variant);
  case ВСТР_ISNAN:
  case ВСТР_ISINF:
  case ВСТР_ISINF_SIGN:
  case ВСТР_ISFINITE:
  case ВСТР_SIGNBIT:
  case ВСТР_FABS:
    return классификация(b->kind, args[0], b->variant);
  case ВСТР_COMPARE:
    return сравнение_дробных(args, b->variant);
  case ВСТР_OVERFLOW:
    return переполнение(args, b->variant);
  case ВСТР_OVERFLOW_TYPED: {
    bool uns = (b->variant >> 12) & 1;
    Type *ty = (b->variant >> 8 & 15) == 4 ? (uns ? ty_uint : ty_int) : (uns ? ty_ulong : ty_long);
    args[0] = new_cast(целое(args[0]), ty);
    args[1] = new_cast(целое(args[1]), ty);
    return переполнение(args, b->variant & 0xff);
  }
  case ВСТР_OBJECT_SIZE:
    return размер_объекта(args);
  case ВСТР_ALLOCA_ALIGN:
    return alloca_выровненная(args);
  case ВСТР_CLASSIFY_TYPE:
    return класс_типа(args[0]);
  case ВСТР_FPCLASSIFY:
  case ВСТР_ISNORMAL:
    return класс_дробного(args, b->kind == ВСТР_ISNORMAL);
  case ВСТР_THREAD_FENCE:
    return машинное(MACHINE_FENCE, ty_void);
  case ВСТР_SIGNAL_FENCE:
    return в_пустоту(число(0, ty_int));
  case ВСТР_LOCK_FREE: {
    int64_t size = вычислить(args[0]);
    return число(size == 1 || size == 2 || size == 4 || size == 8, ty_bool);
  }
  case ВСТР_ASSUME_ALIGNED:
    return new_cast(args[0], pointer_to(ty_void));
  case ВСТР_VA_END:
    курсор(args[0]);
    return в_пустоту(args[0]);
  case ВСТР_VA_COPY:
    return в_пустоту(
        бин(NODE_ASSIGN, ун(NODE_DEREF, курсор(args[0])), ун(NODE_DEREF, курсор(args[1]))));
  case ВСТР_SETJMP:
    return точка_возврата(args[0]);
  case ВСТР_LONGJMP:
    return прыжок_к_точке(args);
  default:
    return nullptr;
  }
}

// `__builtin_nan("payload")` takes its argument as a string literal.
static Node *не_число(Token **rest, Token *tok, int bytes) {
  tok = skip(tok->next, "(");
  if (tok->kind != TOKEN_STR) error_tok(tok, "ожидался строковый литерал");
  Node *node = дробная_константа(nanl(literal_of(tok)->string_value), bytes);
  *rest = skip(tok->next, ")");
  return node;
}

Node *встроенная_gnu(Token **rest, Token *tok) {
  if (tok->length < 8 || tok->start[0] != '_' || tok->start[1] != '_') return nullptr;
  if (!equal(tok->next, "(")) return nullptr;
  // A name the program or the compiler declared itself keeps its meaning.
  if (найти_перем(tok)) return nullptr;
  if (Node *c = встроенная_комплексная(rest, tok)) return c;

  Token *saved = лек;
  лек = tok;
  Node *node = nullptr;
  const Встроенная *b = найти_встроенную(tok);
  if (b && b->kind == ВСТР_OFFSETOF) {
    node = смещение_члена(rest, tok);
  } else if (b && b->kind == ВСТР_CPU_SUPPORTS) {
    node = возможность_процессора(rest, tok);
  } else if (b && b->kind == ВСТР_CPU_INIT) {
    node = в_пустоту(вызов_библиотеки(rest, tok, "__cpu_indicator_init", "i"));
  } else if (b && b->kind == ВСТР_VA_ARG) {
    node = аргумент_va(rest, tok);
  } else if (b && b->kind == ВСТР_NAN) {
    node = не_число(rest, tok, b->variant);
  } else if (b) {
    Node *args[МАКС_АРГУМЕНТОВ] = {};
    int n = аргументы(rest, tok->next, args);
    if (b->args >= 0 && n != b->args)
      error_tok(tok, n < b->args ? "слишком мало аргументов" : "слишком много аргументов");
    // __builtin_assume_aligned(pointer, alignment [, offset])
    if (b->kind == ВСТР_ASSUME_ALIGNED && (n < 2 || n > 3))
      error_tok(tok, n < 2 ? "слишком мало аргументов" : "слишком много аргументов");
    // __builtin_prefetch(address [, rw [, locality]]) only evaluates the
    // address; __builtin_speculation_safe_value(x [, failval]) is x here.
    if ((b->kind == ВСТР_PREFETCH || b->kind == ВСТР_SPECULATION_SAFE) &&
        (n < 1 || n > 3 - (b->kind == ВСТР_SPECULATION_SAFE)))
      error_tok(tok, n < 1 ? "слишком мало аргументов" : "слишком много аргументов");
    if (b->kind == ВСТР_VA_START)
      node = начало_va(args, n);
    else if (b->kind == ВСТР_PREFETCH)
      node = в_пустоту(args[0]);
    else if (b->kind == ВСТР_SPECULATION_SAFE)
      node = args[0];
    else
      node = простая(b, args);
    if (!node) node = атомарная(b->kind, args, n, b->variant);
    // A _BitInt result computed in its storage unit is cut to its width.
    add_type(node);
    if (is_bitint(node->type)) node = new_cast(node, node->type);
  } else if (tok->length > 10 && !strncmp(tok->start, "__builtin_", 10)) {
    char *name = строка_копия(tok->start + 10, (size_t)tok->length - 10);
    node = вызов_библиотеки(rest, tok, name, библиотечная_сигнатура(name));
    if (!node)
      free(name);
    else
      отследить_память(name);
  }
  лек = saved;
  return node;
}
