// Before C99 the end of main returns no value either.
int main(void) {}
