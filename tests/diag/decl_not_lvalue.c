/* Assigns to an array, which is not a modifiable lvalue in C. */
int main(void) { int a[2], b[2]; a = b; return 0; }
