/* vexa code against the C library built by gcc: variadic printf and
   snprintf with every argument class, strtol with an out-pointer, qsort and
   bsearch calling back into vexa comparison functions, setjmp/longjmp. */
#include "test.h"
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Runs four independent groups in turn from main, each comparing what the C library produced with
   fixed values. The library is driven by arguments in one direction and by callbacks in the other,
   since qsort and bsearch call the comparison functions here. Within sorting, the search relies on
   the array qsort has just ordered. */
static int compare_ints(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  /* Subtracting the two comparisons gives -1, 0 or 1 without the overflow that x - y could hit. */
  return (x > y) - (x < y);
}

struct rec { char name[12]; double weight; };

static int compare_recs(const void *a, const void *b) {
  const struct rec *x = a, *y = b;
  /* Equal weights fall through to the name. qsort promises no order for ties, so this is what puts
     apple before pear at 2.5. */
  if (x->weight != y->weight)
    return x->weight < y->weight ? -1 : 1;
  return strcmp(x->name, y->name);
}

static void formatting(void) {
  char buf[200];
  int n = snprintf(buf, sizeof buf, "%d %ld %s %.2f %c %Lf %x", -5, 1L << 40,
                   "str", 2.5, 'z', 1.5L, 255u);
  ASSERT(0, strcmp(buf, "-5 1099511627776 str 2.50 z 1.500000 ff"));
  ASSERT(strlen(buf), n);
  /* More than eight doubles and more than six integers: the tail travels
     on the stack. */
  snprintf(buf, sizeof buf, "%d %d %d %d %d %d %g %g %g %g %g %g %g %g %g %g",
           1, 2, 3, 4, 5, 6, 0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5);
  ASSERT(0, strcmp(buf, "1 2 3 4 5 6 0.5 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5"));
  snprintf(buf, sizeof buf, "%Lg|%Lg|%g", 0.25L, -3.0L, 1e10);
  ASSERT(0, strcmp(buf, "0.25|-3|1e+10"));
  ASSERT(13, printf("printf: %s\n", "vexa"));
}

static void parsing(void) {
  char *end;
  ASSERT(-1234, strtol("  -1234xyz", &end, 10));
  ASSERT(0, strcmp(end, "xyz"));
  ASSERT(255, strtol("ff", NULL, 16));
  /* The digits exceed LONG_MAX, so strtol clamps to it. */
  ASSERT(0x7fffffffffffffffL, strtol("99999999999999999999", &end, 10));
  ASSERT(1, atof("2.75") == 2.75);
}

static void sorting(void) {
  int v[] = {5, -3, 9, 0, 2, 2, -8, 7};
  qsort(v, 8, sizeof v[0], compare_ints);
  int want[] = {-8, -3, 0, 2, 2, 5, 7, 9};
  for (int i = 0; i < 8; i++)
    ASSERT(want[i], v[i]);
  int key = 7;
  int *hit = bsearch(&key, v, 8, sizeof v[0], compare_ints);
  ASSERT(6, hit - v);

  struct rec r[] = {{"pear", 2.5}, {"fig", 0.5}, {"apple", 2.5}, {"kiwi", 1}};
  qsort(r, 4, sizeof r[0], compare_recs);
  ASSERT(0, strcmp(r[0].name, "fig"));
  ASSERT(0, strcmp(r[1].name, "kiwi"));
  ASSERT(0, strcmp(r[2].name, "apple"));
  ASSERT(0, strcmp(r[3].name, "pear"));
}

static jmp_buf env;
static int depth;

static void dive(int n) {
  depth = n;
  if (n == 5)
    longjmp(env, 42);
  dive(n + 1);
}

static void jumping(void) {
  /* Changed between setjmp and longjmp, so without volatile its value after the jump would be
     indeterminate. It counts both returns of setjmp: 1, then 2. */
  volatile int passes = 0;
  int r = setjmp(env);
  passes++;
  if (r == 0)
    dive(0);
  ASSERT(42, r);
  ASSERT(5, depth);
  ASSERT(2, passes);
}

int main(void) {
  formatting();
  parsing();
  sorting();
  jumping();
  return 0;
}
