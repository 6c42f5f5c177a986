/* After the body of do the keyword while must follow; until is a plain identifier. */
void f(int x) {
  do x++; until (x);
}
