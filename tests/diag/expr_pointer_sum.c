/* Pointers can be subtracted from each other but not added. */
int f(int *p, int *q) {
  return *(p + q);
}
