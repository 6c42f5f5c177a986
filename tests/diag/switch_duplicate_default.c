// Two default labels in one switch; the inner switch's own default is no
// clash.
int f(int x) {
  switch (x) {
  default:
    switch (x) {
    default:
      return 2;
    }
  case 1:
  default:
    return 0;
  }
}
