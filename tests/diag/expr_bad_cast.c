/* A cast to int needs a scalar operand, and a is a struct. */
struct s { int v; };
int f(struct s a) { return (int)a; }
