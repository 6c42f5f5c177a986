/*
 * Poisoned names may not appear afterwards, even to declare something new; n is unaffected.
 */
#pragma GCC poison sprintf strcat
int n;
int strcat;
