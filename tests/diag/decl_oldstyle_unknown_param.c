/* An old-style parameter declaration must name a parameter. */
int f(a) int b; { return a; }
