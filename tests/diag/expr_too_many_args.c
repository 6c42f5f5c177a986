/* The prototype of g has one parameter, and the call passes two. */
int g(int a);
int f(void) { return g(1, 2); }
