/* Leaves a parameter of a definition unnamed, which C allows only since C23. */
int f(int) { return 0; }
