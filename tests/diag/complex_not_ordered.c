/* Complex numbers have no order, so < does not apply to them. */
int f(double _Complex a, double _Complex b) {
  return a < b;
}
