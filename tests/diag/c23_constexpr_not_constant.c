/* A constexpr object needs a constant, and y is known only at run time. */
int f(int y) { constexpr int x = y; return x; }
