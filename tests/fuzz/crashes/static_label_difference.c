/* A static initializer built from the difference of two label addresses, both marking the same
   statement. */
int f(void) {
  static long d = &&b - &&a;
a:
b:
  return (int)d;
}
