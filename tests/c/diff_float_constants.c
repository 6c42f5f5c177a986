/* Floating constants in static initializers compared with gcc: long double
   objects keep the full x87 precision, integers and doubles widen exactly,
   float-typed operations are rounded to float before they widen, and a
   64-bit integer becomes a float in one rounding. */
#include "test.h"

static long double ld_lit = 1e300L;
static long double ld_div = 1.0L / 3;
static long double ld_int = 0x7ffffffffffffffeL;
static long double ld_uint = 18446744073709551615ul;
static long double ld_from_double = 0.1;
static long double ld_sum = 0.1L + 0.2L;
static long double ld_cond = 1 ? 2.5L / 7 : 0;
static long double ld_arr[3] = {1e-300L, -0.1L, 4e4000L};
static double d_float_sub = -3.75f - (float)4294967295U;
static long double ld_float_add = 16777216.0f + 1.0f;
static double d_float_mul = (double)(1.1f * 1.1f);
/* just above the midpoint of two floats; through double it would be a tie */
static float f_from_u64 = 0x8000008000000001ull;
static double d_cast_u64 = (float)0x8000008000000001ull;

static void test_long_double_images(void) {
  volatile long double one = 1, three = 3, ten = 10;
  long double third = one / three;
  ASSERT(1, ld_lit == 1e300L);
  ASSERT(1, ld_div == third);
  ASSERT(0x7ffffffffffffffe, (long long)ld_int);
  ASSERT(1, ld_uint == 18446744073709551615.0L);
  ASSERT(1, ld_from_double == (long double)(double)0.1);
  ASSERT(0, ld_from_double == 0.1L);
  ASSERT(1, ld_sum == one / ten + 2 * one / ten);
  ASSERT(1, ld_cond == 2.5L / (7 * one));
  ASSERT(1, ld_arr[0] == 1e-300L);
  ASSERT(1, ld_arr[1] == -one / ten);
  ASSERT(1, ld_arr[2] == 4e4000L);
  static long double local = 1e-4000L;
  ASSERT(1, local == 1e-4000L);
}

static void test_float_rounding(void) {
  volatile float a = 1.1f;
  ASSERT(1, d_float_sub == -4294967296.0);
  ASSERT(1, ld_float_add == 16777216.0L);
  ASSERT(1, d_float_mul == (double)(float)(a * a));
  volatile unsigned long long u = 0x8000008000000001ull;
  float rounded = u;
  ASSERT(1, f_from_u64 == rounded);
  ASSERT(1, d_cast_u64 == rounded);
  ASSERT(1, f_from_u64 > 0x1p63f);
}

int main(void) {
  test_long_double_images();
  test_float_rounding();
  return 0;
}
