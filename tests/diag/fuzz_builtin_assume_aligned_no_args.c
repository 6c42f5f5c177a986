/* The builtin needs at least a pointer and an alignment; it gets neither. */
void *g(void) { return __builtin_assume_aligned(); }
