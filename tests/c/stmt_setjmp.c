/* setjmp results stored through addresses pushed before the call: locals,
   globals, struct members, array elements, operands of larger expressions,
   and several call sites in one function where a longjmp returns to an
   earlier site after a later one has run. */
#include "test.h"
#include <setjmp.h>
#include <string.h>

static jmp_buf env, env2;
static int g;
static struct {
  int a, b;
  int arr[4];
} s, *ps = &s;

/* Clobbers the stack below the caller with calls that take stack slots. */
static void noise(long a, long b, long c, long d, long e, long f, long h, long i) {
  volatile long x[64];
  for (int k = 0; k < 64; k++)
    x[k] = a + b + c + d + e + f + h + i;
}

static void jump(jmp_buf to, int v) {
  char buf[512];
  memset(buf, 0x55, sizeof buf);
  noise(1, 2, 3, 4, 5, 6, 7, 8);
  longjmp(to, v);
}

static int idx(int i) { return i; }

static int local_init(void) {
  int r = setjmp(env);
  noise(9, 9, 9, 9, 9, 9, 9, 9);
  if (r == 0) jump(env, 3);
  return r;
}

static int global_assign(void) {
  g = setjmp(env);
  noise(9, 9, 9, 9, 9, 9, 9, 9);
  if (g == 0) jump(env, 4);
  return g;
}

static int member_assign(void) {
  ps->arr[idx(2)] = setjmp(env);
  noise(9, 9, 9, 9, 9, 9, 9, 9);
  if (s.arr[2] == 0) jump(env, 7);
  return s.arr[2];
}

static int operand(void) {
  long x = 100 + (10 + setjmp(env));
  if (x == 110) jump(env, 5);
  return (int)x;
}

static int sig_variant(void) {
  sigjmp_buf se;
  int r = sigsetjmp(se, 1);
  if (r == 0) siglongjmp(se, 6);
  return r;
}

/* The jump to the first site comes after the second and third sites saved
   their own temporaries; the first site's must still be the ones restored. */
static int earlier_site(void) {
  int r = setjmp(env);
  static int rounds;
  if (r == 0) {
    g = setjmp(env2);
    if (g == 0) jump(env2, 2);
    s.b = setjmp(env2);
    if (s.b == 0 && ++rounds < 5) jump(env, 1);
  }
  ASSERT(2, g);
  ASSERT(0, s.b);
  return r;
}

int main(void) {
  ASSERT(3, local_init());
  ASSERT(4, global_assign());
  ASSERT(7, member_assign());
  ASSERT(115, operand());
  ASSERT(6, sig_variant());
  ASSERT(1, earlier_site());
  return 0;
}
