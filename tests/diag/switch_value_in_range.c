// One value inside an earlier range; the unsigned long -1 is the same value
// as the largest one, which is not in the range.
int f(unsigned long x) {
  switch (x) {
  case 0xffffffffffffffff:
  case 100 ... 200:
    return 2;
  case 150:
    return 0;
  }
  return 1;
}
