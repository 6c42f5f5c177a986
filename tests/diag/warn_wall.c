// Warnings that -Wall adds.
int f(int x, char *s) {
  int unused;
  int kept __attribute__((unused));
  int named;
  (void)named;
  unsigned char *u = s;
  if (x = 1) return 0;
  while ((x = 0)) x++;
  x == 2;
  x = ({ x; x + 1; });
  return 1;
}
