/* Variadic functions defined here: int, double, long double and struct
   arguments through va_arg, past the register save area onto the stack,
   va_copy, and forwarding a va_list to vsnprintf. */
#include "test.h"
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* Under the System V x86-64 convention vp is split between a general and a vector register, tiny
   fits one general register, fl2 fits one vector register, and the 32-byte wide goes on the stack. */
struct vp { long a; double b; };
struct tiny { char c; short s; };
struct wide { long v[4]; };
struct fl2 { float x, y; };

double peer_mix(int n, ...);
long peer_structs(int n, ...);
long peer_calls_back(void);

/* Arguments must really be long, since va_arg reads them with that type and no conversion takes
   place. */
long vexa_sum_longs(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long s = 0;
  for (int i = 0; i < n; i++)
    s += va_arg(ap, long);
  va_end(ap);
  return s;
}

/* n must be above zero, because the sum is divided by it. */
double vexa_avg(int n, ...) {
  va_list ap;
  va_start(ap, n);
  double s = 0;
  for (int i = 0; i < n; i++)
    s += va_arg(ap, double);
  va_end(ap);
  return s / n;
}

static int sum_ints(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int s = 0;
  while (n--)
    s += va_arg(ap, int);
  va_end(ap);
  return s;
}

/* Named arguments of both classes before the "...". */
static double mixed(const char *fmt, double scale, ...) {
  va_list ap;
  va_start(ap, scale);
  double s = 0;
  for (const char *p = fmt; *p; p++) {
    /* Each known letter consumes one argument of its type; another letter would consume none. */
    switch (*p) {
    case 'i': s += va_arg(ap, int); break;
    case 'l': s += va_arg(ap, long); break;
    case 'd': s += va_arg(ap, double); break;
    case 'L': s += (double)va_arg(ap, long double); break;
    case 'p': s += *va_arg(ap, int *); break;
    /* A char argument is promoted to int, so it has to be read as int and narrowed afterwards. */
    case 'c': s += (char)va_arg(ap, int); break;
    }
  }
  va_end(ap);
  return s * scale;
}

static long double sum_ld(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long double s = 0;
  for (int i = 0; i < n; i++)
    s += va_arg(ap, long double);
  va_end(ap);
  return s;
}

static long structs(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long s = 0;
  for (int i = 0; i < n; i++) {
    struct tiny t = va_arg(ap, struct tiny);
    struct vp v = va_arg(ap, struct vp);
    struct wide w = va_arg(ap, struct wide);
    struct fl2 f = va_arg(ap, struct fl2);
    /* The casts truncate 6.9 to 6. The first round of the call in main adds 3+4+5+6+17+5+1 = 41,
       the second 42 because its floats sum to 2, giving 83. */
    s += t.c + t.s + v.a + (long)v.b + w.v[0] + w.v[3] + (long)(f.x + f.y);
  }
  va_end(ap);
  return s;
}

/* va_copy lets the list be walked twice. */
static int twice(int n, ...) {
  va_list ap, again;
  va_start(ap, n);
  /* The copy is taken before the first read, so again still starts at the first argument. For 1,
     2, 3 the passes give 6 and 12, hence 6012. */
  va_copy(again, ap);
  int first = 0, second = 0;
  for (int i = 0; i < n; i++)
    first += va_arg(ap, int);
  for (int i = 0; i < n; i++)
    second += va_arg(again, int) * 2;
  va_end(again);
  va_end(ap);
  return first * 1000 + second;
}

/* Reading here leaves the caller's ap indeterminate, so forward does nothing with it afterwards
   but va_end. */
static int sum_list(int n, va_list ap) {
  int s = 0;
  for (int i = 0; i < n; i++)
    s += va_arg(ap, int);
  return s;
}

static int forward(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int s = sum_list(n, ap);
  va_end(ap);
  return s;
}

static char out[256];
static int format(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  /* The result is the length of the whole text, even if out had to cut it short. */
  int len = vsnprintf(out, sizeof out, fmt, ap);
  va_end(ap);
  return len;
}

/* Prints into a buffer through a chain of two variadic layers. */
static int log_line(char *buf, size_t size, const char *tag, const char *fmt, ...) {
  int used = snprintf(buf, size, "[%s] ", tag);
  va_list ap;
  va_start(ap, fmt);
  /* Starts on the terminator of the tag text. "[warn] " takes 7 characters and "x=007" 5, so the
     total is 12. */
  used += vsnprintf(buf + used, size - used, fmt, ap);
  va_end(ap);
  return used;
}

static const char *nth_string(int n, ...) {
  va_list ap;
  va_start(ap, n);
  const char *s = 0;
  /* n counts from zero, so n + 1 strings are read and must be passed: n = 2 returns the third. */
  for (int i = 0; i <= n; i++)
    s = va_arg(ap, const char *);
  va_end(ap);
  return s;
}

int main(void) {
  ASSERT(0, sum_ints(0));
  ASSERT(6, sum_ints(3, 1, 2, 3));
  /* More than five unnamed integers: the rest come from the stack. */
  ASSERT(78, sum_ints(12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
  ASSERT(-3, sum_ints(2, -1, -2));
  int seven = 7;
  /* 'a' - 86 is 11, so the sum is 1 + 2 + 3.5 + 7 + 11 = 24.5, scaled by 10. */
  ASSERT(245, (int)(mixed("ildpc", 10.0, 1, 2L, 3.5, &seven, 'a' - 86)));
  /* Many doubles: past the eight vector registers. */
  ASSERT(55, (int)(mixed("dddddddddd", 1.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0)));
  /* The format pointer and scale each take a register, so the last three ints and the last double
     come from the stack. The sums 36 and 40 make 76, doubled to 152. */
  ASSERT(152, (int)(mixed("idididididididid", 1.0, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7,
                          7.5, 8, 8.5) * 2));
  /* The long doubles lie on the stack while the int between them comes from a register. */
  ASSERT(7, (int)(mixed("LiL", 1.0, 2.5L, 2, 2.5L)));
  ASSERT(65, (int)(sum_ld(3, 10.5L, 20.25L, 34.25L)));
  /* 1e310 is beyond the range of double: narrowed on the way, the sum would be infinity minus
     infinity, a NaN, and the comparison would fail. */
  ASSERT(1, sum_ld(2, 1e300L * 1e10L, -1e310L) == 0);
  float f = 2.5f;
  ASSERT(5, (int)(mixed("d", 2.0, f))); /* float is promoted to double */
  ASSERT(83,
         structs(2, (struct tiny){3, 4}, (struct vp){5, 6.9}, (struct wide){{17, 0, 0, 5}},
                 (struct fl2){0.5f, 0.5f}, (struct tiny){3, 4}, (struct vp){5, 6.9},
                 (struct wide){{17, 0, 0, 5}}, (struct fl2){1.25f, 0.75f}));
  ASSERT(6012, twice(3, 1, 2, 3));
  ASSERT(15, forward(5, 1, 2, 3, 4, 5));
  /* n and five values fill the six general registers, so the sixth value is read from the stack
     through the forwarded list. */
  ASSERT(21, forward(6, 1, 2, 3, 4, 5, 6));
  ASSERT(0, strcmp(nth_string(2, "a", "b", "c"), "c"));
  ASSERT(0, strcmp(nth_string(7, "0", "1", "2", "3", "4", "5", "6", "7"), "7"));
  ASSERT(27, format("%d|%5.2f|%s|%c|%lx|%Lf", -12, 3.14159, "str", 'z', 255L, 0.5L));
  ASSERT(0, strcmp(out, "-12| 3.14|str|z|ff|0.500000"));
  /* The format and six string or int arguments need seven general registers, so the 3 comes from
     the stack and 1.5 from a vector register. */
  format("%s-%d-%s-%d-%s-%d-%g", "a", 1, "b", 2, "c", 3, 1.5);
  ASSERT(0, strcmp(out, "a-1-b-2-c-3-1.5"));
  char buf[64];
  ASSERT(12, log_line(buf, sizeof buf, "warn", "%s=%03d", "x", 7));
  ASSERT(0, strcmp(buf, "[warn] x=007"));
  ASSERT(21, (int)peer_mix(3, 1, 2.0, 3, 4.0, 5, 6.0));
  ASSERT(10 + 2 + 30 + 4, peer_structs(2, (struct vp){1, 2.5}, (struct vp){3, 4.75}));
  ASSERT(28 + (1L << 40) + 5, peer_calls_back());
  printf("OK\n");
  return 0;
}
