// Arguments that land on the stack of a variadic call: string literals of
// every length (arrays that arrive as their address, one slot each), mixed
// with long doubles and small structs, read back with va_arg and by printf.
#include "test.h"
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

struct Pair { int a, b; };

static long total_length(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long sum = 0;
  for (int i = 0; i < n; i++) sum = sum * 100 + (long)strlen(va_arg(ap, const char *));
  va_end(ap);
  return sum;
}

static long mixed(int n, ...) {
  va_list ap;
  va_start(ap, n);
  long r = 0;
  for (int i = 0; i < n; i++) {
    r += (long)strlen(va_arg(ap, const char *));
    r += (long)(va_arg(ap, long double) * 10);
    struct Pair p = va_arg(ap, struct Pair);
    r += p.a * 1000 + p.b;
  }
  va_end(ap);
  return r;
}

int main(void) {
  // Seven strings after the count: the last ones go on the stack.
  ASSERT(102030405060708, total_length(8, "a", "bb", "ccc", "dddd", "eeeee", "ffffff", "ggggggg", "hhhhhhhh"));
  ASSERT(9200701, total_length(4, "Filename_", "Uncompressed_sixteen", "Ratio__", "x"));
  ASSERT(10203040501022015,
         total_length(9, "a", "bb", "ccc", "dddd", "eeeee", "f", "gg", "twenty-characters...", "fifteen........"));
  struct Pair p = {1, 2};
  ASSERT(3 * (1002 + 25) + 9 + 16 + 1,
         mixed(3, "123456789", 2.5L, p, "0123456789abcdef", 2.5L, p, "x", 2.5L, p));

  char buf[128];
  snprintf(buf, sizeof buf, "%10s %14s %5s %11s %13s %9s   %s", "Frames", "Type", "Block", "Compressed",
           "Uncompressed", "Ratio", "Filename");
  ASSERT(0, strcmp(buf, "    Frames           Type Block  Compressed  Uncompressed     Ratio   Filename"));
  snprintf(buf, sizeof buf, "%s|%s|%s|%s|%s|%s|%Lg|%s", "one", "two", "three", "four", "five", "six-long-string",
           1.5L, "last-long-string!");
  ASSERT(0, strcmp(buf, "one|two|three|four|five|six-long-string|1.5|last-long-string!"));
  return 0;
}
