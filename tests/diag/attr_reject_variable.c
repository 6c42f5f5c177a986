/* The copy attribute asks for copied to take over attributes of base. */
extern int base __attribute__((aligned(16)));
int copied __attribute__((copy(base)));
