/* The designator names y, while struct P has only x. */
struct P { int x; } p = { .y = 1 };
