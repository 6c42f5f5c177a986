/* The musttail attribute demands that f be reached by a tail call. */
int f(int);
int g(int x) {
  __attribute__((musttail)) return f(x);
}
