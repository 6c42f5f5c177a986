/* With no initializer there is nothing to infer the type of x from. */
int main(void) { auto x; return 0; }
