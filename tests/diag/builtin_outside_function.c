/* A builtin lowered through hidden locals needs a function around it. */
unsigned x;
int bits = __builtin_popcount(x);
