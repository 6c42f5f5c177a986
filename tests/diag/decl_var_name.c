/* The declaration has a pointer declarator but no variable name. */
int *;
