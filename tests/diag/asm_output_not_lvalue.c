/* An asm output must be an lvalue, and x + 1 is only a value. */
int f(int x) {
  asm("" : "=r"(x + 1));
  return x;
}
