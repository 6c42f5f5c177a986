/* goto takes the name of a label, and 5 is a constant. */
void f(void) {
  goto 5;
}
