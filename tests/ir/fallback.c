// Functions outside the subset are named with the construct that keeps them
// on the stack generator.
double half(double x) { return x / 2; }
struct P { double a; int b; };
int first(struct P p) { return p.b; }
int sum(int n, ...) { return n; }
