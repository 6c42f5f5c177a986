// A case falling into the next label: the statement gcc names, and the
// ways of saying it is meant.
int g(int);
int f(int x, int *p) {
  int r = 0;
  switch (x) {
  case 1: r = 1;
  case 2: g(2);
  case 3: r++;
  case 4: if (x) r = 3;
  case 5: { r = 4; }
  case 6: *p = 1;
  case 7: x ? g(1) : g(2);
  case 8: for (; x;) x--;
  case 9: do x--; while (x);
  case 10: { int y = 2; }
  case 11: if (x) return 1; else r = 2;
  case 12: r = 12;
    __attribute__((fallthrough));
  case 13: r = 13;
    /* fall through */
  case 14: r = 14;
    // FALLTHRU
  case 15: r = 15;
    /* Falls through.  */
  case 16: r = 16; /* FALLTHROUGH */
  case 17: r = 17;
    /* fallthrough - on purpose */
  case 18: r = 18;
    [[fallthrough]];
  case 19: ;
  case 20: r = 20;
  case 21: break;
  case 22: for (;;) { if (x) break; }
  case 23: r = 23;
  case 24: return 0;
  case 25: { int k = g(25); if (k) return 1; }
  case 26: x = g(26);
  case 27: { int k = g(27); if (k) { return 1; }
  case 28: g(28); }
  case 29: r = 29;
  default: ;
  }
  return r;
}
