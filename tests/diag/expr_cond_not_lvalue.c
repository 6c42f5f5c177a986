/* In C the conditional operator yields a value, so |= has no target. */
int main(void) {
  int a = 1, b = 2, c = 1;
  (c ? a : b) |= 4;
  return a;
}
