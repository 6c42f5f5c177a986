/* Passes a struct where g takes an int, and no conversion exists. */
struct s { int v; };
int g(int);
int f(struct s a) { return g(a); }
