// Inside a block the unknown type name is met as an expression first.
int f(void) {
  int n = 0;
  counter c;
  return n;
}
