/* Nine bits do not fit in a char of eight. */
struct S { char c : 9; };
