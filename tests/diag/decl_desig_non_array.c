/* The designator indexes .x with [0], but x is an int. */
struct P { int x; } p = { .x[0] = 1 };
