/* default, like case, is a label only inside a switch. */
int f(int x) {
  default:
  return x;
}
