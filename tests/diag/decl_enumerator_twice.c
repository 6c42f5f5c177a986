// An enumerator named twice in one scope; a nested scope may reuse the name.
enum first { RED, GREEN };
void f(void) {
  enum { RED };
}
enum second { BLUE, GREEN };
