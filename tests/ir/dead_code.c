// A value nobody reads and code after `if (0)` disappear; a load stays, as
// it may read a volatile object.
int dead(int x, int *p) {
  int unused = x * 3 + 1;
  if (0) x = x + unused;
  *p;
  return x;
}
