/* The first declaration gives f external linkage, and static then contradicts it. */
int f(void);
static int f(void) { return 0; }
