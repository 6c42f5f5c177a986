/* C23 lets a variable-length array have empty braces only, not {1}. */
void f(int n) { int v[n] = {1}; }
