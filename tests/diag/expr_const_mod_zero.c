/* The case label takes a remainder by zero, which has no value. */
int f(int x) {
  switch (x) {
  case 7 % 0:
    return 1;
  }
  return 0;
}
