/* The address of local belongs to one call, so it cannot initialize a static. */
int f(void) {
  int local;
  static int *q = &local;
  return *q;
}
