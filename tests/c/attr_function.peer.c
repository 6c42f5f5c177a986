// The out-of-line definitions the vexa side's gnu_inline and weakref
// declarations refer to.
int peer_twice(int x) {
  return 2 * x;
}
int peer_inline_only(void) {
  return 2;
}
int vexa_gnu89_inline(void);
int peer_calls_gnu89_inline(void) {
  return vexa_gnu89_inline();
}
