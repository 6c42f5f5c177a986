/* Passes a 32-byte vector through the ellipsis of a variadic function, where %g expects a double. */
typedef double v4df __attribute__((vector_size(32)));
int printf(const char *, ...);

void show(v4df v) { printf("%g\n", v); }
