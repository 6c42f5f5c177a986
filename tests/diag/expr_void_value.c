/* g returns void, so there is no value to initialize x with. */
void g(void);
int f(void) {
  int x = g();
  return x;
}
