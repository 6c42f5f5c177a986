/* A parameter list left open in a -D definition. */
int x;
