/* The function bodies, compiled once by each compiler under its prefix
   P (vector_abi.c and vector_abi.peer.c). Variadic arguments are read by
   a letter each: 'a' v4si, 'b' v2si, 'c' v4df, 'd' double, 'i' int. */
#include <stdarg.h>
#define CAT2(a, b) a##b
/* The extra step lets P expand to peer_ or vexa_ first; operands of ## are pasted unexpanded, so
   CAT2 alone would give Padd4. */
#define CAT(a, b) CAT2(a, b)
#define F(name) CAT(P, name)

v4si F(add4)(v4si a, v4si b) { return a + b; }
v4sf F(scale)(v4sf a, float k) { return a * k; }
v2df F(swap)(v2df a) { return (v2df){a[1], a[0]}; }
v2si F(mul2)(v2si a, v2si b) { return a * b; }
v4qu F(incq)(v4qu a) { return a + 1; }
v4df F(addd)(v4df a, int k, v4df b) { return a + b * k; }
v4di F(negl)(v4di a) { return -a; }
/* Every term has its own weight, so an argument fetched from the wrong place changes the sum. For
   example, a = {1, 0, 0, 4} gives 1 + 4 * 2 = 9. */
long F(many)(v4si a, v2df b, v4sf c, v2si d, v4si e, v2df f, v4sf g, v2si h, v4si i, double j,
             v2df k) {
  return a[0] + a[3] * 2 + (long)(b[1] * 4) + (long)(c[2] * 8) + d[1] * 16 + e[3] * 32 +
         (long)(f[0] * 64) + (long)(g[3] * 128) + h[0] * 256 + i[2] * 512 + (long)(j * 1024) +
         (long)(k[1] * 2048);
}
struct in_xmm F(wrap)(struct in_xmm s, int k) {
  s.v = s.v * k;
  return s;
}
struct two_halves F(halves)(struct two_halves s) {
  s.a = s.a + 1;
  s.b = s.b * 2;
  return s;
}
struct mixed F(mixed)(struct mixed s) {
  /* The order matters, because b reads the updated a: {10, 20} and 3 become {7, 17}, then b is 3 +
     17 = 20. */
  s.a = s.a - (int)s.b;
  s.b = s.b + s.a[1];
  return s;
}
union overlay F(overlay)(union overlay u) {
  u.v = u.v + 0.5;
  return u;
}
/* Six longs use up the general registers, so g is on the stack ahead of the aligned x. */
long F(late)(long a, long b, long c, long d, long e, long f, long g, v4df x, long h, v4di y) {
  return a + b + c + d + e + f + g * 10 + (long)x[3] * 100 + h * 1000 + y[1] * 10000;
}
/* n counts pairs of letter and value. The position k is the weight, so swapped arguments show:
   'i', 7, 'c', {1, 2, 3, 4} gives 7 + 2 * 4321. */
long F(vsum)(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long s = 0;
  for (int k = 1; k <= n; k++) {
    int kind = va_arg(ap, int);
    if (kind == 'a') {
      v4si v = va_arg(ap, v4si);
      s += k * (v[0] + 2 * v[1] + 3 * v[2] + 4 * v[3]);
    } else if (kind == 'b') {
      v2si v = va_arg(ap, v2si);
      s += k * (v[0] - v[1]);
    } else if (kind == 'c') {
      v4df v = va_arg(ap, v4df);
      s += k * (long)(v[0] + v[1] * 10 + v[2] * 100 + v[3] * 1000);
    } else if (kind == 'd') {
      s += k * (long)va_arg(ap, double);
    } else {
      /* Any other letter is read as an int too. */
      s += k * va_arg(ap, int);
    }
  }
  va_end(ap);
  return s;
}
