/* Frames: over-aligned locals are aligned at run time (also with stack
   parameters and in variadic functions), parameters beyond the registers,
   alloca keeps values already pushed for an enclosing call, variable-length
   arrays in loops, small struct parameters of odd sizes. */
#include "test.h"
#include <stdarg.h>
#include <stdint.h>

static int aligned32(void) {
  _Alignas(32) char a[3];
  char pad = 1;
  _Alignas(32) int b = 5;
  a[0] = pad;
  return ((uintptr_t)a % 32 == 0) + ((uintptr_t)&b % 32 == 0) * 2 + b * 0;
}

static long aligned64_params(long a, long b, long c, long d, long e, long f,
                             long g, long h) {
  _Alignas(64) char buf[64];
  buf[63] = (char)h;
  return ((uintptr_t)buf % 64 == 0) * 1000 + a + b + c + d + e + f + g * 10 + buf[63] * 100;
}

static long aligned_variadic(int n, ...) {
  _Alignas(64) long slot = 0;
  va_list ap;
  va_start(ap, n);
  for (int i = 0; i < n; i++)
    slot += va_arg(ap, long);
  va_end(ap);
  return ((uintptr_t)&slot % 64 == 0) * 1000000 + slot;
}

static int misalign_then_check(int depth) {
  char c[depth + 1];
  c[0] = 0;
  if (depth > 0)
    return misalign_then_check(depth - 1) + c[0];
  return aligned32();
}

static long sum3(long a, long b, long c) { return a * 100 + b * 10 + c; }

/* alloca is the compiler's builtin, no header needed. The 4 pushed for sum3
   before the alloca must still be there for the call. */
static int alloca_during_call(void) {
  char *p;
  long r = sum3(4, (long)(p = alloca(1)) & 0, 7);
  p[0] = 9;
  return (int)r + p[0];
}

static int vla_loop(int n) {
  int total = 0;
  for (int i = 1; i <= n; i++) {
    int v[i];
    for (int j = 0; j < i; j++)
      v[j] = j;
    total += v[i - 1] + (int)(sizeof v / sizeof v[0]);
  }
  return total;
}

struct c3 { char a, b, c; };
struct c7 { char v[7]; };
struct s12 { int a, b, c; };

static int odd_structs(struct c3 x, struct c7 y, struct s12 z, int tail) {
  return x.a + x.b * 2 + x.c * 3 + y.v[0] + y.v[6] * 10 + z.c * 100 + tail * 1000;
}

int main(void) {
  ASSERT(3, aligned32());
  ASSERT(1000 + 21 + 70 + 800, aligned64_params(1, 2, 3, 4, 5, 6, 7, 8));
  ASSERT(1000015, aligned_variadic(5, 1L, 2L, 3L, 4L, 5L));
  ASSERT(1000000 + 36, aligned_variadic(8, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L));
  for (int d = 0; d < 5; d++)
    ASSERT(3, misalign_then_check(d));
  ASSERT(416, alloca_during_call());
  ASSERT(2 * (1 + 2 + 3 + 4 + 5 + 6) - 6, vla_loop(6));
  struct c3 x = {1, 2, 3};
  struct c7 y = {{4, 0, 0, 0, 0, 0, 5}};
  struct s12 z = {0, 0, 6};
  ASSERT(14 + 4 + 50 + 600 + 7000, odd_structs(x, y, z, 7));
  return 0;
}
