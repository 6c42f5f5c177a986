/* break needs an enclosing loop or switch, and the function body is neither. */
void f(void) {
  break;
}
