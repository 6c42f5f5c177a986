/* The lower bound 3 exceeds the upper bound 1, so the range holds no value. */
int f(int x) {
  switch (x) {
  case 3 ... 1:
    return 1;
  }
  return 0;
}
