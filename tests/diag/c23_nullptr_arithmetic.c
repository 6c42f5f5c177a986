/* nullptr has its own type, which takes no part in arithmetic. */
void *p = nullptr + 1;
