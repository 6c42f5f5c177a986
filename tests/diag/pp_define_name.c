/* A macro name must be an identifier, and 1 is a number. */
#define 1 x
