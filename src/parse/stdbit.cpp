// stdbit.cpp: the type-generic bit builtins of <stdbit.h>
// (__builtin_stdc_leading_zeros and its kin, as gcc names them), over every
// unsigned integer type: the standard ones, unsigned __int128 and
// unsigned _BitInt(N). A constant argument folds to a constant; otherwise
// the call is lowered to arithmetic on hidden locals, as builtins.cpp does.
#include "parse.h"

// Parses a call to one of the bit builtins and returns an expression tree for its result.
// встроенная_stdbit matches the name, parses and type-checks the arguments, then takes one of two
// paths: значение_константы computes the answer at once when every argument is constant, and
// вычислить_во_время_работы builds nodes that compute it when the program runs. Both paths reduce
// the operations to a few primitives (population count, width up to the highest set bit, trailing
// zeros), so a change to one operation's meaning has to be made in both. The Вызов record carries
// the token, type and width through all the builders, and the operation list and the name table
// expand from the same stdbit.def.
enum ОперацияБитов : int32_t {
#define STDBIT(name, op) op,
#include "parse/stdbit.def"
#undef STDBIT
};

struct ВстроеннаяБитов {
  const char *name;
  ОперацияБитов op;
};

// Each row carries its own operation, so the lookup by name does not depend on the order of the
// rows.
static const ВстроеннаяБитов встроенные_битов[] = {
#define STDBIT(name, op) {name, op},
#include "parse/stdbit.def"
#undef STDBIT
};

// The call being lowered: its name token, the argument's type and width.
struct Вызов {
  Token *tok;
  Type *ty;
  int width;
};

// The type is set by hand, replacing whatever the literal would get by itself, because the width
// and signedness of the surrounding arithmetic follow from it.
static Node *число(Вызов *c, int64_t v, Type *ty) {
  Node *node = создать_число(v, c->tok);
  node->type = ty;
  return node;
}

static Node *бин(Вызов *c, NodeKind kind, Node *a, Node *b) {
  return создать_бин_узел(kind, a, b, c->tok);
}

static Node *пер(Вызов *c, Symbol *var) {
  return создать_узел_перем(var, c->tok);
}

static Node *присв(Вызов *c, Symbol *var, Node *e) {
  return бин(c, NODE_ASSIGN, пер(c, var), e);
}

// Sequences two expressions: a is evaluated for its stores into hidden locals, and b, which may
// read them, gives the value.
static Node *запят(Вызов *c, Node *a, Node *b) {
  return бин(c, NODE_COMMA, a, b);
}

// Only the chosen branch is evaluated at run time, which the callers use to keep out shifts by the
// full width and stores that are not needed.
static Node *выбор(Вызов *c, Node *cond, Node *then, Node *els) {
  Node *node = создать_узел(NODE_COND, c->tok);
  node->condition = cond;
  node->then_branch = then;
  node->else_branch = els;
  return node;
}

// Run-time lowering needs a stack slot, so a call with a non-constant argument outside a function
// ends here with an error; a folded call never gets this far.
static Symbol *скрытая(Вызов *c, Type *ty) {
  if (!акт_функция) error_tok(c->tok, "встроенная функция допустима только внутри функции");
  return создать_лок_перем((char *)"", ty);
}

// The low width bits set, so 4 gives 0xF. Width 128 is a case of its own because shifting a
// 128-bit value by 128 is undefined.
static u128 маска(int width) {
  return width == 128 ? ~(u128)0 : ((u128)1 << width) - 1;
}

// An explicit bit width wins over the storage size, so that padding bits are not counted as part
// of the value; a 4-byte type without one gives 32.
static int ширина(Type *ty) {
  return ty->bit_width ? ty->bit_width : ty->size * 8;
}

// ---------------------------------------------------------------------------
// Constant arguments

static int единиц(u128 v) {
  return __builtin_popcountll((uint64_t)v) + __builtin_popcountll((uint64_t)(v >> 64));
}

// Position of the highest set bit counted from 1, and 0 for zero: 0x50 gives 7.
static int ширина_значения(u128 v) {
  int n = 0;
  for (; v; v >>= 1)
    n++;
  return n;
}

static int младших_нулей(u128 v, int width) {
  // Zero has to be answered first, since the loop below stops only at a set bit.
  if (!v) return width;
  int n = 0;
  for (; !(v & 1); v >>= 1)
    n++;
  return n;
}

static u128 повернуть(u128 v, int64_t count, bool влево, int w) {
  // The remainder of a negative count is negative in C, so w is added and the remainder taken
  // again: -1 with w = 8 gives -1 + 8 = 7, and left by 7 is right by 1.
  int n = (int)(((count % w) + w) % w);
  // A right turn by n is a left turn by w - n; the outer remainder brings w back to 0 when n is 0.
  if (!влево) n = (w - n) % w;
  // Without this return the right shift below would be by w, which is undefined for 128 bits.
  if (n == 0) return v;
  // The mask drops what the left shift pushed past the width: 0x81 turned left by 1 in 8 bits is
  // 0x102 | 0x01 = 0x103, cut to 0x03.
  return ((v << n) | (v >> (w - n))) & маска(w);
}

// Expects v to have no bits at or above w; the subtractions from w would otherwise go wrong. The
// "ones" forms, and the searches for a zero, run the opposite primitive on the complement inv.
static u128 значение_константы(ОперацияБитов op, u128 v, int64_t count, int w) {
  u128 inv = ~v & маска(w);
  switch (op) {
  case БИТ_LEADING_ZEROS:
    return w - ширина_значения(v);
  case БИТ_LEADING_ONES:
    return w - ширина_значения(inv);
  case БИТ_TRAILING_ZEROS:
    return младших_нулей(v, w);
  case БИТ_TRAILING_ONES:
    return младших_нулей(inv, w);
  case БИТ_FIRST_LEADING_ZERO:
    // Positions count from 1 at the most significant bit, and 0 means there is no such bit. For v
    // = 0xEF in 8 bits inv is 0x10, of width 5, so the answer is 8 - 5 + 1 = 4.
    return inv ? w - ширина_значения(inv) + 1 : 0;
  case БИТ_FIRST_LEADING_ONE:
    return v ? w - ширина_значения(v) + 1 : 0;
  case БИТ_FIRST_TRAILING_ZERO:
    return inv ? младших_нулей(inv, w) + 1 : 0;
  case БИТ_FIRST_TRAILING_ONE:
    return v ? младших_нулей(v, w) + 1 : 0;
  case БИТ_COUNT_ZEROS:
    return w - единиц(v);
  case БИТ_COUNT_ONES:
    return единиц(v);
  case БИТ_HAS_SINGLE_BIT:
    return единиц(v) == 1;
  case БИТ_BIT_WIDTH:
    return ширина_значения(v);
  case БИТ_BIT_FLOOR:
    return v ? (u128)1 << (ширина_значения(v) - 1) : 0;
  case БИТ_BIT_CEIL: {
    if (v <= 1) return 1;
    // Taking the width of v - 1 leaves exact powers unchanged: 8 gives width(7) = 3 and 1 << 3 =
    // 8, while 9 gives width(8) = 4 and 16.
    int n = ширина_значения(v - 1);
    return n == w ? 0 : (u128)1 << n;
  }
  case БИТ_ROTATE_LEFT:
  case БИТ_ROTATE_RIGHT:
    return повернуть(v, count, op == БИТ_ROTATE_LEFT, w);
  }
  return 0;
}

// A value of the argument's type wider than 64 bits is `(T)hi << 64 | lo`.
static Node *константа_типа(Вызов *c, u128 v, Type *ty) {
  // The test is on bit 63, not 64, because the literal is stored as int64_t: a value with bit 63
  // set would become a negative number.
  if (v >> 63 == 0) return число(c, (int64_t)v, ty);
  Node *hi = new_cast(число(c, (int64_t)(uint64_t)(v >> 64), ty_ulong), ty);
  Node *lo = new_cast(число(c, (int64_t)(uint64_t)v, ty_ulong), ty);
  Node *node = бин(c, NODE_BITOR, бин(c, NODE_SHL, hi, число(c, 64, ty_int)), lo);
  add_type(node);
  return new_cast(node, ty);
}

// ---------------------------------------------------------------------------
// Run-time lowering. The value is zero-extended into one or two 64-bit
// halves; every count is made from the population count of a half, which
// consumes the hidden local it is given.

static Node *единиц_64(Вызов *c, Node *value) {
  // The value is stored in a fresh local first, so an operand with side effects or a long tree is
  // evaluated once although the steps read it many times.
  Symbol *t = скрытая(c, ty_ulong);
  auto шаг = [&](Node *e) { return присв(c, t, e); };
  auto и = [&](Node *e, uint64_t m) {
    return бин(c, NODE_BITAND, e, число(c, (int64_t)m, ty_ulong));
  };
  auto сдвиг = [&](int n) { return бин(c, NODE_SHR, пер(c, t), число(c, n, ty_int)); };
  // Each step sums neighbouring fields, of 1, 2 and then 4 bits, in place. For 0xFF: 0xFF - 0x55 =
  // 0xAA, then 0x22 + 0x22 = 0x44, then (0x44 + 0x04) & 0x0F = 8.
  Node *s1 = шаг(бин(c, NODE_SUB, пер(c, t), и(сдвиг(1), 0x5555555555555555)));
  Node *s2 =
      шаг(бин(c, NODE_ADD, и(пер(c, t), 0x3333333333333333), и(сдвиг(2), 0x3333333333333333)));
  Node *s3 = шаг(и(бин(c, NODE_ADD, пер(c, t), сдвиг(4)), 0x0f0f0f0f0f0f0f0f));
  // The multiplication adds all eight byte counts into the top byte, and the shift by 56 extracts
  // it. The total is at most 64, so it cannot overflow that byte.
  Node *sum = бин(c, NODE_SHR, бин(c, NODE_MUL, пер(c, t), число(c, 0x0101010101010101, ty_ulong)),
                  число(c, 56, ty_int));
  Node *all = запят(c, шаг(value), запят(c, s1, запят(c, s2, запят(c, s3, sum))));
  return new_cast(all, ty_uint);
}

// The number of bits up to the highest set one: the value smeared right
// has exactly that many ones.
static Node *ширина_64(Вызов *c, Symbol *half) {
  // Smearing works on a copy, so the half stays intact for later reads.
  Symbol *t = скрытая(c, ty_ulong);
  Node *e = присв(c, t, пер(c, half));
  // Shifts by 1, 2, 4, 8, 16 and 32 fill everything below the highest set bit: 0x50 becomes 0x7F,
  // seven ones. Zero stays zero and gives width 0.
  for (int s = 1; s < 64; s *= 2)
    e = запят(
        c, e,
        присв(c, t,
              бин(c, NODE_BITOR, пер(c, t), бин(c, NODE_SHR, пер(c, t), число(c, s, ty_int)))));
  return запят(c, e, единиц_64(c, пер(c, t)));
}

// Trailing zeros of a half of `bits` bits (its width when it is zero): the
// ones below the lowest set bit, (x & -x) - 1, cut to the half's width.
static Node *младших_нулей_64(Вызов *c, Symbol *half, int bits) {
  Node *neg = бин(c, NODE_SUB, число(c, 0, ty_ulong), пер(c, half));
  // For 8 this is (8 & -8) - 1 = 7, three ones. For zero the subtraction wraps to all ones, and
  // the mask on the next line leaves exactly bits of them.
  Node *below = бин(c, NODE_SUB, бин(c, NODE_BITAND, пер(c, half), neg), число(c, 1, ty_ulong));
  below = бин(c, NODE_BITAND, below, число(c, (int64_t)(uint64_t)маска(bits), ty_ulong));
  return единиц_64(c, below);
}

// The value split into halves; hi is null for a width up to 64.
struct Половины {
  // Has to be evaluated before anything that reads lo or hi, since it holds the assignments that
  // fill them.
  Node *init;
  Symbol *lo, *hi;
};

static Половины разложить(Вызов *c, Node *value) {
  Половины p = {};
  p.lo = скрытая(c, ty_ulong);
  if (c->width <= 64) {
    p.init = присв(c, p.lo, new_cast(value, ty_ulong));
    return p;
  }
  // The whole value goes into a local before the split, so the operand is evaluated once even
  // though both halves are taken from it.
  Symbol *v = скрытая(c, ty_uint128);
  p.hi = скрытая(c, ty_ulong);
  p.init = присв(c, v, new_cast(value, ty_uint128));
  p.init = запят(c, p.init, присв(c, p.lo, new_cast(пер(c, v), ty_ulong)));
  Node *high = бин(c, NODE_SHR, пер(c, v), число(c, 64, ty_int));
  p.init = запят(c, p.init, присв(c, p.hi, new_cast(high, ty_ulong)));
  return p;
}

// The halves are zero-extended, so bits above the type's width add nothing to the count.
static Node *единиц_всего(Вызов *c, Половины *p) {
  Node *n = единиц_64(c, пер(c, p->lo));
  return p->hi ? бин(c, NODE_ADD, n, единиц_64(c, пер(c, p->hi))) : n;
}

static Node *ширина_всего(Вызов *c, Половины *p) {
  if (!p->hi) return ширина_64(c, p->lo);
  // A non-zero high half decides the width by itself: for 1 << 70 it is 0x40, of width 7, giving
  // 71. Otherwise the low half answers alone.
  Node *high = бин(c, NODE_ADD, ширина_64(c, p->hi), число(c, 64, ty_uint));
  return выбор(c, пер(c, p->hi), high, ширина_64(c, p->lo));
}

static Node *младших_нулей_всего(Вызов *c, Половины *p) {
  if (!p->hi) return младших_нулей_64(c, p->lo, c->width);
  // The high half is searched only when the low one is zero, and with its own width, so a zero
  // value of 100 bits gives 64 + 36 = 100.
  Node *high = бин(c, NODE_ADD, младших_нулей_64(c, p->hi, c->width - 64), число(c, 64, ty_uint));
  return выбор(c, пер(c, p->lo), младших_нулей_64(c, p->lo, 64), high);
}

static Node *константа_ширины(Вызов *c, int64_t v) {
  return число(c, v, ty_uint);
}

// The value (a hidden local of type ty) as a node, and its complement cut to
// the width.
static Node *дополнение(Вызов *c, Symbol *v) {
  Node *inv = бин(c, NODE_BITXOR, пер(c, v), константа_типа(c, маска(c->width), c->ty));
  return new_cast(inv, c->ty);
}

static Node *сдвиг_единицы(Вызов *c, Node *count) {
  // The 1 is converted to the argument's type before the shift, because a plain int could not
  // reach the upper bits of a wider type. The outer conversion returns the result to that type.
  return new_cast(бин(c, NODE_SHL, new_cast(число(c, 1, ty_int), c->ty), count), c->ty);
}

static Node *поворот(Вызов *c, Symbol *v, Node *count, bool влево) {
  // The turn is done in an unsigned type at least as wide as the value, so a narrow operand is not
  // promoted to signed int and the bits shifted past its width can be cut off by the final
  // conversion.
  Type *wide = c->width <= 64 ? ty_ulong : ty_uint128;
  Symbol *n = скрытая(c, ty_long);
  Node *w = число(c, c->width, ty_long);
  // ((count % W) + W) % W: a negative count turns the other way.
  Node *init = присв(
      c, n,
      бин(c, NODE_MOD, бин(c, NODE_ADD, бин(c, NODE_MOD, new_cast(count, ty_long), w), w), w));
  if (!влево)
    init = запят(c, init, присв(c, n, бин(c, NODE_MOD, бин(c, NODE_SUB, w, пер(c, n)), w)));
  Node *x = new_cast(пер(c, v), wide);
  Node *left = бин(c, NODE_SHL, x, пер(c, n));
  Node *right = бин(c, NODE_SHR, new_cast(пер(c, v), wide), бин(c, NODE_SUB, w, пер(c, n)));
  Node *rotated = new_cast(бин(c, NODE_BITOR, left, right), c->ty);
  // A zero count takes the other branch, which returns the value unchanged; the shift by W - n
  // would otherwise be by the full width.
  return запят(c, init, выбор(c, пер(c, n), rotated, new_cast(пер(c, v), c->ty)));
}

static Node *вычислить_во_время_работы(Вызов *c, ОперацияБитов op, Node *arg, Node *count) {
  // The argument is stored before all else, so its side effects happen once and first, and the
  // tests for zero and all ones below can read it again.
  Symbol *v = скрытая(c, c->ty);
  Node *init = присв(c, v, arg);
  if (op == БИТ_ROTATE_LEFT || op == БИТ_ROTATE_RIGHT)
    return запят(c, init, поворот(c, v, count, op == БИТ_ROTATE_LEFT));
  // These four look for ones from an end, or for the first zero, which is the same as looking for
  // zeros, or the first one, in the complement.
  bool complement = op == БИТ_LEADING_ONES || op == БИТ_TRAILING_ONES ||
                    op == БИТ_FIRST_LEADING_ZERO || op == БИТ_FIRST_TRAILING_ZERO;
  Node *operand = complement ? дополнение(c, v) : пер(c, v);
  if (op == БИТ_BIT_CEIL)
    operand = new_cast(бин(c, NODE_SUB, пер(c, v), new_cast(число(c, 1, ty_int), c->ty)), c->ty);
  // For the bit ceiling the operand is v - 1, which wraps for v = 0; that result is never used, as
  // the case below answers 0 and 1 separately.
  Половины p = разложить(c, operand);
  init = запят(c, init, p.init);
  Node *W = константа_ширины(c, c->width);
  // Both comparisons look at the original v, not at the complement: a search for a zero fails
  // exactly when v is all ones, a search for a one when v is zero.
  Node *zero = бин(c, NODE_EQ, пер(c, v), new_cast(число(c, 0, ty_int), c->ty));
  Node *full = бин(c, NODE_EQ, пер(c, v), константа_типа(c, маска(c->width), c->ty));
  Node *one = константа_ширины(c, 1);
  Node *r;
  switch (op) {
  case БИТ_LEADING_ZEROS:
  case БИТ_LEADING_ONES:
    r = бин(c, NODE_SUB, W, ширина_всего(c, &p));
    break;
  case БИТ_TRAILING_ZEROS:
  case БИТ_TRAILING_ONES:
    r = младших_нулей_всего(c, &p);
    break;
  case БИТ_FIRST_LEADING_ZERO:
  case БИТ_FIRST_LEADING_ONE: {
    Node *n = бин(c, NODE_ADD, бин(c, NODE_SUB, W, ширина_всего(c, &p)), one);
    // Without the choice, a failed search would give W - 0 + 1, for example 9 for 8 bits, instead
    // of 0.
    r = выбор(c, op == БИТ_FIRST_LEADING_ZERO ? full : zero, константа_ширины(c, 0), n);
    break;
  }
  case БИТ_FIRST_TRAILING_ZERO:
  case БИТ_FIRST_TRAILING_ONE: {
    Node *n = бин(c, NODE_ADD, младших_нулей_всего(c, &p), one);
    r = выбор(c, op == БИТ_FIRST_TRAILING_ZERO ? full : zero, константа_ширины(c, 0), n);
    break;
  }
  case БИТ_COUNT_ZEROS:
    r = бин(c, NODE_SUB, W, единиц_всего(c, &p));
    break;
  case БИТ_COUNT_ONES:
    r = единиц_всего(c, &p);
    break;
  case БИТ_HAS_SINGLE_BIT:
    // Comparing the count with 1 also rejects zero, which a test of v & (v - 1) alone would
    // accept.
    r = new_cast(бин(c, NODE_EQ, единиц_всего(c, &p), one), ty_bool);
    break;
  case БИТ_BIT_WIDTH:
    r = ширина_всего(c, &p);
    break;
  case БИТ_BIT_FLOOR: {
    Node *n = сдвиг_единицы(c, бин(c, NODE_SUB, ширина_всего(c, &p), one));
    // For zero the shift count would be 0 - 1, so that case is chosen away before the shift.
    r = выбор(c, zero, new_cast(число(c, 0, ty_int), c->ty), n);
    break;
  }
  case БИТ_BIT_CEIL: {
    // 1 for 0 and 1; 0 when the next power of two does not fit.
    Symbol *n = скрытая(c, ty_uint);
    // The width is kept in n because it is read twice, by the comparison with W and by the shift;
    // the comparison keeps the shift count below W.
    Node *power = выбор(c, бин(c, NODE_EQ, пер(c, n), W), new_cast(число(c, 0, ty_int), c->ty),
                        сдвиг_единицы(c, пер(c, n)));
    Node *le1 = бин(c, NODE_LE, пер(c, v), new_cast(число(c, 1, ty_int), c->ty));
    r = выбор(c, le1, new_cast(число(c, 1, ty_int), c->ty),
              запят(c, присв(c, n, ширина_всего(c, &p)), power));
    break;
  }
  default:
    r = nullptr;
  }
  return запят(c, init, r);
}

// Rotations and the power-of-two operations yield a value of the argument's type; the counts and
// positions are unsigned int whatever the argument's width.
static Type *тип_результата(Вызов *c, ОперацияБитов op) {
  if (op == БИТ_HAS_SINGLE_BIT) return ty_bool;
  if (op == БИТ_BIT_FLOOR || op == БИТ_BIT_CEIL || op == БИТ_ROTATE_LEFT || op == БИТ_ROTATE_RIGHT)
    return c->ty;
  return ty_uint;
}

// Bool and enumerated types are refused even when they are unsigned.
static bool беззнаковое_целое(Type *ty) {
  return is_integer(ty) && ty->is_unsigned && ty->kind != TYPE_BOOL && ty->kind != TYPE_ENUM;
}

// Parses an assignment expression, so a top-level comma is left to separate the arguments, and
// types it at once because the caller checks the type next.
static Node *аргумент(Token **rest, Token *tok) {
  Node *e = присваивание(rest, tok);
  add_type(e);
  return e;
}

// Returns null without touching *rest when the token is not a call to a known builtin, leaving the
// caller free to try something else. The prefix test comes first, so ordinary identifiers skip the
// table search.
Node *встроенная_stdbit(Token **rest, Token *tok) {
  if (tok->length < 16 || strncmp(tok->start, "__builtin_stdc_", 15) || !equal(tok->next, "("))
    return nullptr;
  const ВстроеннаяБитов *b = nullptr;
  for (const ВстроеннаяБитов &row : встроенные_битов)
    if (equal(tok, row.name)) b = &row;
  if (!b) return nullptr;
  bool rotate = b->op == БИТ_ROTATE_LEFT || b->op == БИТ_ROTATE_RIGHT;
  Token *p = tok->next->next;
  Node *arg = аргумент(&p, p);
  Node *count = nullptr;
  if (rotate) {
    p = skip(p, ",");
    count = аргумент(&p, p);
    if (!is_integer(count->type)) error_tok(count->token, "ожидалось целое значение");
  }
  *rest = skip(p, ")");
  Type *ty = unqualified(arg->type);
  if (!беззнаковое_целое(ty))
    error_tok(arg->token, "аргумент функции '%.*s' должен быть беззнакового целого типа",
              tok->length, tok->start);
  Вызов c = {tok, ty, ширина(ty)};
  Type *result = тип_результата(&c, b->op);
  if (это_конст_выр(arg) && (!count || это_конст_выр(count))) {
    // The mask meets the precondition of значение_константы that no bit at or above the width is
    // set.
    u128 v = вычислить128(new_cast(arg, ty)) & маска(c.width);
    // An unsigned 64-bit count is reduced before it becomes signed, since a large one would turn
    // negative: 2^64 - 1 with width 24 gives 15, while -1 would give 23.
    int64_t n = count ? (count->type->is_unsigned && count->type->size == 8
                             ? (int64_t)((uint64_t)вычислить(count) % (uint64_t)c.width)
                             : вычислить(count))
                      : 0;
    u128 r = значение_константы(b->op, v, n, c.width);
    return result == c.ty ? константа_типа(&c, r, result) : число(&c, (int64_t)r, result);
  }
  return new_cast(вычислить_во_время_работы(&c, b->op, new_cast(arg, ty), count), result);
}
