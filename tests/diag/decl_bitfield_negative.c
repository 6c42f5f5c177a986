/* A bit-field width cannot be below zero; here it is -1. */
struct S { int c : -1; };
