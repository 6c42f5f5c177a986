void f(void) {
  L:
