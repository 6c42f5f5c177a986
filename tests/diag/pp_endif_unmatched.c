/* The #endif after an ordinary declaration has no open conditional to close. */
int x;
#endif
