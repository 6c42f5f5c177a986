// flags: -std=c23
/* The type-generic bit builtins on every unsigned type (8 to 128 bits and
   bit-precise widths): the lowered code against a plain bit-by-bit
   reference on edge values, the folded constants, the result types, and
   <stdbit.h> over them. */
#include <stdbit.h>
#include "test.h"

typedef unsigned __int128 u128;

// These values index the array that ALL fills, so their order must match the order of the calls
// there. OPS comes last and is therefore the number of operations, 16.
enum { LZ, LO, TZ, TO, FLZ, FLO, FTZ, FTO, CZ, CO, SINGLE, WIDTH, FLOOR, CEIL, ROTL, ROTR, OPS };

// i must lie between 0 and 127, the valid shift counts for u128.
static int bit(u128 v, int i) {
  return (int)(v >> i & 1);
}

// Bit by bit, from the definitions.
static u128 reference(int op, u128 v, int w, int n) {
  // The runs of equal bits at both ends and the number of ones are counted first, and nearly every
  // answer is derived from them. For v = 0x10 at w = 8: lz = 3, tz = 4, lo = to = 0, ones = 1.
  int lz = 0, lo = 0, tz = 0, to = 0, ones = 0;
  // The bound is tested before the bit, so a zero value stops at lz = w instead of asking for bit
  // -1.
  while (lz < w && !bit(v, w - 1 - lz))
    lz++;
  while (lo < w && bit(v, w - 1 - lo))
    lo++;
  while (tz < w && !bit(v, tz))
    tz++;
  while (to < w && bit(v, to))
    to++;
  for (int i = 0; i < w; i++)
    ones += bit(v, i);
  // Shifting a 128-bit value by 128 is undefined, so the full width has its own mask.
  u128 mask = w == 128 ? ~(u128)0 : ((u128)1 << w) - 1, r = 0;
  switch (op) {
  case LZ:
    return lz;
  case LO:
    return lo;
  case TZ:
    return tz;
  case TO:
    return to;
  case FLZ:
    // Positions count from 1, with 0 meaning not found. The first zero from the top comes right
    // after the leading ones, hence lo + 1; the three cases below follow the same pattern.
    return lo == w ? 0 : lo + 1;
  case FLO:
    return lz == w ? 0 : lz + 1;
  case FTZ:
    return to == w ? 0 : to + 1;
  case FTO:
    return tz == w ? 0 : tz + 1;
  case CZ:
    return w - ones;
  case CO:
    return ones;
  case SINGLE:
    return ones == 1;
  case WIDTH:
    return w - lz;
  case FLOOR:
    // Zero has no highest bit and would give a shift by -1, so it is answered separately. For 33
    // at w = 8, lz is 2 and the result is 1 << 5 = 32.
    return v ? (u128)1 << (w - lz - 1) : 0;
  case CEIL:
    // Doubles r until it reaches v. At 128 bits r can shift out to 0, and the test of r ends the
    // loop; at smaller widths the mask turns 2^w into 0. A zero v gives 1.
    for (r = 1; r && r < v; r <<= 1)
      ;
    return r & mask;
  case ROTL:
  case ROTR:
    for (int i = 0; i < w; i++) {
      // The remainder of a negative count is negative in C, so w is added before the last
      // remainder to bring k into 0..w-1. Rotating bit 0 left by -1 at w = 8 gives -1, then 7.
      int k = ((op == ROTL ? i + n % w : i - n % w) % w + w) % w;
      r |= (u128)bit(v, i) << k;
    }
    return r;
  }
  return 0;
}

// One call for each operation, in the order of the enumeration, forming the initializer of got.
// The argument is repeated in every call, so it should have no side effects.
#define ALL(x, n)                                                                                  \
  {                                                                                                \
    __builtin_stdc_leading_zeros(x), __builtin_stdc_leading_ones(x),                               \
        __builtin_stdc_trailing_zeros(x), __builtin_stdc_trailing_ones(x),                         \
        __builtin_stdc_first_leading_zero(x), __builtin_stdc_first_leading_one(x),                 \
        __builtin_stdc_first_trailing_zero(x), __builtin_stdc_first_trailing_one(x),               \
        __builtin_stdc_count_zeros(x), __builtin_stdc_count_ones(x),                               \
        __builtin_stdc_has_single_bit(x), __builtin_stdc_bit_width(x),                             \
        __builtin_stdc_bit_floor(x), __builtin_stdc_bit_ceil(x), __builtin_stdc_rotate_left(x, n), \
        __builtin_stdc_rotate_right(x, n)                                                          \
  }

// Defines run_W, which cuts v down to T and gives the reference that same reduced value. W must be
// the exact width of T, and a plain number since it also forms the function's name.
#define RUN(T, W)                                                                                  \
  static void run_##W(u128 v, int n) {                                                             \
    T x = (T)v;                                                                                    \
    u128 got[OPS] = ALL(x, n);                                                                     \
    for (int op = 0; op < OPS; op++) {                                                             \
      u128 want = reference(op, (u128)x, W, n);                                                    \
      if (got[op] != want) {                                                                       \
        printf("width %d op %d value %llx:%llx count %d: got %llx, want %llx\n", W, op,            \
               (unsigned long long)((u128)x >> 64), (unsigned long long)x, n,                      \
               (unsigned long long)got[op], (unsigned long long)want);                             \
        failures++;                                                                                \
      }                                                                                            \
    }                                                                                              \
  }

// Has to stand before the first RUN line, because the expanded functions use it.
static int failures;
RUN(unsigned char, 8)
RUN(unsigned short, 16)
RUN(unsigned, 32)
RUN(unsigned long, 64)
RUN(u128, 128)
RUN(unsigned _BitInt(1), 1)
RUN(unsigned _BitInt(7), 7)
RUN(unsigned _BitInt(40), 40)
RUN(unsigned _BitInt(65), 65)
RUN(unsigned _BitInt(100), 100)

#define BIT(n) ((u128)1 << (n))
static const u128 edges[] = {0,
                             1,
                             2,
                             3,
                             0x80,
                             0xff,
                             0x7f,
                             0x100,
                             BIT(15),
                             0xffff,
                             BIT(31) + 1,
                             ~0u,
                             BIT(39),
                             BIT(63),
                             ~0ULL,
                             BIT(64),
                             BIT(64) - 1,
                             BIT(99),
                             BIT(127),
                             ~(u128)0,
                             ~(u128)0 - 1,
                             0x5a5a5a5a5a5a5a5aULL * BIT(60)};

// Folded at compile time, with the type of the argument where gcc gives it.
static_assert(__builtin_stdc_leading_zeros((unsigned char)1) == 7);
// The next power of two above 0x80000001 is 2^32, which does not fit in unsigned, so the answer is
// 0.
static_assert(__builtin_stdc_bit_ceil(5u) == 8 && __builtin_stdc_bit_ceil(0x80000001u) == 0);
// 10000001 moves up by one and its top bit comes round to the bottom: 00000011.
static_assert(__builtin_stdc_rotate_left((unsigned char)0x81, 1) == 3);
// A right rotation by -1 is a left rotation by 1.
static_assert(__builtin_stdc_rotate_right((unsigned _BitInt(7))1, -1) == 2);
// The 64 ones lie across the middle of the value, so both halves must be counted.
static_assert(__builtin_stdc_count_ones((u128)~0ULL << 32) == 64);
// The cast and minus bind before the shift, leaving 2^99 - 1, whose highest bit is 98.
static_assert(__builtin_stdc_bit_floor((unsigned _BitInt(100)) - 1 >> 1) == BIT(98));
// With no default branch, a result of any other type fails to compile.
static_assert(_Generic(__builtin_stdc_bit_floor((unsigned short)3), unsigned short : 1));
static_assert(_Generic(__builtin_stdc_has_single_bit(4u), bool : 1));
static_assert(_Generic(__builtin_stdc_leading_zeros(4ul), unsigned : 1));
#if !__has_builtin(__builtin_stdc_trailing_ones) || !__has_builtin(__builtin_stdc_rotate_left)
#error the stdc builtins are known to __has_builtin
#endif

int main(void) {
  // Covers no rotation, whole turns such as 7 and 8, counts beyond the width, and negative counts.
  int counts[] = {0, 1, 3, 7, 8, 63, 64, 65, 130, -1, -9};
  for (unsigned i = 0; i < sizeof edges / sizeof edges[0]; i++)
    for (unsigned j = 0; j < sizeof counts / sizeof counts[0]; j++) {
      // Each function reduces the edge to its own width, so 0x100 reaches run_8 as 0.
      run_8(edges[i], counts[j]);
      run_16(edges[i], counts[j]);
      run_32(edges[i], counts[j]);
      run_64(edges[i], counts[j]);
      run_128(edges[i], counts[j]);
      run_1(edges[i], counts[j]);
      run_7(edges[i], counts[j]);
      run_40(edges[i], counts[j]);
      run_65(edges[i], counts[j]);
      run_100(edges[i], counts[j]);
    }
  ASSERT(0, failures);

  // <stdbit.h>: the type-generic macros and the functions of each type.
  ASSERT(202311, __STDC_VERSION_STDBIT_H__);
  ASSERT(1, __STDC_ENDIAN_NATIVE__ == __STDC_ENDIAN_LITTLE__);
  // The suffix sets the width: 0x10 has its top bit at position 4, leaving 3 zeros above it in 8
  // bits, 11 in 16 and 59 in 64.
  ASSERT(3, stdc_leading_zeros_uc(0x10));
  ASSERT(11, stdc_leading_zeros_us(0x10));
  ASSERT(59, stdc_leading_zeros_ull(0x10));
  ASSERT(4, stdc_trailing_zeros_ui(0x10));
  ASSERT(2, stdc_count_ones_ul(0x11));
  ASSERT(1, stdc_has_single_bit_ui(64));
  ASSERT(64, stdc_bit_ceil_ul(33));
  ASSERT(32, stdc_bit_floor_us(33));
  ASSERT(6, stdc_bit_width((unsigned char)33));
  ASSERT(1, _Generic(stdc_bit_floor((unsigned short)9), unsigned short : 1));
  // 16 is bit 4, which is position 5 when counting from 1.
  ASSERT(5, stdc_first_trailing_one((unsigned _BitInt(9))16));
  printf("OK\n");
  return 0;
}
