/* Multiplication needs arithmetic operands, and a is a struct. */
struct s { int v; };
int f(struct s a) { return a * 2; }
