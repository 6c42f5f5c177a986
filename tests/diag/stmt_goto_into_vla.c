/* The jump enters the scope of a past its declaration, where its size would be computed from n. */
int f(int n) {
  goto inside;
  {
    char a[n];
  inside:
    a[0] = 1;
  }
  return 0;
}
