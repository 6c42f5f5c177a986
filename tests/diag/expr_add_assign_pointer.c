/* Adds a pointer to an int with +=, whose target must be the pointer. */
int f(int *p) {
  int i = 0;
  i += p;
  return i;
}
