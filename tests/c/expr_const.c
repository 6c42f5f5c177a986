/* Constant expressions: values reduced to each node's type, unsigned
   division, shifts and comparisons, floating constants, address constants,
   array sizes, and 64-bit case labels. Every value here is fixed at compile
   time (enumerators, static initializers, array lengths). */
#include "test.h"

#if ~0U == 0xFFFFFFFF || (0xFFFFFFFF + 1) != 0x100000000 || -1 < 0u
#error "#if arithmetic is not done in intmax_t/uintmax_t"
#endif
#if 0 && (1 / 0)
#error "the right operand of a false && was evaluated"
#endif

/* Every enumerator folds with the type of its own operands: (unsigned char)300 is 300 - 256 = 44,
   (signed char)200 is 200 - 256 = -56, and (_Bool)256 is 1 because that conversion tests for
   nonzero instead of keeping the low byte. */
enum {
  E_SHR = (int)(~0u >> 1),
  E_UCHAR = (unsigned char)300,
  E_SCHAR = (signed char)200,
  E_DIV = -1 / 2,
  E_MOD = -7 % 3,
  E_UDIV = 0xFFFFFFFFu / 2 > 0,
  /* The usual conversions turn -1 into 4294967295, so the comparison is false and the enumerator
     is 0. */
  E_CMP = -1 < 0u,
  E_SHIFT = -8 >> 1,
  E_COND = 1 ? 2 : 3,
  E_BOOL = (_Bool)256,
};

static long shr = (int)(~0u >> 1);
/* The sum wraps in 32 bits before it widens to long, giving 0 and not 4294967296. */
static long wrap_u32 = 4294967295u + 1;
static long wrap_u64 = 18446744073709551615ul + 1;
static long cast_u32 = (unsigned)-1;
static long cast_u16 = (unsigned short)-1;
static long cast_s16 = (short)40000;
static long not_u = ~0u;
static long udiv = 0xFFFFFFF0u / 16;
static long umod = (unsigned)-1 % 10;
static long ushr = (unsigned)-8 >> 1;
static long lshr = 0x8000000000000000ul >> 63;
/* The signed shift copies the sign bit down and gives -1; the same bits shifted as unsigned in
   lshr give 1. */
static long sshr = (long)0x8000000000000000ul >> 63;
static long ucmp = 0xFFFFFFFFu > 1;
static long ulcmp = 0x8000000000000000ul > 1;
static long neg_u = -1u;
static long mul_wrap = 0x7FFFFFFF * 2;
/* 1e19 exceeds the range of long but fits unsigned long, so the cast must convert as unsigned;
   dividing by 10^12 leaves 10000000. */
static long from_double = (unsigned long)1e19 / 1000000000000ul;
static long trunc_neg = (int)-2.9;
static long float_cmp = 0.5 < 0.7;
static long float_and = 0.5 && 1;
static long float_not = !0.25;
static double big_u = (double)18446744073709551615ul;
static double third = 1 / 3.0;
static double via_float = (double)(float)0.1;
static double from_uint = (unsigned)-1;

static int arr[10];
static int *p_elem = &arr[2];
static char *p_bytes = (char *)&arr + 5;
static int *p_end = arr + 10;
struct pair { int a; int b[3]; };
static struct pair pr;
static int *p_member = &pr.b[1];
/* b starts at offset 4, so two elements further is byte 12. */
static int *p_member2 = pr.b + 2;

static char fixed[10 % 4];
/* Unsigned division: 4294967295 / 268435456 truncates to 15. Divided as signed, -1 would give a
   length of 0. */
static char sized[(unsigned)-1 / 0x10000000u];

/* Labels convert to unsigned long and compare in all 64 bits: 0x180000000 shares its low half with
   the first label, yet must return 0. */
static int case64(unsigned long v) {
  switch (v) {
  case 0x80000000u:
    return 1;
  case 0xFFFFFFFF00000000ul:
    return 2;
  case 1 ... 3:
    return 3;
  }
  return 0;
}

static int case32(int v) {
  switch (v) {
  case -1:
    return 1;
  case 'a' ... 'z':
    return 2;
  /* The cast reduces the label to 255, so 255 matches while 511 reaches the final return. */
  case (unsigned char)0x1FF:
    return 3;
  }
  return 0;
}

int main(void) {
  ASSERT(2147483647, E_SHR);
  ASSERT(44, E_UCHAR);
  ASSERT(-56, E_SCHAR);
  ASSERT(0, E_DIV);
  ASSERT(-1, E_MOD);
  ASSERT(1, E_UDIV);
  ASSERT(0, E_CMP);
  ASSERT(-4, E_SHIFT);
  ASSERT(2, E_COND);
  ASSERT(1, E_BOOL);

  ASSERT(2147483647, shr);
  ASSERT(0, wrap_u32);
  ASSERT(0, wrap_u64);
  ASSERT(4294967295, cast_u32);
  ASSERT(65535, cast_u16);
  ASSERT(-25536, cast_s16);
  ASSERT(4294967295, not_u);
  ASSERT(268435455, udiv);
  ASSERT(5, umod);
  ASSERT(2147483644, ushr);
  ASSERT(1, lshr);
  ASSERT(-1, sshr);
  ASSERT(1, ucmp);
  ASSERT(1, ulcmp);
  ASSERT(4294967295, neg_u);
  ASSERT(-2, mul_wrap);
  ASSERT(10000000, from_double);
  ASSERT(-2, trunc_neg);
  ASSERT(1, float_cmp);
  ASSERT(1, float_and);
  ASSERT(0, float_not);
  ASSERT(1, big_u == 18446744073709551615.0);
  ASSERT(1, big_u > 1.8e19);
  /* Being volatile, the divisor forces a division at run time to compare with the folded one. */
  volatile double three = 3;
  ASSERT(1, third == 1 / three);
  ASSERT(1, via_float == (double)(float)0.1);
  ASSERT(0, via_float == 0.1);
  ASSERT(1, from_uint == 4294967295.0);

  ASSERT(8, (char *)p_elem - (char *)arr);
  ASSERT(5, p_bytes - (char *)arr);
  ASSERT(10, p_end - arr);
  ASSERT(8, (char *)p_member - (char *)&pr);
  ASSERT(12, (char *)p_member2 - (char *)&pr);

  ASSERT(2, sizeof fixed);
  ASSERT(15, sizeof sized);

  ASSERT(1, case64(0x80000000ul));
  ASSERT(0, case64(0x180000000ul));
  ASSERT(2, case64(0xFFFFFFFF00000000ul));
  ASSERT(0, case64(0));
  ASSERT(3, case64(2));
  ASSERT(1, case32(-1));
  ASSERT(2, case32('q'));
  ASSERT(3, case32(255));
  ASSERT(0, case32(511));
  return 0;
}
