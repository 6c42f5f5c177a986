/* Constant folding compared with gcc: long double subexpressions of static
   initializers and of integer constant expressions keep the x87 precision
   when they are converted to integers, compared, or rounded to double or
   float (in one rounding). */
#include "test.h"

static unsigned long to_ulong = (unsigned long)4.0668346545028844e+18L;
static long to_long = (long)-1.289077424231692e+18L;
static long long near_max = 9223372036854775807.0L - 1024;
static double product = 1.4551915228366852e-11L * -998105.0434432355L;
static double quotient = (double)(-0.8127302574942745L + -849207.3389810477L) / 3;
static int compared = 9223372036854775807.0L > 9223372036854775806.0L;
static int truth = (1.0L + 0x1p-60L) != 1.0L;
// Halfway between two floats once rounded to double, just above it exactly.
static double via_cast = (float)(1.0L + 0x1p-24L + 0x1p-60L);
static float direct = 1.0L + 0x1p-24L + 0x1p-60L;
enum { IN_ENUM = (int)(((long double)(1LL << 62) + 1) - (long double)(1LL << 62)) };

int main(void) {
  volatile long double a = 4.0668346545028844e+18L, b = -1.289077424231692e+18L;
  volatile long double m = 9223372036854775807.0L;
  volatile long double p1 = 1.4551915228366852e-11L, p2 = -998105.0434432355L;
  volatile long double q1 = -0.8127302574942745L, q2 = -849207.3389810477L;
  ASSERT((unsigned long)a, to_ulong);
  ASSERT(4066834654502884400UL, to_ulong);
  ASSERT((long)b, to_long);
  ASSERT((long long)(m - 1024), near_max);
  ASSERT(9223372036854774783LL, near_max);
  double rp = p1 * p2, rq = (double)(q1 + q2) / 3;
  ASSERT(1, product == rp);
  ASSERT(1, quotient == rq);
  ASSERT(1, compared);
  ASSERT(1, truth);
  ASSERT(1, IN_ENUM);
  volatile long double h = 1.0L + 0x1p-24L + 0x1p-60L;
  float rh = h;
  ASSERT(1, via_cast == rh);
  ASSERT(1, direct == rh);
  ASSERT(1, rh > 1.0f);
  return 0;
}
