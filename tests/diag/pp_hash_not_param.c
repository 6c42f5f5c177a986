/* In a function-like macro # must precede a parameter, and y is not one. */
#define H(x) # y
char *s = H(1);
