/* The controlling expression of a switch must have integer type, and d is a double. */
int f(double d) {
  switch (d) {
  case 1:
    return 1;
  }
  return 0;
}
