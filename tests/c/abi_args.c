/* Calls across the System V convention in both directions with gcc-built
   code (abi_args.peer.c): twelve integer and twelve floating arguments,
   long double on the stack at its 16-byte boundary, every struct class,
   register exhaustion at the boundaries, small results widened. */
#include "test.h"

/* Checks that two compilers agree on where arguments and results travel. calls_into_gcc calls the
   peer_ functions and compares their results with fixed values; main then has peer_calls_vexa call
   the vexa_ functions from the gcc side and expects 0. The vexa_ bodies repeat the arithmetic of
   their peer_ namesakes, so differing totals point at the call rather than the formula. The struct
   definitions are written out again on the peer side and must keep the same members in the same
   order. */
struct i2 { int a, b; };
struct c3 { char a, b, c; };
struct f3 { float x, y, z; };
struct dl { double d; long l; };
struct ld { long l; double d; };
struct fi { float f; int i; };
struct l2 { long a, b; };
struct big { long a, b, c; };
struct x87 { long double v; };
struct d2 { double x, y; };
struct one { long v; };

long peer_i12(long a1, int a2, long a3, int a4, long a5, int a6, long a7,
              int a8, long a9, int a10, long a11, int a12);
/* Integers and floating values use separate register sets, so i1 to i6 and the first eight
   floating arguments go in registers, while the rest share the stack in argument order. */
double peer_mix24(int i1, double d1, int i2, float f2, int i3, double d3,
                  int i4, double d4, int i5, double d5, int i6, double d6,
                  int i7, double d7, int i8, double d8, int i9, double d9,
                  int i10, float f10, int i11, double d11, int i12, double d12);
long double peer_ld_stack(long a, long b, long c, long d, long e, long f,
                          long x, long double y, int z);
/* The long doubles go on the stack while b and d, declared between and after them, still take
   registers. */
long double peer_ld_mix(long double a, double b, long double c, int d);
float peer_float_ret(float a, float b);
unsigned char peer_uchar(int v);
signed char peer_schar(int v);
short peer_short(int v);
_Bool peer_bool(long v);
long peer_structs(struct i2 a, struct c3 b, struct f3 c, struct dl d,
                  struct ld e, struct fi f);
/* Both structs are passed in memory and use up no general register, so k still takes the first
   one. */
long peer_big(struct big b, struct x87 x, int k);
long peer_l2_fits(long a, long b, long c, long d, struct l2 p, long e);
long peer_l2_spills(long a, long b, long c, long d, long e, struct l2 p, long f);
double peer_d2_spills(double a, double b, double c, double d, double e,
                      double f, double g, struct d2 p, double h);
double peer_one_then_8d(struct one o, double a, double b, double c, double d,
                        double e, double f, double g, double h);
struct i2 peer_ret_i2(int a, int b);
struct c3 peer_ret_c3(int a);
struct f3 peer_ret_f3(float a);
struct dl peer_ret_dl(double d, long l);
struct ld peer_ret_ld(long l, double d);
/* Three longs are too large for registers: the caller passes a hidden result address first, which
   moves a to the second general register. */
struct big peer_ret_big(long a);
int peer_calls_vexa(void);

/* The same functions compiled by vexa, called from the gcc side. */
long vexa_i12(long a1, int a2, long a3, int a4, long a5, int a6, long a7,
              int a8, long a9, int a10, long a11, int a12) {
  /* Each position has its own weight, so swapping two unequal arguments changes the total. */
  return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 +
         9 * a9 + 10 * a10 + 11 * a11 + 12 * a12;
}

double vexa_mix24(int i1, double d1, int i2, float f2, int i3, double d3,
                  int i4, double d4, int i5, double d5, int i6, double d6,
                  int i7, double d7, int i8, double d8, int i9, double d9,
                  int i10, float f10, int i11, double d11, int i12, double d12) {
  return i1 + 2 * d1 + 3 * i2 + 4 * f2 + 5 * i3 + 6 * d3 + 7 * i4 + 8 * d4 +
         9 * i5 + 10 * d5 + 11 * i6 + 12 * d6 + 13 * i7 + 14 * d7 + 15 * i8 +
         16 * d8 + 17 * i9 + 18 * d9 + 19 * i10 + 20 * f10 + 21 * i11 +
         22 * d11 + 23 * i12 + 24 * d12;
}

long double vexa_ld_stack(long a, long b, long c, long d, long e, long f,
                          long x, long double y, int z) {
  return a + b + c + d + e + f + x * 100 + y * 1000 + z * 10000;
}

long vexa_structs(struct i2 a, struct c3 b, struct f3 c, struct dl d,
                  struct ld e, struct fi f) {
  /* Members land on separate decimal places, so a wrong digit shows which struct was damaged; c
     alone is folded first, as 1 + 2 * 2 + 3 * 4 = 17. */
  return a.a + a.b * 10 + b.a * 100 + b.b * 1000 + b.c * 10000 +
         (long)(c.x + c.y * 2 + c.z * 4) * 100000 + (long)d.d * 1000000 +
         d.l * 10000000 + e.l * 100000000 + (long)e.d * 1000000000 +
         (long)f.f * 10000000000 + f.i * 100000000000;
}

long vexa_big(struct big b, struct x87 x, int k) {
  return b.a + b.b * 10 + b.c * 100 + (long)x.v * 1000 + k * 10000;
}

long vexa_l2_fits(long a, long b, long c, long d, struct l2 p, long e) {
  return a + b + c + d + p.a * 100 + p.b * 1000 + e * 10000;
}

long vexa_l2_spills(long a, long b, long c, long d, long e, struct l2 p, long f) {
  return a + b + c + d + e + p.a * 100 + p.b * 1000 + f * 10000;
}

double vexa_d2_spills(double a, double b, double c, double d, double e,
                      double f, double g, struct d2 p, double h) {
  return a + b + c + d + e + f + g + p.x * 100 + p.y * 1000 + h * 10000;
}

struct f3 vexa_ret_f3(float a) { struct f3 r = {a, a * 2, a * 3}; return r; }
struct dl vexa_ret_dl(double d, long l) { struct dl r = {d, l}; return r; }
struct ld vexa_ret_ld(long l, double d) { struct ld r = {l, d}; return r; }
struct c3 vexa_ret_c3(int a) { struct c3 r = {(char)a, (char)(a + 1), (char)(a + 2)}; return r; }
struct big vexa_ret_big(long a) { struct big r = {a, a + 1, a + 2}; return r; }

static void calls_into_gcc(void) {
  ASSERT(650, peer_i12(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
  /* Negative ints show whether the int arguments are sign-extended before they are added to the
     long sum. */
  ASSERT(-650, peer_i12(-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12));
  /* pair k contributes k * (2k - 1) + (k + 0.5) * 2k = 4k^2, in all 2600 */
  double m = peer_mix24(1, 1.5, 2, 2.5f, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5,
                        8, 8.5, 9, 9.5, 10, 10.5f, 11, 11.5, 12, 12.5);
  /* Exact comparison is sound because every value is a multiple of one half, which binary floating
     point holds exactly. */
  ASSERT(1, m == vexa_mix24(1, 1.5, 2, 2.5f, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7,
                            7.5, 8, 8.5, 9, 9.5, 10, 10.5f, 11, 11.5, 12, 12.5));
  ASSERT(5200, (long)(m * 2));

  /* 21 + 700 + 8500 + 90000 = 99221. */
  ASSERT(99221, (long)peer_ld_stack(1, 2, 3, 4, 5, 6, 7, 8.5L, 9));
  ASSERT(1, peer_ld_mix(1.25L, 2.0, 3.5L, 4) == 1.25L * 2 + 6 + 3.5L * 5 + 28);
  /* 0.001 has no exact binary form, so narrowing y to double on the way would change its low bits. */
  ASSERT(1, peer_ld_stack(0, 0, 0, 0, 0, 0, 0, 0.001L, 0) == 0.001L * 1000);

  ASSERT(1, peer_float_ret(1.5f, 2.5f) == 3.75f);
  ASSERT(200, peer_uchar(200));
  ASSERT(-56, peer_schar(200));
  ASSERT(-1, peer_short(65535));
  /* The low 32 bits of this value are zero, so a test of only an int's worth would yield 0. */
  ASSERT(1, peer_bool(1L << 40));

  struct i2 a = {1, 2};
  struct c3 b = {3, 4, 5};
  struct f3 c = {1, 2, 3};
  struct dl d = {6, 7};
  struct ld e = {8, 9};
  struct fi f = {1, 2};
  ASSERT(vexa_structs(a, b, c, d, e, f), peer_structs(a, b, c, d, e, f));
  /* The fixed total catches an error that both calls above would share. */
  ASSERT(219877754321L, peer_structs(a, b, c, d, e, f));
  struct big g = {1, 2, 3};
  struct x87 x = {4};
  ASSERT(54321, peer_big(g, x, 5));
  struct l2 p = {7, 8};
  ASSERT(98710, peer_l2_fits(1, 2, 3, 4, p, 9));
  ASSERT(98715, peer_l2_spills(1, 2, 3, 4, 5, p, 9));
  struct d2 q = {7, 8};
  /* 28 + 700 + 8000 + 90000 = 98728. */
  ASSERT(98728, (long)peer_d2_spills(1, 2, 3, 4, 5, 6, 7, q, 9));
  struct one o = {1000};
  /* 1000 plus the squares of 1 to 8, which add up to 204. */
  ASSERT(1204, (long)peer_one_then_8d(o, 1, 2, 3, 4, 5, 6, 7, 8));

  /* Both ints come back packed in one register, so the negative low half must not disturb the
     upper one. */
  struct i2 r1 = peer_ret_i2(-3, 4);
  ASSERT(-3, r1.a);
  ASSERT(4, r1.b);
  struct c3 r2 = peer_ret_c3(10);
  ASSERT(10, r2.a);
  ASSERT(12, r2.c);
  struct f3 r3 = peer_ret_f3(1.5f);
  ASSERT(1, r3.x == 1.5f && r3.y == 3.0f && r3.z == 4.5f);
  struct dl r4 = peer_ret_dl(0.5, 1L << 40);
  ASSERT(1, r4.d == 0.5);
  ASSERT(1L << 40, r4.l);
  struct ld r5 = peer_ret_ld(-1, -0.25);
  ASSERT(-1, r5.l);
  ASSERT(1, r5.d == -0.25);
  struct big r6 = peer_ret_big(7);
  ASSERT(7, r6.a);
  ASSERT(9, r6.c);
  /* A struct result used in place, without a named copy. */
  ASSERT(8, peer_ret_big(7).b);
}

int main(void) {
  calls_into_gcc();
  /* A nonzero result is the number of the first check that failed on the gcc side. */
  ASSERT(0, peer_calls_vexa());
  return 0;
}
