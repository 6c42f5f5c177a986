// fib.c: naive doubly recursive Fibonacci; call and return overhead.
#include <stdio.h>

static long fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

int main(void) {
  printf("%ld\n", fib(37));
  return 0;
}
