/* A character constant must hold at least one character; this one holds none. */
int main(void) {
  int c = '';
  return c;
}
