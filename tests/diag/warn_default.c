// Warnings on without flags: each with its place and flag.
#warning check this
struct S { int a; };
void take(double *d);
void none(void) { return 1; }
int nothing(void) { return; }
int *local(void) { int z = 0; return &z; }
long conversions(int *p, const int *c, struct S *s) {
  double *d = p;
  long n = p;
  char *q = 5;
  char *null = 0;
  int *w = c;
  take(p);
  d = s;
  n = 1 << 40;
  n = n >> -1;
  n = n / 0;
  n = n % (2 - 2);
  return p;
}
