/* The prototype of g has two parameters, and the call passes one. */
int g(int a, int b);
int f(void) { return g(1); }
