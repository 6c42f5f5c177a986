/* A shared library built by vexa: global and thread-local state, string
   data with relocations, callbacks into the program, struct results. */
#include <stdio.h>
#include <string.h>

struct range { long lo, hi; };

int lib_calls;
_Thread_local int lib_tls = 5;
static const char *names[] = {"zero", "one", "two", "three"};
static int table[4] = {10, 20, 30, 40};
int *lib_table_end = &table[3];

const char *lib_name(int i) {
  lib_calls++;
  return i >= 0 && i < 4 ? names[i] : "?";
}

int lib_apply(int (*fn)(int), int n) {
  lib_calls++;
  int s = 0;
  for (int i = 0; i < n; i++)
    s += fn(table[i % 4]);
  return s;
}

struct range lib_range(const long *v, int n) {
  struct range r = {v[0], v[0]};
  for (int i = 1; i < n; i++) {
    if (v[i] < r.lo)
      r.lo = v[i];
    if (v[i] > r.hi)
      r.hi = v[i];
  }
  lib_calls++;
  return r;
}

int *lib_tls_address(void) { return &lib_tls; }

int lib_format(char *buf, int size, double x) { return snprintf(buf, size, "<%.3f|%s>", x, names[2]); }
