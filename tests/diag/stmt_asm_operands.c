/* Empty operand lists are accepted; in the second statement no comma or colon parts the two
   operands. */
int f(int x, int y) {
  asm("nop" : : );
  asm("nop" : "=r"(x) "r"(y));
  return x;
}
