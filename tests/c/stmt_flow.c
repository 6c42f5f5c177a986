/* Statement code paths: nested loops with break and continue, do-while,
   goto forward and backward, computed goto through a label table, asm
   statements, return from inside loops and switch, deep recursion. */
#include "test.h"

/* Each function returns a number that depends on the path taken through it, so a jump to the wrong
   place shows up as a wrong count, sum or pair. The functions share no state, and main compares
   each result with a known answer. */
static int collatz_steps(long n) {
  int steps = 0;
  while (n != 1) {
    if (n % 2)
      n = 3 * n + 1;
    else
      n /= 2;
    steps++;
  }
  return steps;
}

static int first_pair(int target) {
  for (int i = 0; i < 10; i++) {
    for (int j = 0; j < 10; j++) {
      /* Skipping j < i keeps pairs ordered: for 24 the first hit is 3 and 8, giving 308. */
      if (j < i)
        continue;
      if (i * j == target)
        return i * 100 + j;
    }
  }
  return -1;
}

static int count_with_goto(int n) {
  int s = 0, i = 0;
again:
  if (i >= n)
    goto done;
  s += i++;
  goto again;
done:
  return s;
}

static int computed(int op, int a, int b) {
  static void *table[] = {&&add, &&sub, &&mul};
  goto *table[op];
add:
  return a + b;
sub:
  return a - b;
mul:
  return a * b;
}

static int do_loop(int n) {
  int s = 0;
  do {
    if (n == 3) {
      /* n must drop before continue, which jumps to the n > 0 test. From 5 the sum is 5 + 4 + 2 +
         1 = 12. */
      n--;
      continue;
    }
    s += n;
    n--;
  } while (n > 0);
  return s;
}

static long fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

static int depth(int n) { return n == 0 ? 0 : 1 + depth(n - 1); }

int main(void) {
  ASSERT(111, collatz_steps(27));
  ASSERT(308, first_pair(24));
  ASSERT(-1, first_pair(97));
  ASSERT(45, count_with_goto(10));
  ASSERT(7, computed(0, 3, 4));
  ASSERT(-1, computed(1, 3, 4));
  ASSERT(12, computed(2, 3, 4));
  ASSERT(12, do_loop(5));
  ASSERT(6765, fib(20));
  ASSERT(100000, depth(100000));
  asm("nop");
  __asm__("nop");
  int x = 0;
  for (;;) {
    if (++x == 5)
      break;
  }
  ASSERT(5, x);
  while (0)
    x = 99;
  ASSERT(5, x);
  return 0;
}
