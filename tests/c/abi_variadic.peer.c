/* Built by gcc and linked into abi_variadic.c: variadic functions in both
   directions. Each format letter names the next argument's type:
   i int, l long, d double, s struct pair, b struct big. */
#include <stdarg.h>

struct pair { long a, b; };
struct big { long a, b, c; };

double peer_vsum(const char *fmt, ...) {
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

double vexa_vsum(const char *fmt, ...);
long vexa_named7(long a, long b, long c, long d, long e, long f, long g, ...);
double vexa_named_ld(long double x, ...);
double vexa_named_pair(struct pair p, double d, ...);

/* 0 when every variadic call into vexa code gave gcc's own answer. */
int peer_calls_vexa_variadic(void) {
  struct pair p = {3, 4};
  struct big b = {5, 6, 7};
  if (vexa_vsum("idl", 1, 2.5, 3L) != peer_vsum("idl", 1, 2.5, 3L))
    return 1;
  /* Past six general and eight vector registers onto the stack. */
  if (vexa_vsum("iiiiiiiidddddddddddl", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.5, 3.5,
                4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12L) !=
      peer_vsum("iiiiiiiidddddddddddl", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.5, 3.5,
                4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12L))
    return 2;
  if (vexa_vsum("sbids", p, b, 9, 0.5, p) != peer_vsum("sbids", p, b, 9, 0.5, p))
    return 3;
  /* Named arguments that fill the registers and the stack before "...". */
  if (vexa_named7(1, 2, 3, 4, 5, 6, 7, 8L, 9L) != 1 + 2 + 3 + 4 + 5 + 6 + 7 + 80 + 900)
    return 4;
  if (vexa_named_ld(2.5L, 1.5, 7L) != 2.5 + 1.5 * 10 + 70)
    return 5;
  if (vexa_named_pair(p, 0.25, 2L, 0.5) != 3 + 4 + 0.25 + 20 + 5)
    return 6;
  return 0;
}
