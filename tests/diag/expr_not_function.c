/* Calls x, which is an int and neither function nor function pointer. */
int f(void) {
  int x = 1;
  return x(2);
}
