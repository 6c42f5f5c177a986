/* Built by gcc and linked into abi_args.c: the callee and caller halves of
   the argument-passing tests, so every case crosses the two compilers. */
struct i2 { int a, b; };             /* one general eightbyte */
struct c3 { char a, b, c; };         /* 3 bytes, general */
struct f3 { float x, y, z; };        /* two vector eightbytes */
struct dl { double d; long l; };     /* vector + general */
struct ld { long l; double d; };     /* general + vector */
struct fi { float f; int i; };       /* one general eightbyte (mixed) */
struct l2 { long a, b; };            /* two general eightbytes */
struct big { long a, b, c; };        /* memory */
struct x87 { long double v; };       /* memory as an argument */

long peer_i12(long a1, int a2, long a3, int a4, long a5, int a6, long a7,
              int a8, long a9, int a10, long a11, int a12) {
  return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 +
         9 * a9 + 10 * a10 + 11 * a11 + 12 * a12;
}

double peer_mix24(int i1, double d1, int i2, float f2, int i3, double d3,
                  int i4, double d4, int i5, double d5, int i6, double d6,
                  int i7, double d7, int i8, double d8, int i9, double d9,
                  int i10, float f10, int i11, double d11, int i12, double d12) {
  return i1 + 2 * d1 + 3 * i2 + 4 * f2 + 5 * i3 + 6 * d3 + 7 * i4 + 8 * d4 +
         9 * i5 + 10 * d5 + 11 * i6 + 12 * d6 + 13 * i7 + 14 * d7 + 15 * i8 +
         16 * d8 + 17 * i9 + 18 * d9 + 19 * i10 + 20 * f10 + 21 * i11 +
         22 * d11 + 23 * i12 + 24 * d12;
}

/* Six longs fill the registers; x goes to the stack at 0, y must sit at the
   next 16-byte boundary (16), z after it. */
long double peer_ld_stack(long a, long b, long c, long d, long e, long f,
                          long x, long double y, int z) {
  return a + b + c + d + e + f + x * 100 + y * 1000 + z * 10000;
}

long double peer_ld_mix(long double a, double b, long double c, int d) {
  return a * 2 + b * 3 + c * 5 + d * 7;
}

float peer_float_ret(float a, float b) { return a * b; }
unsigned char peer_uchar(int v) { return (unsigned char)v; }
signed char peer_schar(int v) { return (signed char)v; }
short peer_short(int v) { return (short)v; }
_Bool peer_bool(long v) { return v != 0; }

long peer_structs(struct i2 a, struct c3 b, struct f3 c, struct dl d,
                  struct ld e, struct fi f) {
  return a.a + a.b * 10 + b.a * 100 + b.b * 1000 + b.c * 10000 +
         (long)(c.x + c.y * 2 + c.z * 4) * 100000 + (long)d.d * 1000000 +
         d.l * 10000000 + e.l * 100000000 + (long)e.d * 1000000000 +
         (long)f.f * 10000000000 + f.i * 100000000000;
}

long peer_big(struct big b, struct x87 x, int k) {
  return b.a + b.b * 10 + b.c * 100 + (long)x.v * 1000 + k * 10000;
}

/* Four longs leave exactly two general registers: the pair still fits. */
long peer_l2_fits(long a, long b, long c, long d, struct l2 p, long e) {
  return a + b + c + d + p.a * 100 + p.b * 1000 + e * 10000;
}

/* Five longs leave one register: the pair goes to the stack, and the long
   after it still takes %r9. */
long peer_l2_spills(long a, long b, long c, long d, long e, struct l2 p, long f) {
  return a + b + c + d + e + p.a * 100 + p.b * 1000 + f * 10000;
}

/* Seven doubles leave one vector register: the pair of doubles spills, the
   double after it takes %xmm7. */
struct d2 { double x, y; };
double peer_d2_spills(double a, double b, double c, double d, double e,
                      double f, double g, struct d2 p, double h) {
  return a + b + c + d + e + f + g + p.x * 100 + p.y * 1000 + h * 10000;
}

/* A struct of one long leaves all vector registers to the doubles. */
struct one { long v; };
double peer_one_then_8d(struct one o, double a, double b, double c, double d,
                        double e, double f, double g, double h) {
  return o.v + a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h;
}

struct i2 peer_ret_i2(int a, int b) { struct i2 r = {a, b}; return r; }
struct c3 peer_ret_c3(int a) { struct c3 r = {(char)a, (char)(a + 1), (char)(a + 2)}; return r; }
struct f3 peer_ret_f3(float a) { struct f3 r = {a, a * 2, a * 3}; return r; }
struct dl peer_ret_dl(double d, long l) { struct dl r = {d, l}; return r; }
struct ld peer_ret_ld(long l, double d) { struct ld r = {l, d}; return r; }
struct big peer_ret_big(long a) { struct big r = {a, a + 1, a + 2}; return r; }

/* The other direction: gcc code calls functions compiled by vexa. */
long vexa_i12(long a1, int a2, long a3, int a4, long a5, int a6, long a7,
              int a8, long a9, int a10, long a11, int a12);
double vexa_mix24(int i1, double d1, int i2, float f2, int i3, double d3,
                  int i4, double d4, int i5, double d5, int i6, double d6,
                  int i7, double d7, int i8, double d8, int i9, double d9,
                  int i10, float f10, int i11, double d11, int i12, double d12);
long double vexa_ld_stack(long a, long b, long c, long d, long e, long f,
                          long x, long double y, int z);
long vexa_structs(struct i2 a, struct c3 b, struct f3 c, struct dl d,
                  struct ld e, struct fi f);
long vexa_big(struct big b, struct x87 x, int k);
long vexa_l2_fits(long a, long b, long c, long d, struct l2 p, long e);
long vexa_l2_spills(long a, long b, long c, long d, long e, struct l2 p, long f);
double vexa_d2_spills(double a, double b, double c, double d, double e,
                      double f, double g, struct d2 p, double h);
struct f3 vexa_ret_f3(float a);
struct dl vexa_ret_dl(double d, long l);
struct ld vexa_ret_ld(long l, double d);
struct c3 vexa_ret_c3(int a);
struct big vexa_ret_big(long a);

/* Returns 0 when every call into vexa code gave the expected result, else
   the number of the first failing check. */
int peer_calls_vexa(void) {
  if (vexa_i12(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) != peer_i12(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12))
    return 1;
  if (vexa_mix24(1, 1.5, 2, 2.5f, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9, 9.5, 10, 10.5f, 11, 11.5, 12, 12.5) !=
      peer_mix24(1, 1.5, 2, 2.5f, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9, 9.5, 10, 10.5f, 11, 11.5, 12, 12.5))
    return 2;
  if (vexa_ld_stack(1, 2, 3, 4, 5, 6, 7, 8.5L, 9) != peer_ld_stack(1, 2, 3, 4, 5, 6, 7, 8.5L, 9))
    return 3;
  struct i2 a = {1, 2};
  struct c3 b = {3, 4, 5};
  struct f3 c = {1, 2, 3};
  struct dl d = {6, 7};
  struct ld e = {8, 9};
  struct fi f = {1, 2};
  if (vexa_structs(a, b, c, d, e, f) != peer_structs(a, b, c, d, e, f))
    return 4;
  struct big g = {1, 2, 3};
  struct x87 x = {4};
  if (vexa_big(g, x, 5) != 54321)
    return 5;
  struct l2 p = {7, 8};
  if (vexa_l2_fits(1, 2, 3, 4, p, 9) != peer_l2_fits(1, 2, 3, 4, p, 9))
    return 6;
  if (vexa_l2_spills(1, 2, 3, 4, 5, p, 9) != peer_l2_spills(1, 2, 3, 4, 5, p, 9))
    return 7;
  struct d2 q = {7, 8};
  if (vexa_d2_spills(1, 2, 3, 4, 5, 6, 7, q, 9) != peer_d2_spills(1, 2, 3, 4, 5, 6, 7, q, 9))
    return 8;
  struct f3 r1 = vexa_ret_f3(1.5f);
  if (r1.x != 1.5f || r1.y != 3.0f || r1.z != 4.5f)
    return 9;
  struct dl r2 = vexa_ret_dl(2.5, -7);
  if (r2.d != 2.5 || r2.l != -7)
    return 10;
  struct ld r3 = vexa_ret_ld(-9, 3.25);
  if (r3.l != -9 || r3.d != 3.25)
    return 11;
  struct c3 r4 = vexa_ret_c3(40);
  if (r4.a != 40 || r4.b != 41 || r4.c != 42)
    return 12;
  struct big r5 = vexa_ret_big(100);
  if (r5.a != 100 || r5.b != 101 || r5.c != 102)
    return 13;
  return 0;
}
