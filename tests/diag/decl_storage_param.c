/* The only storage class C allows on a parameter is register. */
void f(static int x);
