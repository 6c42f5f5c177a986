/* The builtin works on an object through a pointer, and x is an int. */
int main(void) { int x = 0; return __builtin_atomic_exchange(x, 1); }
