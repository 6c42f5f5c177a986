/* In C the comma operator yields a value, which has no address. */
int main(void) {
  int a = 1, b = 2;
  int *p = &(a, b);
  return *p + +a;
}
