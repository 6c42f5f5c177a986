/* Shared by convert_pairs.c (built by vexa) and convert_pairs.peer.c (built
   by gcc): the twelve scalar types and one conversion function per pair. */
typedef signed char i8;
typedef short i16;
typedef int i32;
typedef long i64;
typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned u32;
typedef unsigned long u64;
typedef float f32;
typedef double f64;
typedef long double f80;
typedef _Bool b1;

/* X(type, takes any value?, lowest, highest): a floating value converts
   to a floating type or _Bool whatever its size. */
#define SCALARS(X)                                                                                 \
  X(i8, 0, -128.0L, 127.0L)                                                                        \
  X(i16, 0, -32768.0L, 32767.0L)                                                                   \
  X(i32, 0, -2147483648.0L, 2147483647.0L)                                                         \
  X(i64, 0, -9223372036854775808.0L, 9223372036854775807.0L)                                       \
  X(u8, 0, 0.0L, 255.0L)                                                                           \
  X(u16, 0, 0.0L, 65535.0L)                                                                        \
  X(u32, 0, 0.0L, 4294967295.0L)                                                                   \
  X(u64, 0, 0.0L, 18446744073709551615.0L)                                                         \
  X(f32, 1, 0, 0)                                                                                  \
  X(f64, 1, 0, 0)                                                                                  \
  X(f80, 1, 0, 0)                                                                                  \
  X(b1, 1, 0, 0)

/* For every source S, every target T: PAIR(S, T). */
#define PAIRS_FROM(S, f, lo, hi)                                                                   \
  PAIR(S, i8)                                                                                      \
  PAIR(S, i16) PAIR(S, i32) PAIR(S, i64) PAIR(S, u8) PAIR(S, u16) PAIR(S, u32) PAIR(S, u64)        \
      PAIR(S, f32) PAIR(S, f64) PAIR(S, f80) PAIR(S, b1)
