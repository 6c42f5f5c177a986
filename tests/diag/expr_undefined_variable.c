/* Reads a name that has no declaration in scope. */
int f(void) {
  return missing + 1;
}
