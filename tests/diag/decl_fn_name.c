/* The declarator has a parameter list but no function name. */
int (void);
