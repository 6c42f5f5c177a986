/* The gcc side of complex_abi.c: functions vexa calls, the same operations
   computed by gcc's code, and calls into the functions vexa defines. */
#include <stdarg.h>
/* The typedefs, structs and v_ prototypes repeat those of complex_abi.c because no header is
   shared. Change both sides together, or caller and callee will disagree on where an argument
   lives. */
typedef float _Complex cf;
typedef double _Complex cd;
typedef long double _Complex cld;
typedef _Complex int ci;
typedef _Complex char cc;
typedef _Complex long cl;
/* Two vector eightbytes: f packs both floats into the first, d is the second. */
struct mix {
  cf f;
  double d;
};
struct wide {
  cd z;
};
/* Two integer eightbytes: both halves of z share the first, k fills the second. */
struct ints {
  ci z;
  long k;
};
/* A general and a vector eightbyte: %rdi (c and the real part) and %xmm0. */
struct odd {
  char c;
  cf f;
};

cf g_cf(cf a, float x, cf b) {
  return a * b + x;
}
cd g_cd(cd a, cd b) {
  return a / b;
}
cld g_cld(cld a, cld b) {
  return a * b - 1;
}
ci g_ci(ci a, ci b) {
  return a * b + b;
}
cc g_cc(cc a) {
  return a + a;
}
/* With a = 100000000000 + 3i and k = -7 the real part is -700000000000, beyond 32 bits, so a half
   cut to int would show. */
cl g_cl(cl a, long k) {
  return a * k;
}
/* Seven doubles leave one vector register: a and b go on the stack. */
cd g_stack(double d1, double d2, double d3, double d4, double d5, double d6, double d7, cd a, cd b,
           float tail) {
  /* tail comes after the two stack arguments yet still takes the eighth vector register. For the
     values used in the calls the sum is 35.25 - 20i. */
  return a * d1 + b * d7 + d2 + d3 + d4 + d5 + d6 + tail;
}
struct mix g_mix(struct mix m) {
  /* ~ conjugates, so 1.5 - 2.5i becomes 1.5 + 2.5i; the real part then added to d is unchanged,
     giving 11.5. */
  m.f = ~m.f;
  m.d += __real__ m.f;
  return m;
}
struct wide g_wide(struct wide w, struct ints i) {
  w.z = w.z * 2 + __imag__ i.z + i.k;
  return w;
}
struct odd g_odd(struct odd o, cf g) {
  o.c += 1;
  o.f = o.f * 2 + g;
  return o;
}
cd g_va(int n, ...) {
  va_list ap;
  va_start(ap, n);
  cd sum = 0;
  /* Each round takes four arguments in this order, so the caller must pass 4 * n of them. float
     _Complex is not promoted in a variadic call, hence va_arg with cf itself. */
  for (int i = 0; i < n; i++) {
    sum += va_arg(ap, cd);
    sum += va_arg(ap, cf);
    sum += va_arg(ap, cld);
    sum += va_arg(ap, int);
  }
  va_end(ap);
  return sum;
}

/* Bare operations, so that the caller can compare the result bits with its own for infinities,
   NaNs and signed zeros. */
cf g_mulf(cf a, cf b) {
  return a * b;
}
cf g_divf(cf a, cf b) {
  return a / b;
}
cd g_muld(cd a, cd b) {
  return a * b;
}
cd g_divd(cd a, cd b) {
  return a / b;
}
cld g_mull(cld a, cld b) {
  return a * b;
}
cld g_divl(cld a, cld b) {
  return a / b;
}
ci g_divi(ci a, ci b) {
  return a / b;
}

cf v_cf(cf a, float x, cf b);
cd v_cd(cd a, cd b);
cld v_cld(cld a, cld b);
ci v_ci(ci a, ci b);
cc v_cc(cc a);
cl v_cl(cl a, long k);
cd v_stack(double, double, double, double, double, double, double, cd, cd, float);
struct mix v_mix(struct mix m);
struct wide v_wide(struct wide w, struct ints i);
struct odd v_odd(struct odd o, cf g);
cd v_va(int n, ...);

/* Returns the number of the first call whose result differs, or 0. */
int g_calls_vexa(void) {
  /* Both sides get the same constants; != on complex values is true if either part differs. */
  if (v_cf(1 + 2i, 0.5f, 3 - 1i) != g_cf(1 + 2i, 0.5f, 3 - 1i)) return 1;
  if (v_cd(1 + 2i, 1 + 1i) != g_cd(1 + 2i, 1 + 1i)) return 2;
  if (v_cld(1.5L + 2i, 3 - 4.25iL) != g_cld(1.5L + 2i, 3 - 4.25iL)) return 3;
  if (v_ci(3 + 4i, -2 + 5i) != g_ci(3 + 4i, -2 + 5i)) return 4;
  if (v_cc(7 - 9i) != g_cc(7 - 9i)) return 5;
  if (v_cl(100000000000 + 3i, -7) != g_cl(100000000000 + 3i, -7)) return 6;
  if (v_stack(1, 2, 3, 4, 5, 6, 7, 1 + 1i, 2 - 3i, 0.25f) !=
      g_stack(1, 2, 3, 4, 5, 6, 7, 1 + 1i, 2 - 3i, 0.25f))
    return 7;
  struct mix m = {1.5f - 2.5if, 10}, m1 = v_mix(m), m2 = g_mix(m);
  /* Structs have no !=, so the members are compared one by one, which also leaves padding out of
     it. */
  if (m1.f != m2.f || m1.d != m2.d) return 8;
  struct wide w = {0.5 + 0.25i};
  struct ints i = {4 + 6i, 100};
  if (v_wide(w, i).z != g_wide(w, i).z) return 9;
  if (v_va(2, 1.0 + 2i, 3.0f - 1.0if, 0.5L + 0.5iL, 7, -1.0 + 0i, 2.0if, 1.0iL, -3) !=
      g_va(2, 1.0 + 2i, 3.0f - 1.0if, 0.5L + 0.5iL, 7, -1.0 + 0i, 2.0if, 1.0iL, -3))
    return 10;
  struct odd o = {'a', 1.5f + 0.5if}, o1 = v_odd(o, -1.0if), o2 = g_odd(o, -1.0if);
  if (o1.c != o2.c || o1.f != o2.f) return 11;
  return 0;
}
