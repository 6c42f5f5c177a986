/* Declares f first as an int object, then as a function. */
int f;
int f(void);
