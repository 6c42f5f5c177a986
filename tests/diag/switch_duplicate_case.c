// The same value twice in one switch, here once spelled as an expression
// and once inside a nested switch that has its own values.
int f(int x) {
  switch (x) {
  case 1:
    switch (x) {
    case 1:
    case 2:
      return 2;
    }
  case 3:
  case 4 - 3:
    return 0;
  }
  return 1;
}
