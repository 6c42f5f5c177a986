/* Variable-length arrays (sizes fixed when the declaration runs, 2D forms,
   pointers to VLAs, fresh storage in loops) and alloca. */
#include "test.h"
#include <alloca.h>
#include <stdio.h>
#include <string.h>

static int sum_vla(int n, int *a) {
  int s = 0;
  for (int i = 0; i < n; i++)
    s += a[i];
  return s;
}

/* sizeof on a variable-length array is computed at run time from n; basics() also passes 0 and
   expects 0. */
static long vla_size(int n) {
  char buf[n];
  return sizeof buf;
}

static void basics(int n) {
  int a[n];
  ASSERT(n * 4, sizeof a);
  ASSERT(n, sizeof a / sizeof a[0]);
  for (int i = 0; i < n; i++)
    a[i] = i * i;
  ASSERT(285, sum_vla(n, a)); /* n == 10 */
  int saved = n;
  n = 3; /* the size was fixed when the declaration was executed */
  ASSERT(saved * 4, sizeof a);
  n = saved;
  ASSERT(81, a[9]);
  ASSERT(81, *(a + 9));
  int *p = a;
  ASSERT(9, &a[9] - p);
  ASSERT(0, vla_size(0));
  ASSERT(1000, vla_size(1000));
  /* 1000 longs, 8000 bytes, so index 999 is the last element. */
  long big[n * 100];
  big[n * 100 - 1] = 77;
  ASSERT(8000, sizeof big);
  ASSERT(77, big[999]);
  double d[n + 1];
  ASSERT(88, sizeof d);
}

static void two_dims(int n, int k) {
  int m[n][k];
  ASSERT(n * k * 4, sizeof m);
  ASSERT(k * 4, sizeof m[0]);
  ASSERT(4, sizeof m[0][0]);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < k; j++)
      m[i][j] = i * 100 + j;
  ASSERT(203, m[2][3]);
  ASSERT(k, &m[1][0] - &m[0][0]);
  int fixed_inner[n][3];
  ASSERT(n * 12, sizeof fixed_inner);
  ASSERT(12, sizeof fixed_inner[0]);
  fixed_inner[n - 1][2] = 5;
  /* Rows are contiguous, so the last element is number n * 3 - 1 of the flat view. */
  ASSERT(5, ((int *)fixed_inner)[n * 3 - 1]);
  int fixed_outer[3][k];
  ASSERT(3 * k * 4, sizeof fixed_outer);
  ASSERT(k * 4, sizeof fixed_outer[2]);
  fixed_outer[2][k - 1] = 9;
  ASSERT(9, ((int *)fixed_outer)[3 * k - 1]);
  /* Pointer arithmetic on rows scales by the run-time row size: with k = 5 one step is 20 bytes,
     and it lands on the row starting with 100. */
  int (*rows)[k] = m;
  ASSERT(k * 4, sizeof *rows);
  ASSERT(302, rows[3][2]);
  rows++;
  ASSERT(100, (*rows)[0]);
  ASSERT(1, (char *)rows - (char *)m == k * 4);
  char cube[2][n][k];
  ASSERT(2 * n * k, sizeof cube);
  ASSERT(n * k, sizeof cube[1]);
  memset(cube, 1, sizeof cube);
  cube[1][n - 1][k - 1] = 9;
  /* Index 2 * n * k - 1 is the last byte, so this checks the strides of both inner dimensions
     together. */
  ASSERT(9, ((char *)cube)[2 * n * k - 1]);
}

static void loops(void) {
  /* Every execution of the declaration gets storage of its own size. */
  int total = 0;
  for (int len = 1; len <= 20; len++) {
    char s[len];
    ASSERT(len, sizeof s);
    memset(s, 'x', len);
    s[len - 1] = 0;
    total += strlen(s);
  }
  /* Each string is one shorter than its array: 0 + 1 + ... + 19 = 190. */
  ASSERT(190, total);
  int *prev = 0, distinct = 0;
  for (int i = 0; i < 4; i++) {
    int v[8];
    int w[i + 1];
    w[i] = i;
    v[0] = w[i];
    if (w != prev)
      distinct++;
    prev = w;
    ASSERT(i, v[0]);
  }
  /* Only the first pass is sure to count, since prev starts as null; later arrays may get the same
     address again. */
  ASSERT(1, distinct >= 1);
  int n = 5;
  while (n > 0) {
    int tmp[n];
    for (int i = 0; i < n; i++)
      tmp[i] = n;
    ASSERT(n * n, sum_vla(n, tmp));
    n--;
  }
}

/* Writes the whole block before summing it, so that overlapping storage would spoil the result; 1
   to 100 add up to 5050. */
static int fill_alloca(int n) {
  int *p = alloca(n * sizeof(int));
  for (int i = 0; i < n; i++)
    p[i] = i + 1;
  int s = 0;
  for (int i = 0; i < n; i++)
    s += p[i];
  return s;
}

static int use_alloca(int n) {
  char *a = alloca(n);
  char *b = alloca(n);
  memset(a, 'a', n);
  memset(b, 'b', n);
  /* The blocks may lie in either order but must not overlap. */
  ASSERT(1, b + n <= a || a + n <= b);
  ASSERT(0, (unsigned long)a % 8);
  int s = 0;
  for (int i = 0; i < n; i++)
    s += a[i] - b[i];
  /* A variable-length array and a further alloca after the first two blocks must leave these
     intact, hence the late read of a[n - 1]. */
  int v[n];
  v[0] = 3;
  int *c = alloca(sizeof(int) * 4);
  c[3] = 4;
  /* For n = 10 each difference 'a' - 'b' is -1, so s is -10. */
  return s + v[0] + c[3] + a[n - 1];
}

static int many_allocas(void) {
  /* alloca inside a loop keeps all the blocks until the function returns. */
  int *blocks[10];
  for (int i = 0; i < 10; i++) {
    blocks[i] = alloca(64);
    blocks[i][0] = i;
  }
  /* Reads back only after the last alloca, when a reused block would already have been
     overwritten: 0 to 9 add up to 45. */
  int s = 0;
  for (int i = 0; i < 10; i++)
    s += blocks[i][0];
  return s;
}

static double after_alloca(double x, int n) {
  double *tmp = alloca(n * sizeof(double));
  tmp[n - 1] = x * 2;
  /* Calls after alloca (here with a vector argument) need an aligned stack. */
  char out[32];
  snprintf(out, sizeof out, "%.2f", x);
  ASSERT(0, strcmp(out, "1.25"));
  /* The value stored before the snprintf call must have survived it: 1.25 * 2 is 2.5. */
  return tmp[n - 1];
}

int main(void) {
  basics(10);
  two_dims(4, 5);
  loops();
  ASSERT(5050, fill_alloca(100));
  ASSERT(-10 + 3 + 4 + 'a', use_alloca(10));
  ASSERT(45, many_allocas());
  ASSERT(25, (int)(after_alloca(1.25, 3) * 10));
  /* Tries 1, 8, 15, 22, 29 and 36 bytes, none of them a multiple of 16. */
  for (int n = 1; n < 40; n += 7)
    ASSERT(n, vla_size(n));
  printf("OK\n");
  return 0;
}
