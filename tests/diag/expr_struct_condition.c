/* An if condition must be scalar, and a is a struct. */
struct s { int v; };
int f(struct s a) {
  if (a)
    return 1;
  return 0;
}
