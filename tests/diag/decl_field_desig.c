/* The space keeps the dot and 1 apart, so a number stands for the member name. */
struct P { int x; } p = { . 1 };
