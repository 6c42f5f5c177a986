/* The escape \x needs at least one hex digit, and z is not one. */
char *s = "ab\xzz";
