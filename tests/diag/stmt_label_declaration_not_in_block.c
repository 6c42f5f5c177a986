/* A label as the body of if needs a statement after it, and int y is a declaration. */
int main(int x) {
  if (x)
  l:
    int y;
  return 0;
}
