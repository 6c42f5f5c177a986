/* A struct layout is fixed at compile time, but member a depends on n. */
int f(int n) {
  struct { int len; int a[n]; } s;
  return s.len;
}
