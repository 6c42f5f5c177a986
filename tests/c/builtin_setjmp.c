// __builtin_setjmp / __builtin_longjmp: the jump comes back across several
// frames with locals intact, __builtin_setjmp yields 0 and then 1, the
// buffer may be void *[5] or intptr_t[5], the jump may come back into the
// frame that set the point, and a setjmp inside a larger expression resumes
// with the operands pushed before it.
#include "test.h"
#include <stdint.h>

static void *outer[5];
static int depth_reached;

static void dive(int n) {
  depth_reached = n;
  if (n == 0) __builtin_longjmp(outer, 1);
  dive(n - 1);
  depth_reached = -100; // never reached
}

static int catch_dive(int n) {
  volatile int tries = 0;
  if (__builtin_setjmp(outer)) return tries * 1000 + depth_reached;
  tries++;
  dive(n);
  return -1;
}

static intptr_t inner[5];
static int jumps;

static void maybe_jump(int v) {
  if (v < 3) {
    jumps++;
    __builtin_longjmp(inner, 1);
  }
}

int main(void) {
  ASSERT(1000, catch_dive(7));
  ASSERT(1000, catch_dive(0));

  volatile int v = 0;
  if (__builtin_setjmp(inner)) v++;
  maybe_jump(v);
  ASSERT(3, v);
  ASSERT(3, jumps);

  volatile int rounds = 0;
  switch (__builtin_setjmp(outer)) {
  case 0:
    rounds += 1;
    __builtin_longjmp(outer, 1);
  case 1:
    rounds += 10;
    break;
  }
  ASSERT(11, rounds);

  volatile int sum = 0;
  rounds = 0;
  sum = 40 + 2 * __builtin_setjmp(outer);
  if (rounds++ == 0) __builtin_longjmp(outer, 1);
  ASSERT(42, sum);
  ASSERT(2, rounds);
  return 0;
}
