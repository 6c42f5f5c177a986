/* The comparison would hold at run time, but a variable's value is no constant expression. */
int limit = 3;
_Static_assert(limit > 1, "not constant");
