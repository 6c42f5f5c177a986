/* The label is followed directly by the closing brace, with no statement to attach to. */
void f(void) {
  L:
}
