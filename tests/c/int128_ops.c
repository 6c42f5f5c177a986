/* __int128 and unsigned __int128: every operator and conversion on the
   edge values, compared with the answers of the same code built by gcc;
   a few results checked against their known values besides. */
#include "test.h"
/* Runs the shared operator and conversion functions, built here under one prefix, next to the
   peer's versions and compares the results bit for bit or as floating-point values. The macro has
   to be defined before the header is included, since the header uses it to name its functions.
   Pairs of edge values go through the operators, and single values through the conversions.
   Mismatches are printed and counted, and main tests the count at the end, so one run can report
   several. A last group compares with fixed answers, which would catch an error both sides share. */
#define NAME(x) vexa_##x
#include "int128_ops.h"

u128 peer_op(int op, u128 a, u128 b);
long double peer_to_float(int k, u128 v);
u128 peer_from_float(int k, long double x);
u128 peer_int_conv(int k, u128 v);
unsigned long peer_overflow(u128 a, u128 b);

#define BIT(n) ((u128)1 << (n))
/* Values sit around the places where carries, signs and shift counts change: bit 63, bit 64, bit
   127 and all ones. The 25 entries give 625 ordered pairs per operator. */
static u128 edges[] = {
    0,
    1,
    2,
    3,
    7,
    63,
    64,
    65,
    127,
    128,
    ~(u128)0,
    ~(u128)0 - 1,
    BIT(63),
    BIT(63) - 1,
    BIT(64),
    BIT(64) - 1,
    BIT(64) + 1,
    BIT(127),
    BIT(127) - 1,
    BIT(127) + 1,
    (u128)0x0123456789abcdefULL << 64 | 0xfedcba9876543210ULL,
    (u128)-1000000007,
    (u128)-64,
    BIT(100) + 12345,
    (u128) - (i128)BIT(100),
};
#define COUNT (int)(sizeof edges / sizeof edges[0])

static int failures;
/* Prints each 128-bit value as two 64-bit halves, as printf has no standard conversion for the
   whole. It returns normally after a mismatch so that the remaining cases still run. */
static void check(const char *what, int k, u128 a, u128 b, u128 got, u128 want) {
  if (got == want) return;
  printf("%s %d (%016llx%016llx, %016llx%016llx): got %016llx%016llx, want %016llx%016llx\n", what,
         k, (unsigned long long)(a >> 64), (unsigned long long)a, (unsigned long long)(b >> 64),
         (unsigned long long)b, (unsigned long long)(got >> 64), (unsigned long long)got,
         (unsigned long long)(want >> 64), (unsigned long long)want);
  failures++;
}

/* Leaves out undefined divisions: a zero divisor, and for the signed operators -2^127 by -1, whose
   quotient 2^127 does not fit. Operator 34 also divides but needs no entry, as it sets the low bit
   of its divisors. */
static int skipped(int op, u128 a, u128 b) {
  int div = op == 3 || op == 4 || op == 21 || op == 22;
  return div && (b == 0 || (op < OPS_SIGNED && a == BIT(127) && b == ~(u128)0));
}

static void operators(void) {
  for (int op = 0; op < OPS_ALL; op++)
    for (int i = 0; i < COUNT; i++)
      for (int j = 0; j < COUNT; j++)
        if (!skipped(op, edges[i], edges[j]))
          check("op", op, edges[i], edges[j], vexa_op(op, edges[i], edges[j]),
                peer_op(op, edges[i], edges[j]));
  for (int i = 0; i < COUNT; i++)
    for (int j = 0; j < COUNT; j++)
      check("overflow", 0, edges[i], edges[j], vexa_overflow(edges[i], edges[j]),
            peer_overflow(edges[i], edges[j]));
}

static void conversions(void) {
  for (int i = 0; i < COUNT; i++) {
    for (int k = 0; k < 6; k++) {
      /* The long double result holds any float or double exactly, so the comparison sees the
         rounding done inside the conversion and adds none. */
      long double got = vexa_to_float(k, edges[i]), want = peer_to_float(k, edges[i]);
      if (got != want) {
        printf("to_float %d of edge %d: %Lg, want %Lg\n", k, i, got, want);
        failures++;
      }
    }
    for (int k = 0; k < CONV_COUNT; k++)
      check("int_conv", k, edges[i], 0, vexa_int_conv(k, edges[i]), peer_int_conv(k, edges[i]));
  }
  /* 2^64 is the first value that needs the high half. 9007199254740993 is 2^53 + 1, which double
     cannot hold, so the routes through double and long double give different integers. */
  static const long double floats[] = {
      0,
      1,
      -1,
      0.5L,
      -0.75L,
      1e18L,
      -1e18L,
      18446744073709551616.0L,
      1e30L,
      -1e30L,
      1.7e38L,
      -1.7e38L,
      3.4e38L,
      123456789012345678901234567.0L,
      9007199254740993.0L,
  };
  for (int i = 0; i < (int)(sizeof floats / sizeof floats[0]); i++)
    for (int k = 0; k < 6; k++) {
      long double x = floats[i];
      /* Even numbers convert to the signed type, odd ones to the unsigned type. */
      int signed_k = k % 2 == 0;
      /* Out-of-range values are undefined; only representable ones count. */
      if (!signed_k && x < 0) continue;
      /* The limits lie just inside 2^127 and 2^128. The entry 1.7e38 therefore runs for the
         unsigned conversions alone, and 3.4e38 is skipped for both kinds. */
      if (x >= 1.7e38L && (signed_k || x >= 3.4e38L)) continue;
      if (x <= -1.7e38L) continue;
      /* The index i is passed in the place of b so that a printed mismatch identifies the input. */
      check("from_float", k, 0, (u128)i, vexa_from_float(k, x), peer_from_float(k, x));
    }
}

/* Known values, independent of either compiler. */
static void known(void) {
  u128 m = ~(u128)0 >> 64;
  /* (2^64 - 1)^2 is 2^128 - 2^65 + 1: the high half is 2^64 - 2 and the low half is 1. */
  ASSERT(1, m * m == ((u128)(~0ULL - 1) << 64 | 1));
  ASSERT(1, (i128)-7 / 2 == -3 && (i128)-7 % 2 == -1 && (i128)7 % -2 == 1);
  ASSERT(1, (BIT(127) >> 127) == 1 && ((i128)BIT(127) >> 127) == -1);
  ASSERT(1, ((u128)1 << 64 >> 64) == 1 && (BIT(65) >> 1) == BIT(64));
  /* Groups as (-1 < 0) == 0, that is 1 == 0, hence the expected 0. */
  ASSERT(0, (i128)-1 < (i128)0 == 0);
  ASSERT(1, (i128)-1 < 0 && (u128)-1 > 0);
  i128 r;
  ASSERT(1, __builtin_add_overflow((i128)(BIT(127) - 1), 1, &r) && r == (i128)BIT(127));
  /* 2^63 times -2^64 is exactly -2^127, the smallest signed value, so no overflow may be reported. */
  ASSERT(0, __builtin_mul_overflow((i128)BIT(63), -(i128)BIT(63) * 2, &r) || r != -(i128)BIT(127));
  ASSERT(1, (double)BIT(100) == 1267650600228229401496703205376.0);
  /* The double nearest 1e30 is slightly larger than it, but the integer division drops that
     excess. */
  ASSERT(1, (u128)1e30 / 1000000000000000ULL == 1000000000000000ULL);
  ASSERT(16, sizeof(i128));
  ASSERT(16, _Alignof(u128));
  ASSERT(16, __SIZEOF_INT128__);
  ASSERT(1, _Generic((i128)0, __int128 : 1, unsigned __int128 : 2, long : 3, default : 4));
  ASSERT(2, _Generic((__uint128_t)0, __int128_t : 1, unsigned __int128 : 2, default : 4));
  ASSERT(1, _Generic((signed __int128)0 + 1L, __int128 : 1, default : 4));
  ASSERT(2, _Generic((u128)0 + (i128)0, i128 : 1, u128 : 2, default : 4));
  /* __int128 can represent every unsigned long, so the result stays signed, unlike the mix with
     u128 above. */
  ASSERT(1, _Generic((i128)0 + 1UL, i128 : 1, u128 : 2, default : 4));
}

int main(void) {
  operators();
  conversions();
  known();
  ASSERT(0, failures);
  printf("OK\n");
  return 0;
}
