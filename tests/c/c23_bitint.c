// flags: -std=c23
/* Bit-precise integers: their types under the usual arithmetic
   conversions (no integer promotion; rank by width, a standard type above
   a _BitInt of its width), wrap-around modulo 2^N, the wb and uwb
   constants, bit-fields, and constant folding that agrees with run time. */
#include <limits.h>
#include "test.h"

#define TYPE(e)                                                                                    \
  _Generic((e), _BitInt(7) : 1, _BitInt(8) : 2, unsigned _BitInt(7) : 3, int : 4, unsigned : 5,    \
           _BitInt(32) : 6, unsigned _BitInt(32) : 7, _BitInt(33) : 8, long : 9,                   \
           unsigned long : 10, _BitInt(2) : 11, unsigned _BitInt(1) : 12, _BitInt(65) : 13,        \
           unsigned _BitInt(128) : 14, signed char : 15, unsigned _BitInt(33) : 16,                \
           _BitInt(64) : 17, default : 0)

struct bits {
  _BitInt(5) s : 3;
  unsigned _BitInt(12) u : 4;
  unsigned _BitInt(40) wide : 36;
};

static unsigned _BitInt(4) folded_wrap = 15uwb + 1uwb;
static _BitInt(7) folded_neg = (_BitInt(7))100;
static unsigned _BitInt(100) folded_big = (unsigned _BitInt(100)) - 1 >> 90;
static _BitInt(70) folded_wide_literal = 0x3f'ffff'ffff'ffff'ffffwb;

int main(void) {
  _BitInt(7) a = 1;
  unsigned _BitInt(7) ua = 1;
  ASSERT(1, TYPE(a + a));
  ASSERT(1, TYPE(-a));
  ASSERT(1, TYPE(a << 2));
  ASSERT(2, TYPE((_BitInt(8))0));
  ASSERT(15, TYPE((signed char)0));
  ASSERT(3, TYPE(a + ua));
  ASSERT(4, TYPE(a + 1));
  ASSERT(4, TYPE(a + (char)1));
  ASSERT(5, TYPE(ua + 1u));
  ASSERT(4, TYPE((_BitInt(32))1 + 1));
  ASSERT(5, TYPE((unsigned _BitInt(32))1 + 1));
  ASSERT(7, TYPE((_BitInt(32))1 + (unsigned _BitInt(32))1));
  ASSERT(8, TYPE((_BitInt(33))1 + 1u));
  ASSERT(16, TYPE((_BitInt(33))1 + (unsigned _BitInt(33))1));
  ASSERT(9, TYPE((_BitInt(33))1 + 1L));
  ASSERT(10, TYPE((_BitInt(64))1 + 1UL));
  ASSERT(9, TYPE((_BitInt(64))1 + 1L));
  ASSERT(13, TYPE((_BitInt(65))1 + 1UL));
  ASSERT(11, TYPE(1wb));
  ASSERT(11, TYPE(0WB));
  ASSERT(12, TYPE(1uwb));
  ASSERT(12, TYPE(0Uwb));
  ASSERT(1, TYPE(63wb));
  ASSERT(2, TYPE(64wb));
  ASSERT(3, TYPE(127uwb));
  ASSERT(17, TYPE(0x7fff'ffff'ffff'ffffwb));
  ASSERT(14, TYPE(0xffff'ffff'ffff'ffff'ffff'ffff'ffff'ffffuwb));
  ASSERT(128, BITINT_MAXWIDTH);
  ASSERT(1, sizeof(1wb) == 1 && sizeof(0x1'0000'0000'0000'0000wb) == 16);

  // Wrap-around at the width, at run time.
  a = 63;
  a++;
  ASSERT(-64, a);
  ua = 127;
  ua += 2;
  ASSERT(1, ua);
  ua = 0;
  ua--;
  ASSERT(127, ua);
  unsigned _BitInt(4) n = 9;
  n *= 2;
  ASSERT(2, n);
  ASSERT(7, (unsigned _BitInt(3)) - 1);
  ASSERT(-1, (_BitInt(3))7);
  ASSERT(3, (_BitInt(3)) - 5);
  ASSERT(-3, ~(_BitInt(3))2);
  ASSERT(5, ~(unsigned _BitInt(3))2);
  unsigned _BitInt(100) big = 1;
  big <<= 99;
  ASSERT(1, big * 2 == 0);
  ASSERT(1, (big >> 99) == 1);
  ASSERT(1, ((unsigned _BitInt(100)) - 1 >> 64) == 0xfffffffffULL);
  _BitInt(100) sbig = -1;
  ASSERT(-1, sbig >> 99);
  ASSERT(-2, (long long)(sbig * 2));
  ASSERT(1, (_BitInt(100))(big - 1) > 0);
  ASSERT(1, (_BitInt(100))big < 0);
  ASSERT(-3, (long long)((_BitInt(40)) - 7 / 2));
  ASSERT(1, (unsigned _BitInt(40)) - 1 == 0xff'ffff'ffffULL);
  ASSERT(1, (double)(unsigned _BitInt(100))(big >> 40) == 576460752303423488.0);

  // The same expressions folded by the compiler.
  ASSERT(0, folded_wrap);
  ASSERT(-28, folded_neg);
  ASSERT(1023, (long long)folded_big);
  ASSERT(1, folded_wide_literal == ((_BitInt(70))1 << 66) * 16 - 1);
  static_assert((unsigned _BitInt(3))9 == 1);
  static_assert((_BitInt(5))20 == -12);
  static_assert(TYPE(1wb + 1wb) == 11);

  // Bit-fields of bit-precise type keep that type.
  struct bits b = {3, 15, 0xf'ffff'ffffuwb};
  ASSERT(3, b.s);
  b.s += 1;
  ASSERT(-4, b.s);
  b.u++;
  ASSERT(0, b.u);
  b.wide += 1;
  ASSERT(0, (long long)b.wide);
  b.wide -= 2;
  ASSERT(0xf'ffff'fffeLL, (long long)b.wide);
  ASSERT(0, TYPE(b.u) == 4);

  // Overflow is judged at the width of the result.
  unsigned _BitInt(7) r7;
  _BitInt(7) s7;
  ASSERT(1, __builtin_add_overflow(127, 1, &r7));
  ASSERT(0, r7);
  ASSERT(0, __builtin_add_overflow(100, 26, &r7));
  ASSERT(126, r7);
  ASSERT(1, __builtin_sub_overflow(-64, 1, &s7));
  ASSERT(63, s7);
  ASSERT(0, __builtin_mul_overflow(-8, 8, &s7));
  ASSERT(1, __builtin_mul_overflow(8, 8, &s7));
  ASSERT(1, __builtin_mul_overflow((unsigned _BitInt(100))1 << 99, 2, &big));
  ASSERT(0, __builtin_mul_overflow((unsigned _BitInt(100))1 << 98, 2, &big));

  // The atomic builtins and _Atomic objects wrap at the width too.
  _BitInt(7) at = 63;
  ASSERT(-64, __atomic_add_fetch(&at, 1, __ATOMIC_SEQ_CST));
  ASSERT(-64, __atomic_fetch_sub(&at, 1, __ATOMIC_SEQ_CST));
  ASSERT(63, at);
  _Atomic unsigned _BitInt(7) atomic7 = 127;
  atomic7 += 1;
  ASSERT(0, atomic7);

  // The Russian spelling is the same type.
  _Битцел(7) r = 63;
  ASSERT(1, TYPE(r + a));
  беззнак _Битцел(100) rb = big;
  ASSERT(1, rb == big);
  printf("OK\n");
  return 0;
}
