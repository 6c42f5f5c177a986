/* Shared by va_abi.c (built by vexa) and va_abi.peer.c (built by gcc): the
   argument types and one reader of a va_list, compiled by both compilers so
   either can read a list the other made. Format letters: i int, l long,
   d double, L long double, s string, p {long; double}, q {double; long},
   f {float x, y}, t {float x, y, z}, D {double d[2]}, c {char; short},
   w {long v[3]}, e {long double}. */
#include <stdarg.h>
#include <stdio.h>

struct mix { long a; double b; };
struct xim { double d; long a; };
struct ff { float x, y; };
struct f3 { float x, y, z; };
struct dd { double d[2]; };
struct cs { char c; short s; };
struct wide { long v[3]; };
struct ld1 { long double x; };

/* Appends one description per argument to out; returns the length. */
static int describe(char *out, int size, const char *fmt, va_list ap) {
  int n = 0;
  for (const char *p = fmt; *p && n < size; p++) {
    char *o = out + n;
    int room = size - n;
    switch (*p) {
    case 'i': n += snprintf(o, room, "i%d ", va_arg(ap, int)); break;
    case 'l': n += snprintf(o, room, "l%ld ", va_arg(ap, long)); break;
    case 'd': n += snprintf(o, room, "d%g ", va_arg(ap, double)); break;
    case 'L': n += snprintf(o, room, "L%Lg ", va_arg(ap, long double)); break;
    case 's': n += snprintf(o, room, "s%s ", va_arg(ap, const char *)); break;
    case 'p': {
      struct mix v = va_arg(ap, struct mix);
      n += snprintf(o, room, "p%ld,%g ", v.a, v.b);
      break;
    }
    case 'q': {
      struct xim v = va_arg(ap, struct xim);
      n += snprintf(o, room, "q%g,%ld ", v.d, v.a);
      break;
    }
    case 'f': {
      struct ff v = va_arg(ap, struct ff);
      n += snprintf(o, room, "f%g,%g ", v.x, v.y);
      break;
    }
    case 't': {
      struct f3 v = va_arg(ap, struct f3);
      n += snprintf(o, room, "t%g,%g,%g ", v.x, v.y, v.z);
      break;
    }
    case 'D': {
      struct dd v = va_arg(ap, struct dd);
      n += snprintf(o, room, "D%g,%g ", v.d[0], v.d[1]);
      break;
    }
    case 'c': {
      struct cs v = va_arg(ap, struct cs);
      n += snprintf(o, room, "c%c,%d ", v.c, v.s);
      break;
    }
    case 'w': {
      struct wide v = va_arg(ap, struct wide);
      n += snprintf(o, room, "w%ld,%ld,%ld ", v.v[0], v.v[1], v.v[2]);
      break;
    }
    case 'e': {
      struct ld1 v = va_arg(ap, struct ld1);
      n += snprintf(o, room, "e%Lg ", v.x);
      break;
    }
    }
  }
  return n;
}

/* The same argument list in every direction: it runs the vector registers
   out first (a struct with a floating eightbyte then goes wholly to the
   stack while integers still come from registers), then the general ones. */
#define SAMPLE_FMT "dpfDqtcdddLdddepfiiiiiiiDwsq"
#define SAMPLE_ARGS                                                                        \
  1.5, (struct mix){-7, 0.25}, (struct ff){1.5f, -2.5f}, (struct dd){{3.5, 4.5}},          \
      (struct xim){5.5, 6}, (struct f3){7.5f, 8.5f, 9.5f}, (struct cs){'z', -300}, 2.0,    \
      3.0, 4.0, (long double)1e300 * 1e10, 5.0, 6.0, 7.0, (struct ld1){-2.75L},            \
      (struct mix){8, 8.75}, (struct ff){0.5f, 0.125f}, 11, 12, 13, 14, 15, 16, 17,         \
      (struct dd){{-1.0, -2.0}}, (struct wide){{21, 22, 23}}, "end", (struct xim){9.25, 10}
#define SAMPLE_TEXT                                                                       \
  "d1.5 p-7,0.25 f1.5,-2.5 D3.5,4.5 q5.5,6 t7.5,8.5,9.5 cz,-300 d2 d3 d4 L1e+310 d5 d6 "   \
  "d7 e-2.75 p8,8.75 f0.5,0.125 i11 i12 i13 i14 i15 i16 i17 D-1,-2 w21,22,23 send "       \
  "q9.25,10 "

int vexa_describe(char *out, int size, const char *fmt, va_list ap);
int peer_describe(char *out, int size, const char *fmt, va_list ap);
int vexa_collect(char *out, char *peer_out, const char *fmt, ...);
int peer_collect(char *out, char *vexa_out, const char *fmt, ...);
int peer_calls_vexa(char *out, char *peer_out);
