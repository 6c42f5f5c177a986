// Constants propagate through promoted locals and fold; the branch they
// decide goes, and its blocks with it.
int fold(void) {
  int a = 6, b = 7;
  int c = a * b;
  if (c > 40) return c - 2;
  return c / 0;
}
