/* A double matches neither int nor long, and there is no default. */
int f(double d) {
  return _Generic(d, int: 1, long: 2);
}
