/* A static initializer narrows a 64-bit address to a 32-bit int. */
int x; int i = (long)&x;
