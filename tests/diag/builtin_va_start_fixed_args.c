/* Calls va_start in a function whose parameter list has no ellipsis. */
int f(int n) {
  __builtin_va_list ap;
  __builtin_va_start(ap, n);
  return 0;
}
