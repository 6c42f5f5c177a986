/* Variably modified types beyond plain declarations: array parameters whose
   bounds are earlier parameters, and a VLA typedef, whose size is fixed when
   the typedef is reached. glibc's <regex.h> declares regexec with such a
   parameter. */
#include "test.h"
#include <regex.h>

static int sum(int n, int a[n]) {
  int s = 0;
  for (int i = 0; i < n; i++)
    s += a[i];
  return s;
}

static int trace(int n, int m, int g[n][m]) {
  int s = 0;
  for (int i = 0; i < n && i < m; i++)
    s += g[i][i];
  return s;
}

static long row_bytes(int m, int (*rows)[m]) { return sizeof *rows; }

static void fill(int n, int m, int g[n][m]) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < m; j++)
      g[i][j] = i * 100 + j;
}

static void vla_typedefs(int n) {
  typedef int row_t[n];
  n++;
  row_t r;
  ASSERT(16, sizeof r); /* typedef size was fixed when n was 4 */
  ASSERT(16, sizeof(row_t));
  ASSERT(4 * 4 * 3, sizeof(int[3][n - 1]));
}

int main(void) {
  int v[5] = {1, 2, 3, 4, 5};
  ASSERT(15, sum(5, v));
  int n = 4, k = 5;
  int m[n][k];
  fill(n, k, m);
  ASSERT(203, m[2][3]);
  ASSERT(0 + 101 + 202 + 303, trace(n, k, m));
  ASSERT(20, row_bytes(k, m));
  int fixed[3][7];
  fill(3, 7, fixed);
  ASSERT(206, fixed[2][6]);
  ASSERT(101 + 202, trace(3, 7, fixed));
  vla_typedefs(4);
  regex_t re;
  regmatch_t m2[2];
  ASSERT(0, regcomp(&re, "b([0-9]+)c", REG_EXTENDED));
  ASSERT(0, regexec(&re, "ab123cd", 2, m2, 0));
  ASSERT(1, m2[0].rm_so);
  ASSERT(2, m2[1].rm_so);
  ASSERT(5, m2[1].rm_eo);
  regfree(&re);
  printf("OK\n");
  return 0;
}
