/* Declares a function that asks for no prologue or epilogue. */
int entry(void) __attribute__((naked));
