/* Puts a section attribute on a label, which has no section of its own. */
int f(int x) {
  if (x) goto done;
  x++;
done: __attribute__((section("hot_code")));
  return x;
}
