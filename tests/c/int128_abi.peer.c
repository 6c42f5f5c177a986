/* The gcc side of int128_abi.c: functions vexa calls, and calls into the
   functions vexa defines, with the same arguments. */
#include <stdarg.h>
/* Computes the same results as its counterparts on the other side of the calls, so a difference
   points to how arguments or results were passed. One group of functions is called from outside;
   the last function calls the other group and compares it mostly with the local versions. The type
   definitions and signatures must match the other side exactly, since nothing checks them across
   the two compilations. */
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

i128 g_regs(i128 a, u128 b) {
  return a * 3 - (i128)b;
}
/* Five longs leave one register: x goes on the stack and y takes %r9. */
i128 g_after5(long a, long b, long c, long d, long e, i128 x, long y) {
  return x + a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * y;
}
/* The six longs use up the general registers, so s, x and y all go on the stack. s takes one
   8-byte slot, and x then needs 8 bytes of padding to be 16-byte aligned. */
i128 g_after6(long a, long b, long c, long d, long e, long f, int s, i128 x, i128 y) {
  return (x - y) * (a + b + c + d + e + f + s);
}
/* p travels in two registers, while m is 32 bytes and is passed in memory; k still gets a register
   after p. */
u128 g_struct(struct pair p, struct mixed m, long k) {
  return (u128)p.v * 2 + (u128)m.v + m.tag + k;
}
struct pair g_ret_pair(i128 v) {
  struct pair p = {v << 1};
  return p;
}
/* At 32 bytes the struct is passed in memory and returned through a hidden pointer. */
struct two g_two(struct two t) {
  t.a = ~t.a;
  t.d *= 2;
  return t;
}
i128 g_sum(int n, ...) {
  va_list ap;
  va_start(ap, n);
  i128 s = 0;
  for (int i = 0; i < n; i++) {
    /* Each round must fetch an __int128 and then an int, in the order the caller passes them. The
       factor 7 makes the result depend on the order of the pairs. */
    s = s * 7 + va_arg(ap, i128);
    s += va_arg(ap, int);
  }
  va_end(ap);
  return s;
}

/* Defined by vexa. */
i128 v_regs(i128 a, u128 b);
i128 v_after5(long a, long b, long c, long d, long e, i128 x, long y);
i128 v_after6(long a, long b, long c, long d, long e, long f, int s, i128 x, i128 y);
u128 v_struct(struct pair p, struct mixed m, long k);
struct pair v_ret_pair(i128 v);
struct two v_two(struct two t);
i128 v_sum(int n, ...);

#define BIG ((i128)0x123456789abcdefLL << 64 | 0xfedcba987654321ULL)
/* Returns 0 when all the comparisons agree. Otherwise bits 0 to 7 tell which ones failed, so 0x24
   would mean v_after6 and v_two. */
int peer_calls_vexa(void) {
  int bad = 0;
  bad |= v_regs(BIG, (u128)-5) != g_regs(BIG, (u128)-5);
  bad |= (v_after5(1, 2, 3, 4, 5, -BIG, 7) != g_after5(1, 2, 3, 4, 5, -BIG, 7)) << 1;
  bad |= (v_after6(1, 2, 3, 4, 5, 6, 7, BIG, -BIG) != g_after6(1, 2, 3, 4, 5, 6, 7, BIG, -BIG))
         << 2;
  struct pair p = {BIG};
  struct mixed m = {-3, -BIG};
  bad |= (v_struct(p, m, 9) != g_struct(p, m, 9)) << 3;
  bad |= (v_ret_pair(BIG).v != BIG << 1) << 4;
  struct two t = {(u128)BIG, 1.5};
  struct two r = v_two(t);
  bad |= (r.a != ~(u128)BIG || r.d != 3.0) << 5;
  bad |= (v_sum(3, BIG, 1, (i128)-1, 2, BIG >> 3, 3) != g_sum(3, BIG, 1, (i128)-1, 2, BIG >> 3, 3))
         << 6;
  bad |= (v_sum(4, (i128)1, 1, (i128)2, 2, (i128)3, 3, BIG, 4) !=
          g_sum(4, (i128)1, 1, (i128)2, 2, (i128)3, 3, BIG, 4))
         << 7;
  return bad;
}
