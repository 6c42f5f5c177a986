/* A static initializer must be constant, and reading y is not. */
static int y = 0;
int z = y;
