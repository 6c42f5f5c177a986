/* An array size must not be negative; here it is -1. */
int a[-1];
