/* Nested functions are a GNU extension that is not supported. */
int f(void) {
  int g(void) { }
  return 0;
}
