/* The output is bound to rax, which the clobber list claims as well. */
int f(int x) {
  asm("mov $1, %0" : "=a"(x) : : "rax");
  return x;
}
