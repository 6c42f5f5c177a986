/* Every conversion between the twelve scalar types, compared value by value
   with the same conversion built by gcc (convert_pairs.peer.c). Floating
   sources are only converted to integer types whose range holds them. */
#include "test.h"
#include "convert_pairs.h"

/* PAIR declares the gcc-built gcc_S_T and defines a static vexa_S_T with the same cast, once for
   each source and target. main then expands the type list again with TARGETS, which feeds the
   samples of each source through both functions and compares the results. A mismatch is printed
   and counted in failures rather than ending the run, so the ASSERT after the loops comes when all
   pairs have been tried. */
#define PAIR(S, T)                                                                                 \
  T gcc_##S##_##T(S x);                                                                            \
  static T vexa_##S##_##T(S x) {                                                                   \
    return (T)x;                                                                                   \
  }
/* SCALARS hands each of its twelve rows to PAIRS_FROM, which uses just the type name and expands
   PAIR for twelve targets: 144 pairs. PAIR must therefore be defined before this line. */
SCALARS(PAIRS_FROM)
#undef PAIR

/* Sample values of each source type: edges, their neighbours, fractions. */
static i8 in_i8[] = {0, 1, -1, 44, 127, -128, -100};
/* -129 and 128 lie just outside i8, so narrowing wraps them to 127 and -128. */
static i16 in_i16[] = {0, 300, -300, 32767, -32768, 255, -129, 128};
/* The lowest int is written as a subtraction because 2147483648 does not fit int and its negation
   would have type long. 16777217 is 2^24 + 1, the first positive integer a float cannot hold; it
   rounds to 16777216. */
static i32 in_i32[] = {0, 1, -1, 2147483647, -2147483647 - 1, 65536, -40000, 300, 16777217};
/* 9007199254740993 is 2^53 + 1, which falls between two doubles and rounds to the even one,
   9007199254740992. */
static i64 in_i64[] = {0,
                       -1,
                       0x123456789abcdef0,
                       -9223372036854775807L - 1,
                       9223372036854775807L,
                       4294967296,
                       -4294967297,
                       9007199254740993,
                       70000};
static u8 in_u8[] = {0, 1, 127, 128, 200, 255};
static u16 in_u16[] = {0, 255, 256, 32767, 32768, 40000, 65535};
static u32 in_u32[] = {0, 1, 2147483647, 2147483648u, 3000000000u, 4294967295u, 16777217};
/* 9223372036854777857 is 2^63 + 2049. Doubles there are 2048 apart, so it must round down to 2^63
   + 2048. */
static u64 in_u64[] = {0,
                       1,
                       4294967295,
                       4294967296,
                       9223372036854775807,
                       9223372036854775808ul,
                       9223372036854777857ul,
                       10000000000000000000ul,
                       18446744073709551615ul,
                       9007199254740993};
/* 127.9 and -128.9 still fit i8, as 127 and -128. 1.8e19 fits u64 but not i64, and 1e-40 is
   subnormal, yet must give _Bool 1. */
static f32 in_f32[] = {0.0f,    -0.0f,   0.5f,     -0.5f,     1.0f,   -2.75f,         127.9f,
                       -128.9f, 255.5f,  40000.7f, -32768.0f, 3e9f,   -2147483648.0f, 1e10f,
                       9.2e18f, 1.8e19f, -9e18f,   1e-40f,    3.4e38f};
/* 1e-310 is a subnormal double that becomes zero as a float but 1 as a _Bool. */
static f64 in_f64[] = {0.0,
                       -0.0,
                       0.5,
                       -0.5,
                       1.0,
                       -2.9,
                       2.9,
                       127.5,
                       -128.5,
                       255.99,
                       65535.5,
                       -32768.5,
                       2147483647.5,
                       4294967295.5,
                       -2147483648.5,
                       1e19,
                       9223372036854775808.0,
                       18446744073709549568.0,
                       -9.2e18,
                       0.1,
                       1e-310,
                       1e38};
/* The values next to 2^63 and 2^64 use all the precision of long double, so a detour through
   double would change them. */
static f80 in_f80[] = {0.0L,
                       -0.0L,
                       0.5L,
                       -0.5L,
                       1.0L,
                       -2.9L,
                       2.9L,
                       127.5L,
                       -128.5L,
                       255.99L,
                       65535.5L,
                       -32768.5L,
                       2147483647.5L,
                       3e9L,
                       4294967295.5L,
                       -2147483648.5L,
                       1e19L,
                       9223372036854775808.0L,
                       9223372036854775807.0L,
                       18446744073709551615.0L,
                       -9223372036854775808.0L,
                       0.1L,
                       1e38L};
static b1 in_b1[] = {0, 1};

/* Works on true arrays only, since a pointer would give the wrong size; the cast matches the int
   loop counter. */
#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

static int failures;

/* Truncation toward zero stays defined while lo - 1 < v < hi + 1. */
static int fits(long double v, int unbounded, long double lo, long double hi) {
  /* For u8 the open interval is -1 to 256: -0.5 passes and truncates to 0, 255.99 passes and gives
     255, and 3e9 is left out. For the 64-bit types lo - 1 and hi + 1 are still exact, because long
     double has 64 significant bits. */
  return unbounded || (v > lo - 1 && v < hi + 1);
}

/* Integer sources skip no sample, since every integer value converts to each target. The
   comparison is by value, so 0.0 and -0.0 count as equal. Printing through long double lets one
   format serve all twelve types, as it holds each of their values. */
#define CHECK_PAIR(S, s_floating, T, t_unbounded, lo, hi)                                          \
  for (int i = 0; i < COUNT(in_##S); i++) {                                                        \
    S x = in_##S[i];                                                                               \
    if (s_floating && !fits(x, t_unbounded, lo, hi)) continue;                                     \
    T want = gcc_##S##_##T(x), got = vexa_##S##_##T(x);                                            \
    if (want != got) {                                                                             \
      printf("(%s)%s, sample %d: expected %Lg, got %Lg\n", #T, #S, i, (long double)want,           \
             (long double)got);                                                                    \
      failures++;                                                                                  \
    }                                                                                              \
  }

/* The arguments describe the target T, while the source is fixed on each line. The 1 marks the
   three floating sources, whose samples must pass the range check against T. */
#define TARGETS(T, t_unbounded, lo, hi)                                                            \
  CHECK_PAIR(i8, 0, T, t_unbounded, lo, hi)                                                        \
  CHECK_PAIR(i16, 0, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(i32, 0, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(i64, 0, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(u8, 0, T, t_unbounded, lo, hi)                                                        \
  CHECK_PAIR(u16, 0, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(u32, 0, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(u64, 0, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(f32, 1, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(f64, 1, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(f80, 1, T, t_unbounded, lo, hi)                                                       \
  CHECK_PAIR(b1, 0, T, t_unbounded, lo, hi)

int main(void) {
  /* Expands to 144 loops in a row, each with its own i, x, want and got. */
  SCALARS(TARGETS)
  ASSERT(0, failures);
  return 0;
}
