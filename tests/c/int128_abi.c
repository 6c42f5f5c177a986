/* The System V convention for __int128: two general registers, low half
   first; the whole value on the stack, 16-byte aligned, when fewer than two
   registers are left; %rax:%rdx for the result; two INTEGER eightbytes in
   a struct; va_arg from registers and from the stack. Calls go both ways
   between vexa and gcc code. */
#include "test.h"
#include <stdarg.h>
typedef __int128 i128;
typedef unsigned __int128 u128;
struct pair {
  i128 v;
};
struct mixed {
  long tag;
  i128 v;
};
struct two {
  unsigned __int128 a;
  double d;
};

i128 v_regs(i128 a, u128 b) {
  return a * 3 - (i128)b;
}
i128 v_after5(long a, long b, long c, long d, long e, i128 x, long y) {
  return x + a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * y;
}
i128 v_after6(long a, long b, long c, long d, long e, long f, int s, i128 x, i128 y) {
  return (x - y) * (a + b + c + d + e + f + s);
}
u128 v_struct(struct pair p, struct mixed m, long k) {
  return (u128)p.v * 2 + (u128)m.v + m.tag + k;
}
struct pair v_ret_pair(i128 v) {
  struct pair p = {v << 1};
  return p;
}
struct two v_two(struct two t) {
  t.a = ~t.a;
  t.d *= 2;
  return t;
}
i128 v_sum(int n, ...) {
  va_list ap;
  va_start(ap, n);
  i128 s = 0;
  for (int i = 0; i < n; i++) {
    s = s * 7 + va_arg(ap, i128);
    s += va_arg(ap, int);
  }
  va_end(ap);
  return s;
}

i128 g_regs(i128 a, u128 b);
i128 g_after5(long a, long b, long c, long d, long e, i128 x, long y);
i128 g_after6(long a, long b, long c, long d, long e, long f, int s, i128 x, i128 y);
u128 g_struct(struct pair p, struct mixed m, long k);
struct pair g_ret_pair(i128 v);
struct two g_two(struct two t);
i128 g_sum(int n, ...);
int peer_calls_vexa(void);

#define BIG ((i128)0x123456789abcdefLL << 64 | 0xfedcba987654321ULL)
#define SAME(a, b) ASSERT(1, (a) == (b))

int main(void) {
  SAME(g_regs(BIG, (u128)-5), v_regs(BIG, (u128)-5));
  SAME(g_after5(1, 2, 3, 4, 5, -BIG, 7), -BIG + 1 + 4 + 9 + 16 + 25 + 42);
  SAME(g_after6(1, 2, 3, 4, 5, 6, 7, BIG, -BIG), 2 * BIG * 28);
  struct pair p = {BIG};
  struct mixed m = {-3, -BIG};
  SAME(g_struct(p, m, 9), (u128)BIG * 2 - (u128)BIG + 6);
  SAME(g_ret_pair(BIG).v, BIG << 1);
  struct two t = {(u128)BIG, 1.5};
  struct two r = g_two(t);
  ASSERT(1, r.a == ~(u128)BIG && r.d == 3.0);
  /* Three pairs fill five registers after n; the third goes on the stack. */
  SAME(g_sum(3, BIG, 1, (i128)-1, 2, BIG >> 3, 3), v_sum(3, BIG, 1, (i128)-1, 2, BIG >> 3, 3));
  SAME(g_sum(4, (i128)1, 1, (i128)2, 2, (i128)3, 3, BIG, 4),
       v_sum(4, (i128)1, 1, (i128)2, 2, (i128)3, 3, BIG, 4));
  SAME(v_sum(4, (i128)1, 1, (i128)2, 2, (i128)3, 3, BIG, 4), 132 * 7 + BIG + 4);
  ASSERT(0, peer_calls_vexa());
  /* A stack argument's alignment: an odd number of 8-byte slots before it. */
  i128 a[3] = {BIG, -BIG, 5};
  SAME(g_after6(a[2] > 0, 2, 3, 4, 5, 6, 7, a[0], a[1]), v_after6(1, 2, 3, 4, 5, 6, 7, BIG, -BIG));
  printf("OK\n");
  return 0;
}
