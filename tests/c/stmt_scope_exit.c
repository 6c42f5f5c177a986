/* Leaving a scope: the stack of its variable-length arrays is given back
   (at the end of the block, on each iteration, at break, continue, return
   and a goto out of the scope or back before the declaration), and the
   cleanup attribute calls its function at every exit, the latest declared
   first. The stack is measured through the address of a callee's local. */
#include "test.h"
#include <alloca.h>
#include <string.h>

static long __attribute__((noinline)) stack_here(void) {
  char c;
  return (long)&c;
}

#define N 1000000L

static long vla_for(void) {
  long before = stack_here();
  for (long i = 0; i < N; i++) {
    char a[1000 + (i & 1)];
    a[0] = 1;
  }
  return stack_here() - before;
}

static long vla_continue(void) {
  long before = stack_here();
  for (long i = 0; i < N; i++) {
    char a[1000 + (i & 1)];
    a[0] = 1;
    if (i & 1) continue;
    a[1] = 2;
  }
  return stack_here() - before;
}

static long vla_goto_back(void) {
  long before = stack_here(), i = 0;
again : {
  char a[1000 + (i & 1)];
  a[0] = 1;
  if (++i < N) goto again;
}
  return stack_here() - before;
}

/* A goto within the block back past a second VLA frees only that one. */
static long vla_goto_same_block(long *inner_moved) {
  long before = stack_here(), i = 0;
  char *first = 0;
  {
    char a[100];
    char b[(int)(i & 1) + 200];
    a[0] = b[0] = 0;
  back:;
    char c[1000 + (i & 1)];
    c[0] = 3;
    if (!first) first = c;
    *inner_moved = first - c;
    if (++i < N) goto back;
  }
  return stack_here() - before;
}

static long vla_while_break_do(void) {
  long before = stack_here(), i = 0;
  while (1) {
    char a[100 + (i & 1)];
    a[0] = 0;
    if (++i == N) break;
  }
  i = 0;
  do {
    char a[100 + (i & 1)];
    a[0] = 0;
    if (i & 1) continue;
  } while (++i < N);
  return stack_here() - before;
}

/* A VLA in a for statement's init lives until the loop ends; one in a
   switch body goes at break. */
static long vla_for_init_switch(int n) {
  long before = stack_here();
  int sum = 0;
  for (int k = 0; k < N / 10; k++) {
    for (char a[n + k % 3]; sum < 0;)
      a[0] = 1;
    switch (k & 3) {
    case 0: {
      char b[n + 5];
      b[0] = 1;
      sum += b[0];
      break;
    }
    default:
      sum++;
    }
  }
  ASSERT(N / 10, sum);
  return stack_here() - before;
}

/* A return from inside a VLA scope, many times. */
static int vla_return(int n) {
  char a[n];
  memset(a, 7, n);
  for (;;) {
    char b[n];
    b[0] = a[0];
    return b[0];
  }
}

static long sum3(long a, long b, long c) {
  return a * 100 + b * 10 + c;
}

/* A statement expression inside a call: the pushed arguments move up with
   the stack when the VLA's storage is given back. */
static long vla_in_argument(int n, long *moved) {
  long before = stack_here(), r = 0;
  for (int i = 0; i < 100000; i++)
    r = sum3(4, ({
               char a[n + (i & 1)];
               a[0] = 5;
               a[0];
             }),
             6);
  *moved = stack_here() - before;
  return r;
}

/* alloca memory lives until the function returns, and so do the VLAs of
   a scope that calls alloca (as gcc does); a VLA elsewhere is freed. */
static int alloca_with_vla(int n) {
  char *blocks[50];
  for (int i = 0; i < 50; i++) {
    char v[n];
    v[0] = (char)i;
    blocks[i] = alloca(16);
    memset(blocks[i], i, 16);
    blocks[i][0] = v[0];
  }
  for (int i = 0; i < 50; i++)
    if (blocks[i][0] != i || blocks[i][15] != i) return 0;
  long before = stack_here();
  for (int i = 0; i < 1000; i++) {
    char w[n];
    w[0] = 1;
  }
  return stack_here() == before && blocks[0] - blocks[49] >= 49 * 16;
}

static int log_[32], logged;
static void note(int *p) {
  log_[logged++] = *p;
}
static void note_long(long *p) {
  log_[logged++] = (int)*p;
}
static int note_and_change(int *p) {
  log_[logged++] = *p;
  *p = -1;
  return 99;
}
struct pair {
  int a, b;
};
static void note_pair(struct pair *p) {
  log_[logged++] = p->a * 10 + p->b;
}
static void note_vla(char (*p)[]) {
  log_[logged++] = (*p)[0];
}

static int logged_is(int n, const int *want) {
  int ok = logged == n && !memcmp(log_, want, sizeof(int) * n);
  logged = 0;
  return ok;
}

static int returns_before_cleanup(void) {
  int x __attribute__((cleanup(note_and_change))) = 5;
  return x; /* the value is taken before the cleanup changes x */
}

static struct pair returns_struct(void) {
  struct pair p __attribute__((cleanup(note_pair))) = {1, 2};
  struct pair q = p;
  p.b = 3;
  return q;
}

static int cleanup_paths(int stop) {
  for (int i = 1; i <= 3; i++) {
    int x __attribute__((cleanup(note))) = i;
  }
  for (int i = 10;; i++) {
    int x __attribute__((cleanup(note))) = i;
    if (i == 11) continue;
    if (i == 12) break;
  }
  {
    int a __attribute__((cleanup(note))) = 20;
    {
      __attribute__((cleanup(note))) int b = 21, c = 22;
      if (stop) goto out;
    }
  }
out:;
  int loops = 0;
back:;
  long d __attribute__((cleanup(note_long))) = 30 + loops;
  if (++loops < 3) goto back;
  switch (stop) {
  case 1: {
    int s __attribute__((cleanup(note))) = 40;
    break;
  }
  }
  int r __attribute__((cleanup(note))) = 50;
  return r + 1;
}

static int cleanup_and_vla(int n) {
  char v[n] __attribute__((cleanup(note_vla)));
  v[0] = 60;
  int y __attribute__((cleanup(note))) = ({
    int z __attribute__((cleanup(note))) = 61;
    z + 1;
  });
  return y;
}

/* Selection and iteration statements are blocks, and so are their bodies:
   what their controlling expressions or bodies declare is gone after them. */
enum { K = 5 };
static void statement_scopes(void) {
  if (sizeof(enum {K = 1})) ASSERT(1, K);
  ASSERT(5, K);
  if (0)
    ;
  else
    (void)sizeof(enum {K = 2});
  ASSERT(5, K);
  switch (sizeof(enum {K = 3})) {
  default:
    ASSERT(3, K);
  }
  ASSERT(5, K);
  int n = 0;
  while (n++ < 1 && sizeof(enum {K = 4}))
    ASSERT(4, K);
  ASSERT(5, K);
  do
    (void)sizeof(enum {K = 6});
  while (K == 6);
  ASSERT(5, K);
  do
    ASSERT(5, K);
  while (sizeof(enum {K = 7}) && K != 7);
  ASSERT(5, K);
  for (int i = 0; i < 1; i++)
    (void)sizeof(enum {K = 8});
  ASSERT(5, K);
}

int main(void) {
  statement_scopes();
  ASSERT(0, vla_for());
  ASSERT(0, vla_continue());
  ASSERT(0, vla_goto_back());
  long moved = -1;
  ASSERT(0, vla_goto_same_block(&moved));
  ASSERT(0, moved);
  ASSERT(0, vla_while_break_do());
  ASSERT(0, vla_for_init_switch(10));
  for (long i = 0; i < N; i++)
    ASSERT(7, vla_return(1000));
  ASSERT(456, vla_in_argument(10, &moved));
  ASSERT(0, moved);
  ASSERT(1, alloca_with_vla(100));

  ASSERT(5, returns_before_cleanup());
  ASSERT(1, logged_is(1, (int[]){5}));
  struct pair q = returns_struct();
  ASSERT(12, q.a * 10 + q.b);
  ASSERT(1, logged_is(1, (int[]){13}));
  ASSERT(51, cleanup_paths(1));
  ASSERT(1, logged_is(14, (int[]){1, 2, 3, 10, 11, 12, 22, 21, 20, 30, 31, 40, 50, 32}));
  ASSERT(51, cleanup_paths(0));
  ASSERT(1, logged_is(13, (int[]){1, 2, 3, 10, 11, 12, 22, 21, 20, 30, 31, 50, 32}));
  ASSERT(62, cleanup_and_vla(4));
  ASSERT(1, logged_is(3, (int[]){61, 62, 60}));
  return 0;
}
