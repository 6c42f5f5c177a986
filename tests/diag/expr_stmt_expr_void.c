/* The block ends in a declaration, so the statement expression has type void. */
int f(void) {
  return ({ int t = 1; });
}
