/* Conversions between the floating types and the integers: truncation
   toward zero, the full range of unsigned int and unsigned long in both
   directions for float, double and long double, and exact widening among
   the floating types. Sources are volatile so the conversions run at run
   time. */
#include "test.h"

/* Each test stores a value in a file-scope volatile object, casts it and hands the result to
   ASSERT, and main runs the five tests in turn. The objects are shared, so a cast sees whatever
   the nearest assignment above it stored. Floating results and very large u64 results are compared
   inside the expression, so that ASSERT gets just 0 or 1. */
typedef unsigned long u64;
#define U64_MAX 18446744073709551615ul
#define TWO63 9223372036854775808ul

static volatile float f;
static volatile double d;
static volatile long double ld;
static volatile u64 u;
static volatile long l;
static volatile unsigned ui;

static void test_to_integer(void) {
  d = 2.9;
  ASSERT(2, (int)d);
  ASSERT(2, (signed char)d);
  d = -2.9;
  ASSERT(-2, (int)d);
  ASSERT(-2, (short)d);
  ASSERT(-2L, (long)d);
  f = -2.9f;
  ASSERT(-2, (int)f);
  ASSERT(-2, (signed char)f);
  ld = -2.9L;
  ASSERT(-2, (int)ld);
  ASSERT(-2, (signed char)ld);
  ASSERT(-2L, (long)ld);
  ld = 300.0L;
  ASSERT(300, (short)ld);
  ld = 40000.0L;
  ASSERT(40000, (unsigned short)ld);
  ld = 200.7L;
  ASSERT(200, (unsigned char)ld);
  d = 40000.9;
  ASSERT(40000, (unsigned short)d);
  f = 255.5f;
  ASSERT(255, (unsigned char)f);
  ld = 1e18L;
  ASSERT(1000000000000000000L, (long)ld);
  d = -9.0e18;
  ASSERT(-9000000000000000000L, (long)d);
}

static void test_unsigned_from_floating(void) {
  d = 3e9;
  ASSERT(3000000000u, (unsigned)d);
  f = 3e9f;
  ASSERT(3000000000u, (unsigned)f);
  ld = 3e9L;
  ASSERT(3000000000u, (unsigned)ld);
  ld = 4294967295.0L;
  ASSERT(4294967295u, (unsigned)ld);
  /* Above INT_MAX, so a signed 32-bit conversion could not hold it; the fraction goes and 2^31
     stays. */
  ld = 2147483648.5L;
  ASSERT(2147483648u, (unsigned)ld);
  d = 1e19;
  ASSERT(1, (u64)d == 10000000000000000000ul);
  /* Floats between 2^63 and 2^64 lie 2^40 apart, so 1e19f is already the neighbour
     9999999980506447872 before the cast, which is exact. */
  f = 1e19f;
  ASSERT(1, (u64)f == 9999999980506447872ul);
  ld = 1e19L;
  ASSERT(1, (u64)ld == 10000000000000000000ul);
  ld = 18446744073709551615.0L;
  ASSERT(1, (u64)ld == U64_MAX);
  ld = 9223372036854775808.0L;
  ASSERT(1, (u64)ld == TWO63);
  /* 2^63 - 1 needs 63 significant bits: long double keeps them, while a detour through double
     would round up to 2^63. */
  ld = 9223372036854775807.0L;
  ASSERT(1, (u64)ld == 9223372036854775807ul);
  d = 9223372036854775808.0;
  ASSERT(1, (u64)d == TWO63);
  d = 18446744073709549568.0; /* largest double below 2^64 */
  ASSERT(1, (u64)d == 18446744073709549568ul);
  d = 12345.75;
  ASSERT(12345, (u64)d);
  ld = 12345.75L;
  ASSERT(12345, (u64)ld);
}

static void test_unsigned_to_floating(void) {
  u = U64_MAX;
  ASSERT(1, (float)u > 0);
  /* 2^64 - 1 has 64 significant bits, too many for float or double, so both round up to 2^64; long
     double holds it exactly. */
  ASSERT(1, (float)u == 18446744073709551616.0f);
  ASSERT(1, (double)u == 18446744073709551616.0);
  ASSERT(1, (long double)u == 18446744073709551615.0L);
  u = TWO63;
  ASSERT(1, (double)u == 9223372036854775808.0);
  ASSERT(1, (float)u == 9223372036854775808.0f);
  ASSERT(1, (long double)u == 9223372036854775808.0L);
  /* Doubles here are 2048 apart and 1025 is just past the midpoint, so the result is 2^63 + 2048.
     Halving the value first and losing its low bit would leave an exact tie, which rounds to even
     and gives 2^63. */
  u = TWO63 + 1025; /* rounds up: the lost low bit must stay sticky */
  ASSERT(1, (double)u == 9223372036854777856.0);
  u = 10000000000000000000ul;
  ASSERT(1, (double)u == 1e19);
  ASSERT(1, (long double)u == 1e19L);
  u = 12345;
  ASSERT(1, (float)u == 12345.0f);
  ASSERT(1, (double)u == 12345.0);
  ui = 4294967295u;
  ASSERT(1, (double)ui == 4294967295.0);
  ASSERT(1, (long double)ui == 4294967295.0L);
  /* 2^32 - 1 needs 32 bits and float keeps 24, so it rounds up to 2^32. */
  ASSERT(1, (float)ui == 4294967296.0f);
  l = -3;
  ASSERT(1, (double)l == -3.0);
  ASSERT(1, (float)l == -3.0f);
  ASSERT(1, (long double)l == -3.0L);
  volatile int i = -7;
  ASSERT(1, (double)i == -7.0);
  ASSERT(1, (long double)i == -7.0L);
  volatile unsigned char c = 250;
  ASSERT(1, (float)c == 250.0f);
  volatile short s = -250;
  ASSERT(1, (long double)s == -250.0L);
}

static void test_between_floating(void) {
  f = 0.1f;
  d = f;
  ASSERT(1, d == (double)0.1f);
  ld = f;
  ASSERT(1, ld == (long double)0.1f);
  d = 0.1;
  ld = d;
  ASSERT(1, ld == (long double)0.1);
  ASSERT(1, (float)d == 0.1f);
  ld = 0.1L;
  ASSERT(1, (double)ld == 0.1);
  ASSERT(1, (float)ld == 0.1f);
  /* 1e310 is finite as a long double but past the largest double, about 1.8e308. */
  ld = 1e300L * 1e10L;
  ASSERT(1, (double)ld == 1e300 * 1e10); /* infinity */
  d = 1e-320;                            /* subnormal survives the round trip */
  ld = d;
  ASSERT(1, (double)ld == 1e-320);
}

static void test_bool(void) {
  /* Conversion to _Bool compares with zero and does not truncate: 0.5 gives 1, although (int)0.5
     is 0. */
  d = 0.5;
  ASSERT(1, (_Bool)d);
  f = -0.0f;
  ASSERT(0, (_Bool)f);
  ld = 0.25L;
  ASSERT(1, (_Bool)ld);
  ld = 0.0L;
  ASSERT(0, (_Bool)ld);
  /* A NaN compares unequal to zero, so it converts to 1. */
  d = 0.0 / 0.0;
  ASSERT(1, (_Bool)d);
  /* 1e-300 would become zero as a float, so the test against zero has to happen in double. */
  _Bool b = 1e-300;
  ASSERT(1, b);
}

int main(void) {
  test_to_integer();
  test_unsigned_from_floating();
  test_unsigned_to_floating();
  test_between_floating();
  test_bool();
  return 0;
}
