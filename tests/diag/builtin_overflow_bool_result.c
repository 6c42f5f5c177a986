/* The result of an overflow builtin must be an integer other than _Bool. */
int f(int a) {
  _Bool r;
  return __builtin_add_overflow(a, a, &r);
}
