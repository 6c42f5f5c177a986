/* Array parameters: the size expressions of their declarators are
   evaluated on entry, also the outer bound that the adjustment to a pointer
   drops, inner dimensions first and parameters in order, as gcc does. */
#include "test.h"

static int order[8], logged;
static int t(int x) {
  order[logged++] = x;
  return x;
}

static int bump(int n, int a[n++]) {
  return n + a[0];
}
static int bump_inner(int n, int (*p)[n++]) {
  return n * 100 + (int)sizeof(*p);
}
static int bump_both(int n, int a[n++][n++]) {
  return n * 100 + (int)sizeof(a[0]);
}
static void sequence(int a[t(1)][t(2)], int b[t(3)], int c[4]) {
  (void)a, (void)b, (void)c;
}
static long bump_long(long n, char s[n += 10]) {
  return n + s[1];
}

int main(void) {
  int x[3] = {7, 8, 9};
  int y[4][6];
  char s[4] = "ab";
  ASSERT(13, bump(5, x));
  /* sizeof(*p) is the size with the value n had before the increment. */
  ASSERT(620, bump_inner(5, y));
  ASSERT(720, bump_both(5, y));
  sequence(y, x, y[0]);
  ASSERT(3, logged);
  ASSERT(2, order[0]);
  ASSERT(1, order[1]);
  ASSERT(3, order[2]);
  ASSERT(111, bump_long(3, s) - 'b' + 98);
  return 0;
}
