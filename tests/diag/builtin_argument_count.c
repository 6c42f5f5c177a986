/* Builtins check their argument count. */
int f(unsigned u) { return __builtin_ctz(u, 1); }
