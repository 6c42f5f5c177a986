/* Shared by c23_bitint_abi.c (built by vexa) and its peer (built by clang,
   as gcc 12 has no _BitInt): the operators and conversions of _BitInt(W)
   and unsigned _BitInt(W) for several widths W, as functions that take and
   return the bit-precise types, named by NAME(). Signed operations that
   may overflow are left to the unsigned ones. */
typedef unsigned __int128 u128;

/* OPS_COUNT exceeds the highest case in either operator function: the signed one handles op 0 to
   8, the unsigned one 0 to 11, and other values fall through to return 0. New cases therefore fit
   up to op 15 before the count has to grow. CONV_COUNT leaves no such room, since the conversion
   function uses exactly k 0 to 9, so an eleventh conversion needs the count raised with it. */
enum { OPS_COUNT = 16, CONV_COUNT = 10 };

/* Operands may hold any bits, so the undefined cases are steered away. Shift counts are reduced
   modulo W: for W = 7, b = -1 reads as 127 and n is 1. Division by zero returns a, as does a
   negative a over -1, because the minimum value has no positive counterpart. The signed op 6 packs
   five comparisons into one number: 19 for less, 10 for equal, 20 for greater. The unsigned op 9
   chains compound assignments that must wrap at W bits: with W = 7, a = 50 and b = 0, c goes 50,
   22, 100, 72, 36, 37 and the result is 38. */
#define BITINT_OPS(W)                                                                              \
  _BitInt(W) NAME(s##W)(int op, _BitInt(W) a, _BitInt(W) b) {                                      \
    int n = (int)((unsigned _BitInt(W))b % W);                                                     \
    switch (op) {                                                                                  \
    case 0:                                                                                        \
      return a & b;                                                                                \
    case 1:                                                                                        \
      return a | b;                                                                                \
    case 2:                                                                                        \
      return a ^ ~b;                                                                               \
    case 3:                                                                                        \
      return a >> n;                                                                               \
    case 4:                                                                                        \
      return b == 0 || (a < 0 && b == -1) ? a : a / b;                                             \
    case 5:                                                                                        \
      return b == 0 || b == -1 ? a : a % b;                                                        \
    case 6:                                                                                        \
      return (a < b) + 2 * (a <= b) + 4 * (a > b) + 8 * (a == b) + 16 * (a != b);                  \
    case 7:                                                                                        \
      return a > b ? a : b;                                                                        \
    case 8:                                                                                        \
      return !a + !!b;                                                                             \
    }                                                                                              \
    return 0;                                                                                      \
  }                                                                                                \
  unsigned _BitInt(W) NAME(u##W)(int op, unsigned _BitInt(W) a, unsigned _BitInt(W) b) {           \
    int n = (int)(b % W);                                                                          \
    unsigned _BitInt(W) c = a;                                                                     \
    switch (op) {                                                                                  \
    case 0:                                                                                        \
      return a + b;                                                                                \
    case 1:                                                                                        \
      return a - b;                                                                                \
    case 2:                                                                                        \
      return a * b;                                                                                \
    case 3:                                                                                        \
      return b ? a / b : a;                                                                        \
    case 4:                                                                                        \
      return b ? a % b : a;                                                                        \
    case 5:                                                                                        \
      return a << n;                                                                               \
    case 6:                                                                                        \
      return a >> n;                                                                               \
    case 7:                                                                                        \
      return -a + ~b;                                                                              \
    case 8:                                                                                        \
      return (a < b) + 2 * (a >= b);                                                               \
    case 9:                                                                                        \
      c += b;                                                                                      \
      c *= 3;                                                                                      \
      c -= a;                                                                                      \
      c <<= 1;                                                                                     \
      c >>= 1;                                                                                     \
      c ^= b;                                                                                      \
      c++;                                                                                         \
      return c-- + 1;                                                                              \
    case 10:                                                                                       \
      return a + 1000;                                                                             \
    case 11:                                                                                       \
      return a * 3u - b;                                                                           \
    }                                                                                              \
    return 0;                                                                                      \
  }                                                                                                \
  u128 NAME(conv##W)(int k, unsigned _BitInt(W) u) {                                               \
    _BitInt(W) s = (_BitInt(W))u;                                                                  \
    switch (k) {                                                                                   \
    case 0:                                                                                        \
      return (u128)(long long)s;                                                                   \
    case 1:                                                                                        \
      return (u128)(long long)(double)(s >> (W > 60 ? W - 60 : 0));                                \
    case 2:                                                                                        \
      return (u128)(unsigned _BitInt(W))(double)(u >> 1);                                          \
    case 3:                                                                                        \
      return (u128)(_Bool)u + 2 * (u128)(_Bool)(u & 1);                                            \
    case 4:                                                                                        \
      return (u128)(signed char)s;                                                                 \
    case 5:                                                                                        \
      return (u128)(_BitInt(W))(long long)(u * 7u);                                                \
    case 6:                                                                                        \
      return (u128)(unsigned _BitInt(W))(unsigned long long)u;                                     \
    case 7:                                                                                        \
      return (u128)(s / 2 + 1);                                                                    \
    case 8:                                                                                        \
      return (u128)(long long)(float)(s >> (W > 60 ? W - 60 : 0));                                 \
    case 9:                                                                                        \
      return (u128)((_BitInt(W))(u128)s == s);                                                     \
    }                                                                                              \
    return 0;                                                                                      \
  }

/* Widths sit on both sides of 8, 32 and 64 bits. None may exceed 128, as the conversions return
   u128, and below 6 bits the signed comparison code 20 would no longer fit. Conversions through
   double and float first shift s right by W - 60 when W is above 60 (68 for W = 128), so the
   rounded value still fits long long. The unsigned round trip through double halves u first: at W
   = 64 the largest u gives 2^63 - 1, which rounds up to 2^63 and still fits, whereas the unhalved
   value would round to 2^64. */
#define BITINT_WIDTHS(X) X(7) X(8) X(13) X(31) X(32) X(33) X(40) X(64) X(65) X(100) X(128)
/* Expands to three function definitions per width, for example NAME(s7), NAME(u7) and NAME(conv7).
   NAME has to be defined before this point, and because the functions have external linkage, two
   files linked together need NAME to produce different symbols. The widths must stay plain
   literals, since BITINT_OPS pastes W directly into the names. Adding a width to the list creates
   its functions here, but any caller that spells out the names has to follow. Including the header
   twice with the same NAME in one file would define everything again. */
BITINT_WIDTHS(BITINT_OPS)
