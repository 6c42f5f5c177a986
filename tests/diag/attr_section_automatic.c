/* Gives a section to an automatic variable, which has no static storage. */
int f(void) {
  int x __attribute__((section("data_here"))) = 1;
  return x;
}
