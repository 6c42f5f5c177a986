/* Variadic calls across the two compilers: vexa calls a gcc-built variadic
   function and gcc code calls variadic functions compiled by vexa, with
   arguments past the registers and with named parameters that take
   registers and stack slots of their own (abi_variadic.peer.c). */
#include "test.h"
#include <stdarg.h>

struct pair { long a, b; };
struct big { long a, b, c; };

double peer_vsum(const char *fmt, ...);
int peer_calls_vexa_variadic(void);

double vexa_vsum(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  double s = 0;
  int k = 1;
  for (const char *p = fmt; *p; p++, k++) {
    switch (*p) {
    case 'i': s += k * va_arg(ap, int); break;
    case 'l': s += k * va_arg(ap, long); break;
    case 'd': s += k * va_arg(ap, double); break;
    case 's': { struct pair v = va_arg(ap, struct pair); s += k * (v.a + 2 * v.b); break; }
    case 'b': { struct big v = va_arg(ap, struct big); s += k * (v.a + 2 * v.b + 3 * v.c); break; }
    }
  }
  va_end(ap);
  return s;
}

/* The seventh named parameter is on the stack, so the unnamed ones start
   after it. */
long vexa_named7(long a, long b, long c, long d, long e, long f, long g, ...) {
  va_list ap;
  va_start(ap, g);
  long x = va_arg(ap, long);
  long y = va_arg(ap, long);
  va_end(ap);
  return a + b + c + d + e + f + g + x * 10 + y * 100;
}

/* A named long double takes no vector register: the first unnamed double
   comes from %xmm0. */
double vexa_named_ld(long double x, ...) {
  va_list ap;
  va_start(ap, x);
  double d = va_arg(ap, double);
  long l = va_arg(ap, long);
  va_end(ap);
  return (double)x + d * 10 + l * 10;
}

/* A named 16-byte struct takes two general registers. */
double vexa_named_pair(struct pair p, double d, ...) {
  va_list ap;
  va_start(ap, d);
  long l = va_arg(ap, long);
  double e = va_arg(ap, double);
  va_end(ap);
  return p.a + p.b + d + l * 10 + e * 10;
}

int main(void) {
  struct pair p = {3, 4};
  struct big b = {5, 6, 7};
  ASSERT(1, peer_vsum("idl", 1, 2.5, 3L) == 1 + 5.0 + 9);
  ASSERT(1, peer_vsum("iiiiiiiidddddddddddl", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.5,
                      3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12L) ==
                vexa_vsum("iiiiiiiidddddddddddl", 1, 2, 3, 4, 5, 6, 7, 8, 1.5,
                          2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12L));
  ASSERT(1, peer_vsum("sbids", p, b, 9, 0.5, p) == 11 + 2 * 38 + 27 + 2.0 + 55);
  ASSERT(1, vexa_vsum("sbids", p, b, 9, 0.5, p) == 11 + 2 * 38 + 27 + 2.0 + 55);
  ASSERT(1 + 2 + 3 + 4 + 5 + 6 + 7 + 80 + 900, vexa_named7(1, 2, 3, 4, 5, 6, 7, 8L, 9L));
  ASSERT(0, peer_calls_vexa_variadic());
  return 0;
}
