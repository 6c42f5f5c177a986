// hello.c: the first program to compile with vexa.
#include <stdio.h>

int main(void) {
  printf("Hello, world!\n");
  return 0;
}
