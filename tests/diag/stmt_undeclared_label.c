/* The function has no label of that name for goto to reach. */
void f(void) {
  goto missing;
}
