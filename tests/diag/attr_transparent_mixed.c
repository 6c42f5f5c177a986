/* A pointer and a double travel in different register classes, yet a transparent union needs one. */
union u { int *p; double d; } __attribute__((transparent_union));
int f(union u);
