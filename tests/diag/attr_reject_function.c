static int (*resolve(void))(void) { return 0; }
int pick(void) __attribute__((ifunc("resolve")));
