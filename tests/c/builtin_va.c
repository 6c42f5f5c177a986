// Variable arguments through the builtins alone, as a freestanding header
// declares them: `typedef __builtin_va_list va_list` with __builtin_va_start,
// __builtin_va_arg, __builtin_va_copy and __builtin_va_end, for every class
// of argument (general and vector registers, both mixed in one struct, the
// stack once registers run out, long double, __int128), and a va_list handed
// to the C library's vsnprintf.
#include "test.h"

typedef __builtin_va_list my_va_list;
#define my_va_start(ap, last) __builtin_va_start(ap, last)
#define my_va_arg(ap, type) __builtin_va_arg(ap, type)
#define my_va_copy(d, s) __builtin_va_copy(d, s)
#define my_va_end(ap) __builtin_va_end(ap)

int vsnprintf(char *, unsigned long, const char *, my_va_list);
int strcmp(const char *, const char *);

struct Mixed {
  double d;
  long l;
};
struct Big {
  long a, b, c;
};
struct Floats {
  float x, y, z;
};

// Reads `n` rounds of: int, double, struct Mixed, struct Big, long double,
// __int128, struct Floats, char *; sums everything into a double.
static double sum(int n, ...) {
  my_va_list ap, again;
  my_va_start(ap, n);
  my_va_copy(again, ap);
  double total = 0;
  for (int k = 0; k < 2; k++) {
    my_va_list *cur = k ? &again : &ap;
    for (int i = 0; i < n; i++) {
      total += my_va_arg(*cur, int);
      total += my_va_arg(*cur, double);
      struct Mixed m = my_va_arg(*cur, struct Mixed);
      total += m.d + m.l;
      struct Big b = my_va_arg(*cur, struct Big);
      total += b.a + b.b + b.c;
      total += (double)my_va_arg(*cur, long double);
      total += (double)my_va_arg(*cur, __int128);
      struct Floats f = my_va_arg(*cur, struct Floats);
      total += f.x + f.y + f.z;
      total += my_va_arg(*cur, char *)[0];
    }
  }
  my_va_end(again);
  my_va_end(ap);
  return total;
}

static int format(char *buf, const char *fmt, ...) {
  my_va_list ap;
  my_va_start(ap, fmt);
  int n = vsnprintf(buf, 64, fmt, ap);
  my_va_end(ap);
  return n;
}

// A va_list parameter is a pointer to the cursor, read by the callee.
static long next_long(my_va_list ap) {
  return my_va_arg(ap, long);
}

static long two_longs(int n, ...) {
  my_va_list ap;
  my_va_start(ap, n);
  long a = next_long(ap);
  long b = next_long(ap);
  my_va_end(ap);
  return a * 10 + b;
}

int main(void) {
  struct Mixed m = {0.5, 2};
  struct Big b = {1, 2, 3};
  struct Floats f = {0.25f, 0.5f, 1.25f};
  __int128 big = 100;
  // One round: 1 + 1.5 + 2.5 + 6 + 3.0 + 100 + 2.0 + 'A' (65) = 181
  ASSERT(181 * 2, (int)sum(1, 1, 1.5, m, b, 3.0L, big, f, "A"));
  // Four rounds exhaust the registers, so later ones come from the stack.
  ASSERT(181 * 8, (int)sum(4, 1, 1.5, m, b, 3.0L, big, f, "A", 1, 1.5, m, b, 3.0L, big, f, "A",
                           1, 1.5, m, b, 3.0L, big, f, "A", 1, 1.5, m, b, 3.0L, big, f, "A"));
  char buf[64];
  ASSERT(11, format(buf, "%d-%s-%.2f", 42, "abc", 2.5));
  ASSERT(0, strcmp(buf, "42-abc-2.50"));
  ASSERT(78, two_longs(2, 7L, 8L));
  ASSERT(1, __builtin_types_compatible_p(my_va_list, __builtin_va_list));
  return 0;
}
