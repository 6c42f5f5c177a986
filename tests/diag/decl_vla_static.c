/* Static storage is laid out before the call that supplies n. */
int f(int n) {
  static int a[n];
  return a[0];
}
