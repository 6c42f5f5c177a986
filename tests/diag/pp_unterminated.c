/*
 * X is undefined, but conditionals still nest while skipping: the #endif closes #if 1 and leaves
 * #ifdef open.
 */
#ifdef X
int x;
#if 1
#endif
