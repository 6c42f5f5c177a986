/* The System V convention for complex values, calls both ways between vexa
   and gcc code: float _Complex in one vector register, double _Complex in
   two, long double _Complex in memory and returned in %st(0):%st(1),
   complex integers as structs of two integers; complex members of structs;
   the stack when the registers run out; va_arg. Products and quotients of
   special values must match gcc's (libgcc's __mul?c3 and __div?c3). */
#include "test.h"
#include <math.h>
#include <stdarg.h>
#include <string.h>
typedef float _Complex cf;
typedef double _Complex cd;
typedef long double _Complex cld;
typedef _Complex int ci;
typedef _Complex char cc;
typedef _Complex long cl;
struct mix {
  cf f;
  double d;
};
struct wide {
  cd z;
};
struct ints {
  ci z;
  long k;
};
/* A general and a vector eightbyte: %rdi (c and the real part) and %xmm0. */
struct odd {
  char c;
  cf f;
};

cf g_cf(cf a, float x, cf b);
cd g_cd(cd a, cd b);
cld g_cld(cld a, cld b);
ci g_ci(ci a, ci b);
cc g_cc(cc a);
cl g_cl(cl a, long k);
cd g_stack(double, double, double, double, double, double, double, cd, cd, float);
struct mix g_mix(struct mix m);
struct wide g_wide(struct wide w, struct ints i);
struct odd g_odd(struct odd o, cf g);
cd g_va(int n, ...);
cf g_mulf(cf a, cf b);
cf g_divf(cf a, cf b);
cd g_muld(cd a, cd b);
cd g_divd(cd a, cd b);
cld g_mull(cld a, cld b);
cld g_divl(cld a, cld b);
ci g_divi(ci a, ci b);
int g_calls_vexa(void);

cf v_cf(cf a, float x, cf b) {
  return a * b + x;
}
cd v_cd(cd a, cd b) {
  return a / b;
}
cld v_cld(cld a, cld b) {
  return a * b - 1;
}
ci v_ci(ci a, ci b) {
  return a * b + b;
}
cc v_cc(cc a) {
  return a + a;
}
cl v_cl(cl a, long k) {
  return a * k;
}
cd v_stack(double d1, double d2, double d3, double d4, double d5, double d6, double d7, cd a, cd b,
           float tail) {
  return a * d1 + b * d7 + d2 + d3 + d4 + d5 + d6 + tail;
}
struct mix v_mix(struct mix m) {
  m.f = ~m.f;
  m.d += __real__ m.f;
  return m;
}
struct wide v_wide(struct wide w, struct ints i) {
  w.z = w.z * 2 + __imag__ i.z + i.k;
  return w;
}
struct odd v_odd(struct odd o, cf g) {
  o.c += 1;
  o.f = o.f * 2 + g;
  return o;
}
cd v_va(int n, ...) {
  va_list ap;
  va_start(ap, n);
  cd sum = 0;
  for (int i = 0; i < n; i++) {
    sum += va_arg(ap, cd);
    sum += va_arg(ap, cf);
    sum += va_arg(ap, cld);
    sum += va_arg(ap, int);
  }
  va_end(ap);
  return sum;
}

static int same_bits(const void *a, const void *b, int part, int parts_size) {
  const char *p = a, *q = b;
  return !memcmp(p, q, part) && !memcmp(p + parts_size, q + parts_size, part);
}

static void calls_gcc(void) {
  cf f = g_cf(1 + 2i, 0.5f, 3 - 1i);
  ASSERT(55, __real__ f * 10);
  ASSERT(50, __imag__ f * 10);
  cd d = g_cd(1 + 2i, 1 + 1i);
  ASSERT(15, __real__ d * 10);
  ASSERT(5, __imag__ d * 10);
  cld l = g_cld(1.5L + 2i, 3 - 4.25iL);
  ASSERT(1200, __real__ l * 100);
  ASSERT(-3750, __imag__ l * 10000);
  ci i = g_ci(3 + 4i, -2 + 5i);
  ASSERT(-28, __real__ i);
  ASSERT(12, __imag__ i);
  cc c = g_cc(7 - 9i);
  ASSERT(14, __real__ c);
  ASSERT(-18, __imag__ c);
  cl k = g_cl(100000000000 + 3i, -7);
  ASSERT(-700000000000, __real__ k);
  ASSERT(-21, __imag__ k);
  cd s = g_stack(1, 2, 3, 4, 5, 6, 7, 1 + 1i, 2 - 3i, 0.25f);
  ASSERT(3525, __real__ s * 100);
  ASSERT(-20, __imag__ s);
  struct mix m = g_mix((struct mix){1.5f - 2.5if, 10});
  ASSERT(15, __real__ m.f * 10);
  ASSERT(25, __imag__ m.f * 10);
  ASSERT(115, m.d * 10);
  struct wide w = g_wide((struct wide){0.5 + 0.25i}, (struct ints){4 + 6i, 100});
  ASSERT(107, __real__ w.z);
  ASSERT(5, __imag__ w.z * 10);
  struct odd o = g_odd((struct odd){'a', 1.5f + 0.5if}, -1.0if);
  ASSERT('b', o.c);
  ASSERT(3, __real__ o.f);
  ASSERT(0, __imag__ o.f);
  cd v = g_va(2, 1.0 + 2i, 3.0f - 1.0if, 0.5L + 0.5iL, 7, -1.0 + 0i, 2.0if, 1.0iL, -3);
  ASSERT(75, __real__ v * 10);
  ASSERT(45, __imag__ v * 10);
}

// Infinities, NaNs, signed zeros and huge parts, where the plain formula
// for a product or quotient gives the wrong answer.
static const double special[] = {0.0, -0.0, 1.0, -2.5, 1e308, -1e-310, INFINITY, -INFINITY, NAN};
enum { NS = sizeof special / sizeof special[0] };

static void special_values(void) {
  for (int a = 0; a < NS; a++)
    for (int b = 0; b < NS; b++)
      for (int c = 0; c < NS; c += 2)
        for (int d = 1; d < NS; d += 2) {
          cd x = __builtin_complex(special[a], special[b]);
          cd y = __builtin_complex(special[c], special[d]);
          cd p = x * y, q = x / y, gp = g_muld(x, y), gq = g_divd(x, y);
          ASSERT(1, same_bits(&p, &gp, 8, 8));
          ASSERT(1, same_bits(&q, &gq, 8, 8));
          cf xf = x, yf = y, pf = xf * yf, qf = xf / yf, gpf = g_mulf(xf, yf), gqf = g_divf(xf, yf);
          ASSERT(1, same_bits(&pf, &gpf, 4, 4));
          ASSERT(1, same_bits(&qf, &gqf, 4, 4));
          cld xl = x, yl = y, pl = xl * yl, ql = xl / yl, gpl = g_mull(xl, yl),
              gql = g_divl(xl, yl);
          ASSERT(1, same_bits(&pl, &gpl, 10, 16));
          ASSERT(1, same_bits(&ql, &gql, 10, 16));
        }
}

static void integer_quotients(void) {
  static const ci cases[][2] = {
      {10 + 20i, 3 + 1i}, {-7 + 5i, 2 - 9i}, {100 - 3i, -4i}, {9, 3}, {-50 - 50i, -5 + 5i}};
  for (int i = 0; i < 5; i++) {
    ci q = cases[i][0] / cases[i][1], g = g_divi(cases[i][0], cases[i][1]);
    ASSERT(__real__ g, __real__ q);
    ASSERT(__imag__ g, __imag__ q);
  }
}

int main(void) {
  calls_gcc();
  ASSERT(0, g_calls_vexa());
  special_values();
  integer_quotients();
  return 0;
}
