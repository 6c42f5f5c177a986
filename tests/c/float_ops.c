/* float, double and long double arithmetic and comparisons: NaN in every
   comparison and truth test, negative zero, and a balanced x87 stack
   (chained assignments, comma operators, deep expressions and calls inside
   long double expressions, repeated often enough to overflow a leaking
   stack). */
#include "test.h"

static volatile float f1 = 1.5f, f2 = -0.25f;
static volatile double d1 = 1.5, d2 = -0.25;
static volatile long double l1 = 1.5L, l2 = -0.25L;
static volatile double dzero = 0.0;

static long double twice(long double x) {
  return x * 2;
}
static double half(double x) {
  return x / 2;
}

static void test_arithmetic(void) {
  ASSERT(1, f1 + f2 == 1.25f);
  ASSERT(1, f1 - f2 == 1.75f);
  ASSERT(1, f1 * f2 == -0.375f);
  ASSERT(1, f1 / f2 == -6.0f);
  ASSERT(1, d1 + d2 == 1.25);
  ASSERT(1, d1 - d2 == 1.75);
  ASSERT(1, d1 * d2 == -0.375);
  ASSERT(1, d1 / d2 == -6.0);
  ASSERT(1, l1 + l2 == 1.25L);
  ASSERT(1, l1 - l2 == 1.75L); /* operand order of the x87 subtraction */
  ASSERT(1, l2 - l1 == -1.75L);
  ASSERT(1, l1 * l2 == -0.375L);
  ASSERT(1, l1 / l2 == -6.0L); /* and of the division */
  ASSERT(1, l2 / l1 == -1.0L / 6.0L);
  ASSERT(1, -f1 == -1.5f);
  ASSERT(1, -d1 == -1.5);
  ASSERT(1, -l1 == -1.5L);
  ASSERT(1, f1 + d1 == 3.0); /* float promoted to double */
  ASSERT(1, d1 + l1 == 3.0L);
  ASSERT(1, 1 + f1 == 2.5f);
  ASSERT(1, 1.0L / 3 * 3 == 1.0L);
  ASSERT(1, sizeof(1.0f + 1) == 4);
  /* long double keeps 64 mantissa bits: 2^63 + 1 is exact */
  long double big = 9223372036854775808.0L;
  ASSERT(1, big + 1 != big);
  double dbig = 9007199254740992.0; /* 2^53 */
  ASSERT(1, dbig + 1 == dbig);
}

static void test_negative_zero(void) {
  volatile float fz = 0.0f;
  volatile double dz = 0.0;
  volatile long double lz = 0.0L;
  ASSERT(1, 1.0f / -fz < 0);
  ASSERT(1, 1.0 / -dz < 0);
  ASSERT(1, 1.0L / -lz < 0);
  ASSERT(1, -fz == 0.0f);
  ASSERT(1, 1.0 / (0.0 - dz) > 0); /* subtraction gives +0 */
  /* 0 - x is not -x, and 0 + -x is not -x, even when x comes from an
     integer and so can never be -0: for x == +0 both sums are +0 */
  volatile int iz = 0;
  volatile unsigned short hz = 0;
  ASSERT(1, 1.0f / (0.0f - (float)iz) > 0);
  ASSERT(1, 1.0 / (0.0 - (double)iz) > 0);
  ASSERT(1, 1.0L / (0.0L - (long double)iz) > 0);
  ASSERT(1, 1.0L / (0.0f - (long double)hz) > 0); /* mixed widths */
  ASSERT(1, 1.0L / (0.0L + -(long double)iz) > 0);
  ASSERT(1, 1.0 / (0.0 - (double)0) > 0);          /* folded at compile time */
  ASSERT(1, 1.0L / (-0.0L - (long double)iz) < 0); /* -0 - +0 is -0 */
}

static void test_nan(void) {
  volatile float fn = 0.0f / 0.0f;
  volatile double dn = dzero / dzero;
  volatile long double ln = dn;
  ASSERT(0, fn == fn);
  ASSERT(1, fn != fn);
  ASSERT(0, fn < 1.0f);
  ASSERT(0, fn <= 1.0f);
  ASSERT(0, fn > 1.0f);
  ASSERT(0, fn >= 1.0f);
  ASSERT(0, dn == dn);
  ASSERT(1, dn != dn);
  ASSERT(0, dn < d1);
  ASSERT(0, dn <= d1);
  ASSERT(0, dn > d1);
  ASSERT(0, dn >= d1);
  ASSERT(0, d1 < dn);
  ASSERT(0, ln == ln);
  ASSERT(1, ln != ln);
  ASSERT(0, ln < l1);
  ASSERT(0, ln <= l1);
  ASSERT(0, ln > l1);
  ASSERT(0, ln >= l1);
  ASSERT(0, ln == 1.0L);
  ASSERT(1, ln != 1.0L);
  /* NaN is true in every truth test */
  int taken = 0;
  if (fn) taken++;
  if (dn) taken++;
  if (ln) taken++;
  ASSERT(3, taken);
  ASSERT(0, !dn);
  ASSERT(0, !ln);
  ASSERT(1, dn && ln);
  ASSERT(1, 0 || fn);
  ASSERT(7, dn ? 7 : 8);
  ASSERT(7, ln ? 7 : 8);
  int loops = 0;
  for (volatile double x = dn; x; x = 0)
    loops++;
  ASSERT(1, loops);
  /* and zero is false */
  ASSERT(8, dzero ? 7 : 8);
  ASSERT(1, !(long double)dzero);
  ASSERT(1, 1.0 == 1.0);
  ASSERT(0, 1.0L != 1.0L);
}

static void test_x87_balance(void) {
  long double a, b, c;
  a = b = 1.0L;
  ASSERT(1, a == 1.0L);
  ASSERT(1, b == 1.0L);
  a = b = c = l1;
  ASSERT(1, a + b + c == 4.5L);
  long double sum = 0;
  for (int i = 0; i < 100; i++) {
    a = i;                 /* discarded assignment values */
    (void)(a + 1);         /* cast to void */
    sum = (a, b, sum + a); /* discarded comma operands */
    sum += 0 ? a : 0;
    i ? (void)0 : (void)a;
  }
  ASSERT(1, sum == 4950.0L);
  /* deeper than the eight x87 registers, and calls inside */
  long double x = 1;
  long double deep = x + (x + (x + (x + (x + (x + (x + (x + (x + (x + twice(x))))))))));
  ASSERT(1, deep == 12.0L);
  ASSERT(1, l1 + twice(l1) * (l2 + twice(l2)) == -0.75L);
  ASSERT(1, ({
              long double t = 2;
              t *l1;
            }) == 3.0L);
  ASSERT(1, half(d1) + d1 * half(d2) == 0.5625);
  long double arr[3] = {1, 2, 3};
  long double *p = arr;
  ASSERT(1, p[0] + p[1] * p[2] == 7.0L);
  arr[0] += arr[1] += arr[2];
  ASSERT(1, arr[0] == 6.0L && arr[1] == 5.0L);
}

int main(void) {
  test_arithmetic();
  test_negative_zero();
  test_nan();
  test_x87_balance();
  return 0;
}
