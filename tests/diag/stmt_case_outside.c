/* A case label belongs to a switch, and none encloses this one. */
int f(int x) {
  case 1:
  return x;
}
