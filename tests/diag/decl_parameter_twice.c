// The second of two parameters of one name is the one reported.
int f(int a, int b, int a, int c) { return a + b + c; }
