/* After default and int, the third association starts with a Cyrillic identifier. */
int f(int x) {
  return _Generic(x, default: 1, int: 2, умолч: 3);
}
