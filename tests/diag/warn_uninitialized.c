// A local read before any store, on the straight line from the start of
// the function; what only may happen is left alone, as gcc leaves it at -O0.
int g(int);
void h(int *);
int plain(void) { int x; return x; }
int in_sum(void) { double d; return d * 2; }
int self_add(void) { int x; x = x + 1; return x; }
int postfix(void) { int x; x++; return x; }
int compound(void) { int x; x += 2; return x; }
int in_init(void) { int x; int y = x + 1; return y; }
int as_arg(void) { int x; g(x); return 0; }
int in_cond(void) { int x; return x ? 1 : 0; }
int via_pointer(void) { int *p; return *p; }
int narrow(void) { char c; return c; }
int once(void) { int x; return g(x) + x; }
int branch(int c) { int x; if (c) x = 1; return x; }
int escaped(void) { int x; h(&x); return x; }
int loop(int c) { int x; while (c) { x = c; c--; } return x; }
int stored(void) { int x; x = 1; return x; }
int nested(void) { int x; { x = 5; } return x; }
int self_init(void) { int x = x; return x; }
int voided(void) { int x; (void)x; return 0; }
int sized(void) { int x; return sizeof x; }
int held(void) { static int x; return x; }
int maybe(int c) { int x; if (c) return 0; return x; }
int arm(int c) { int x; return c ? (x = 1) : x; }
