/* Conversions among the integer types: every narrowing truncates, every
   widening sign- or zero-extends by the source type, _Bool collapses to 0
   or 1, enums behave like int, pointers round-trip through long. Sources
   are volatile so the conversions run at run time. */
#include "test.h"

/* Volatile file-scope values and a few volatile locals are cast to narrower, wider and same-sized
   types, and the results are checked against worked-out constants. The widen_ and narrow_ helpers
   reach the same conversions through a return statement instead of a cast. main runs the four
   groups in turn, and they share no changing state. */
typedef signed char i8;
typedef unsigned char u8;
typedef short i16;
typedef unsigned short u16;
typedef unsigned u32;
typedef unsigned long u64;

enum sign { MINUS = -1, ZERO, PLUS };

static volatile long big = 0x123456789abcdef0L; /* low bytes f0 de bc 9a */
static volatile long neg = -2;
static volatile int i300 = 300;
static volatile int m1 = -1;
static volatile u32 umax = 4294967295u;
static volatile u64 u64max = 18446744073709551615ul;

static long widen_int(int x) {
  return x;
}
static u64 widen_uint(u32 x) {
  return x;
}
static int narrow_long(long x) {
  return x;
}

static void test_narrowing(void) {
  /* 300 is 0x12c, and its low byte 0x2c is 44 whether read as signed or unsigned. */
  ASSERT(44, (i8)i300);
  ASSERT(44, (u8)i300);
  ASSERT(255, (u8)m1);
  ASSERT(-1, (i8)m1);
  /* The low byte 0xf0 is 240, or 240 - 256 = -16 when signed; likewise 0xdef0 is 57072, or -8464. */
  ASSERT(-16, (i8)big);
  ASSERT(0xf0, (u8)big);
  ASSERT(-8464, (i16)big);
  ASSERT(0xdef0, (u16)big);
  ASSERT(-1698898192, (int)big);
  ASSERT(0x9abcdef0u, (u32)big);
  ASSERT(-1698898192L, (long)(int)big); /* high half really dropped */
  ASSERT(0x9abcdef0L, (long)(u32)big);
  ASSERT(-1, (i16)u64max);
  ASSERT(65535, (u16)u64max);
  ASSERT(-1, (int)u64max);
  ASSERT(4294967295L, (long)(u32)u64max);
  ASSERT(-1698898192, narrow_long(big));
  ASSERT(1, (i8)(u16)257);
  ASSERT(-128, (i8)(i16)(u8)128);
  ASSERT(-32768, (i16)(u16)32768);
  /* -300 is 0xfed4 in 16 bits: its low byte 0xd4 is 212 unsigned and -44 signed, and the whole is
     65236 unsigned. */
  volatile i16 s = -300;
  ASSERT(-44, (i8)s);
  ASSERT(212, (u8)s);
  ASSERT(65236, (u16)s);
}

static void test_widening(void) {
  volatile i8 c = -5;
  volatile u8 uc = 251;
  volatile i16 h = -5;
  volatile u16 uh = 65531;
  ASSERT(-5L, (long)c);
  ASSERT(251L, (long)uc);
  ASSERT(-5L, (long)h);
  ASSERT(65531L, (long)uh);
  ASSERT(-1L, (long)m1);
  ASSERT(-1L, widen_int(m1));
  ASSERT(4294967295L, (long)umax);
  ASSERT(4294967295L, (u64)umax);
  ASSERT(4294967295L, widen_uint(umax));
  ASSERT(1, (u64)c == 18446744073709551611ul); /* sign-extended first */
  ASSERT(4294967291u, (u32)c);
  ASSERT(65531, (u16)c);
  /* 251 is the bit pattern of -5 in eight bits, so the inner cast decides the sign before int
     widens it. */
  ASSERT(-5, (int)(i8)uc);
  ASSERT(1, (u64)m1 == u64max);
  ASSERT(-2, (long)(int)neg);
  ASSERT(4294967294u, (u32)neg);
}

static void test_bool(void) {
  volatile long k = 0x100000000L; /* low 32 bits zero */
  volatile int *null = 0;
  int x;
  int *p = &x;
  /* _Bool must look at all 64 bits of k; the next check narrows to int first and so sees only
     zeros. */
  ASSERT(1, (_Bool)k);
  ASSERT(0, (_Bool)(int)k);
  ASSERT(1, (_Bool)m1);
  ASSERT(0, (_Bool)null);
  ASSERT(1, (_Bool)p);
  /* The inner cast comes first: 300 becomes 44, still nonzero, while 256 becomes 0. */
  ASSERT(1, (_Bool)(u8)i300);
  ASSERT(0, (_Bool)(u8)256);
  _Bool b = 7;
  ASSERT(1, b);
  /* b holds 1, not 7, and both operands promote to int, so the sum is 2 and not a _Bool again. */
  ASSERT(2, b + b);
  ASSERT(1, (long)b);
  b = 0;
  ASSERT(0, (u64)b);
  b = big;
  ASSERT(1, b);
}

static void test_enum_and_pointer(void) {
  volatile enum sign e = MINUS;
  ASSERT(-1L, (long)e);
  ASSERT(1, (u64)e == u64max);
  ASSERT(1, e < ZERO);
  ASSERT(1, (double)e == -1.0);
  ASSERT(-1, (int)(long double)e);
  e = PLUS;
  ASSERT(1L, (long)e);
  int arr[2];
  /* The round trip needs a long that is as wide as a pointer. */
  long addr = (long)arr;
  int *back = (int *)addr;
  ASSERT(1, back == arr);
  ASSERT(1, (int *)(long)(arr + 1) == &arr[1]);
  ASSERT(1, (char *)arr + 4 == (char *)&arr[1]);
}

int main(void) {
  test_narrowing();
  test_widening();
  test_bool();
  test_enum_and_pointer();
  return 0;
}
