// A case range that covers a value an earlier label already has.
int f(unsigned char x) {
  switch (x) {
  case 'a' ... 'f':
  case 10:
  case 8 ... 12:
    return 0;
  }
  return 1;
}
