// -Wimplicit-fallthrough=N: which comments say the fall is meant.
int f(int x) {
  int r = 0;
  switch (x) {
  case 1: r = 1;
    /* fall through */
  case 2: r = 2;
    /* FALLTHRU */
  case 3: r = 3;
    // falls thru here, on purpose
  case 4: r = 4;
    /* any comment at all */
  case 5: r = 5;
    __attribute__((fallthrough));
  case 6: r = 6;
    /* -fallthrough */
  case 7: r = 7;
  default: r = 0;
  }
  return r;
}
