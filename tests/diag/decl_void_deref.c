/* Dereferencing a void pointer gives no object that could store 1. */
int main(void) { void *p = 0; *p = 1; return 0; }
