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
  // The value of the statement expression is its last expression, x + 1; the plain x before it is
  // dropped.
  x = ({ x; x + 1; });
again:
  if (x) goto done;
unused_label:
done:
  return 1;
}
static void unused_function(void) {}
// Its one call is its own, so nothing outside reaches it.
static void only_itself(int n) { if (n) only_itself(n - 1); }
static void called(void) {}
static void kept(void) __attribute__((unused));
static void kept(void) {}
void g(void) { called(); }
