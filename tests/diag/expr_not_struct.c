/* The dot operator needs a struct or union, and x is an int. */
int f(int x) {
  return x.field;
}
