// The loop's counter and sum become phis at its head; the hidden pointer of
// `s += ...` is promoted first, then s itself.
long sum(long *p, int n) {
  long s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  return s;
}
