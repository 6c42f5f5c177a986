/* Prints the first Fibonacci numbers and their sum; the same program in
   Russian C is числа_фибоначчи.си. Build: vexa -o fib fibonacci.c */
#include <stdio.h>

static unsigned long fib(int n) {
  unsigned long a = 0, b = 1;
  for (int i = 0; i < n; i++) {
    unsigned long t = a + b;
    a = b;
    b = t;
  }
  return a;
}

int main(void) {
  unsigned long sum = 0;
  for (int i = 0; i <= 20; i++) {
    printf("fib(%d) = %lu\n", i, fib(i));
    sum += fib(i);
  }
  printf("sum = %lu\n", sum);
  return 0;
}
