/* Integer arithmetic of every width and signedness: the usual arithmetic
   conversions, unsigned wrap-around, division and remainder signs, shifts,
   comparisons, logical operators and the comma operator. Operands come
   through volatile objects so that the code runs at run time. */
#include "test.h"

/* Checks integer results against constants worked out by hand, one group of rules per function,
   called in turn from main. The shared volatile operands are only read, so the groups don't depend
   on each other's order. Their values sit near the limits of their types, so a wrong widening,
   sign or operand size changes the answer. */
static volatile signed char sc = -100;
static volatile unsigned char uc = 200;
static volatile short ss = -30000;
static volatile unsigned short us = 60000;
static volatile int si = -7;
static volatile unsigned ui = 4000000000u;
static volatile long sl = -9000000000L;
static volatile unsigned long ul = 18000000000000000000ul;

static int three(void) {
  return 3;
}

static void test_promotions(void) {
  ASSERT(100, uc + sc);  /* both promoted to int */
  ASSERT(-200, sc + sc); /* no char wrap */
  ASSERT(400, uc + uc);
  ASSERT(-60000, ss + ss);
  ASSERT(120000, us + us);
  /* 60000 * 60000 doesn't fit int, which us * us would be computed in after promotion; casting one
     operand moves the whole product to long. */
  ASSERT(3600000000L, (long)us * us);
  ASSERT(3600000000u, (unsigned)us * us);
  ASSERT(3999999993u, ui + si); /* int converted to unsigned */
  ASSERT(1, si < 0);
  ASSERT(0, si < 0u); /* -7 becomes a huge unsigned */
  ASSERT(1, sl < ui); /* unsigned int fits in long */
  ASSERT(-5000000000L, sl + ui);
  /* sl becomes 2^64 - 9000000000, about 1.84e19, which is above ul's 1.8e19. */
  ASSERT(1, (unsigned long)sl > ul); /* long converted to unsigned long */
  ASSERT(0, sl < ul);
  ASSERT(1, ss < us);
  ASSERT(1, sc < uc);
}

static void test_wrap(void) {
  unsigned u = 0;
  u--;
  ASSERT(4294967295u, u);
  u += 2;
  ASSERT(1, u);
  unsigned long x = 0;
  x -= 1;
  ASSERT(-1, x);
  ASSERT(1, x == 18446744073709551615ul);
  x += 2;
  ASSERT(1, x);
  ASSERT(2820130816u, ui * 5u);           /* 20000000000 mod 2^32 */
  ASSERT(17106511852580896768ul, ul * 3); /* mod 2^64 */
  unsigned char c = 250;
  /* The sum 260 is formed in int and cut to its low 8 bits on the store, leaving 4. */
  c += 10;
  ASSERT(4, c);
  signed char d = 127;
  /* 127 + 1 is 128 in int, so nothing overflows; the conversion back to signed char gives -128. */
  d++;
  ASSERT(-128, d);
  unsigned short h = 0;
  h--;
  ASSERT(65535, h);
  short k = 32767;
  k += 1;
  ASSERT(-32768, k);
  /* ui + ui wraps to 3705032704, the two constants bring it to exactly 2^32, which is 0, and the
     added and subtracted 1 cancel. */
  ASSERT(0, (unsigned)(ui + ui + 294967296u + 294967296u + 1u) - 1u);
}

static void test_div_mod(void) {
  volatile int a = -17, b = 5;
  /* Division truncates toward zero and the remainder takes the dividend's sign, so that -3 * 5 +
     -2 gives back -17. */
  ASSERT(-3, a / b);
  ASSERT(-2, a % b);
  ASSERT(3, -a / b);
  ASSERT(2, -a % b);
  ASSERT(-3, -a / -b);
  ASSERT(2, -a % -b);
  /* Above INT_MAX, so a signed divide would see a negative dividend and give another quotient. */
  volatile unsigned ua = 4000000001u, ub = 7;
  ASSERT(571428571, ua / ub);
  ASSERT(4, ua % ub);
  ASSERT(0, ua / 4000000002u);
  volatile long la = -9000000000000000007L, lb = 10;
  ASSERT(-900000000000000000L, la / lb);
  ASSERT(-7, la % lb);
  volatile unsigned long uxa = 18000000000000000003ul;
  ASSERT(1800000000000000000ul, uxa / 10);
  ASSERT(3, uxa % 10);
  ASSERT(2, uxa / 9000000000000000000ul);
  /* 200 must be zero-extended before dividing: 28 * 7 + 4. Read as a signed char it would be -56. */
  volatile unsigned char c1 = 200, c2 = 7;
  ASSERT(28, c1 / c2);
  ASSERT(4, c1 % c2);
  volatile short s1 = -32768;
  ASSERT(-16384, s1 / 2);
  ASSERT(0, s1 % 2);
}

static void test_shifts(void) {
  volatile int n = 4;
  volatile long cnt = 33;
  ASSERT(-8, -128 >> n);         /* arithmetic */
  ASSERT(268435448, -128u >> n); /* logical */
  ASSERT(1L << 33, 1L << cnt);
  ASSERT(-1, -1L >> cnt);
  /* Shifting 64 one bits right by 33 leaves 31 of them, with zeros above. */
  ASSERT(0x7fffffff, 0xffffffffffffffffUL >> cnt);
  ASSERT(0x80000000u, 1u << 31);
  ASSERT(-2147483648L, (long)(int)(1u << 31));
  volatile unsigned char b = 0x81;
  ASSERT(0x102, b << 1); /* promoted, not truncated */
  ASSERT(0x40, b >> 1);
  volatile signed char sb = -128;
  ASSERT(-64, sb >> 1);
  ASSERT(8, 1 << three());
}

static void test_bitwise_and_logic(void) {
  volatile unsigned long m = 0xf0f0f0f0f0f0f0f0ul;
  ASSERT(0x0f0f0f0f0f0f0f0ful, ~m);
  ASSERT(0xf0f0f0f0ul, m & 0xffffffffu);
  ASSERT(0xfffffffff0f0f0f0ul, m | 0xffffffff00000000ul);
  ASSERT(0xff0ff0f0f0f0f0f0ul, m ^ 0x0fff000000000000ul);
  ASSERT(-8, ~7);
  ASSERT(0xfffffff8u, ~7u);
  ASSERT(1, !0);
  ASSERT(0, !si);
  ASSERT(1, !(ul - ul));
  ASSERT(1, si && ul);
  ASSERT(0, si && 0);
  ASSERT(1, 0 || sl);
  ASSERT(0, 0 || (ul - ul));
  int calls = 0;
  /* The left operand settles both this and the next result, so neither increment may run and calls
     stays 0. */
  ASSERT(0, 0 && ++calls);
  ASSERT(1, 1 || ++calls);
  ASSERT(0, calls);
  /* Each comma is a sequence point: calls reaches 2 before the last operand reads it, giving 2 +
     3. */
  ASSERT(5, (calls++, calls++, calls + 3));
  ASSERT(2, calls);
  ASSERT(7, si < 0 ? 7 : 8);
  ASSERT(8, ui < 0 ? 7 : 8);
  ASSERT(2, ({
           int t = 1;
           t + 1;
         }));
}

static void test_comparisons(void) {
  volatile long a = -1, b = 1;
  volatile unsigned long c = 1;
  ASSERT(1, a < b);
  ASSERT(0, a > b);
  ASSERT(1, a <= a);
  ASSERT(1, a >= a);
  ASSERT(0, (unsigned long)a < c);
  ASSERT(1, a != b);
  ASSERT(0, a == b);
  /* The minimum is written as a subtraction because 2147483648 doesn't fit int, so negating it
     would give a long. */
  volatile int x = -2147483647 - 1, y = 2147483647;
  ASSERT(1, x < y);
  ASSERT(1, (unsigned)x > (unsigned)y);
  ASSERT(1, (long)x * 2 == -4294967296L);
  int arr[4];
  int *p = arr, *q = arr + 3;
  ASSERT(1, p < q);
  /* Pointer subtraction counts elements: 12 bytes apart is 3 ints. */
  ASSERT(3, q - p);
  ASSERT(1, p + 3 == q);
  ASSERT(0, p == 0);
}

int main(void) {
  test_promotions();
  test_wrap();
  test_div_mod();
  test_shifts();
  test_bitwise_and_logic();
  test_comparisons();
  return 0;
}
