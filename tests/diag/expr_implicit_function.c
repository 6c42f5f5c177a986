/* Calls a function that has no declaration in scope. */
int f(void) {
  return undeclared(2);
}
