// [[...]] before C23 is gcc's extension: taken, and reported under -pedantic.
struct [[gnu::packed]] s { char c; int i; };
_Static_assert(sizeof(struct s) == 5, "packed");
int f(int x) {
  [[maybe_unused]] int y = x;
  switch (x) {
  case 1:
    x++;
    [[fallthrough]];
  default:
    return x;
  }
}
