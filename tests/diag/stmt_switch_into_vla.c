/* Entering at case 1 skips the declaration of a, whose size depends on n. */
int f(int n) {
  switch (n) {
    char a[n];
  case 1:
    return a[0];
  }
  return 0;
}
