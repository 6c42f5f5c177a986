/* __label__ limits the label out to its block, a GNU extension. */
int f(void) {
  __label__ out;
  goto out;
out:
  return 0;
}
