/* The template uses %2, but the operands are numbered 0 and 1. */
int f(int x) {
  asm("mov %2, %0" : "=r"(x) : "r"(1));
  return x;
}
