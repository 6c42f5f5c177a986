/* __label__ confines out to the inner block, so only the first goto can see it. */
int f(int x) {
  {
    __label__ out;
    if (x) goto out;
  out:;
  }
  goto out;
}
