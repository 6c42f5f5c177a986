// A store into a narrow local is seen through the cut a load of it makes;
// the cut of a constant folds.
unsigned char wrap(int x) {
  unsigned char c = 300;
  c = c + x;
  return c;
}
