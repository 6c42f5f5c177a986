/* Built by the host compiler and linked into varargs.c: variadic calls
   cross between the two compilers in both directions. */
#include <stdarg.h>

struct vp { long a; double b; };

double peer_mix(int n, ...) {
  va_list ap;
  va_start(ap, n);
  double s = 0;
  for (int i = 0; i < n; i++) {
    s += va_arg(ap, int);
    s += va_arg(ap, double);
  }
  va_end(ap);
  return s;
}

long peer_structs(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long s = 0;
  for (int i = 0; i < n; i++) {
    struct vp v = va_arg(ap, struct vp);
    s += v.a * 10 + (long)v.b;
  }
  va_end(ap);
  return s;
}

/* Defined in varargs.c (compiled by vexa). */
long vexa_sum_longs(int n, ...);
double vexa_avg(int n, ...);

long peer_calls_back(void) {
  return vexa_sum_longs(8, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 1L << 40) +
         (long)vexa_avg(10, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0);
}
