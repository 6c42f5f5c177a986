/* The array's size depends on n, yet it has the initializer {0}. */
int main(int n, char **v) { int a[n] = {0}; return 0; }
