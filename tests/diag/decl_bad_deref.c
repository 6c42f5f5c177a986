/* Unary * needs a pointer operand, and x is an int. */
int main(void) { int x = 0; return *x; }
