/* Two bodies for one function: a declaration may be repeated, a definition may not. */
int f(void) { return 0; }
int f(void) { return 1; }
