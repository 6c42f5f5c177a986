/* A bit-field need not start on a byte, so & cannot take its address. */
struct s { int a : 3; };
int *f(struct s *p) { return &p->a; }
