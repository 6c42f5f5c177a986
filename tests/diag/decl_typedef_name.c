/* The typedef has a pointer declarator but no name to define. */
typedef int *;
