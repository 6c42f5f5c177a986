// Two automatic variables of one name in one block; an inner block and a
// loop body have their own.
int f(void) {
  int q = 1;
  {
    int q = 2;
    (void)q;
  }
  for (int i = 0; i < 1; i++) {
    int i = 3;
    (void)i;
  }
  int q = 3;
  return q;
}
