/* The inner struct s; adds no member, and p->b names one that does not exist. */
struct s { int a; struct s; };
int f(struct s *p) { return p->b; }
