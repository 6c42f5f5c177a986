/* Only "A" places a 128-bit value in a register pair, %rdx:%rax. */
unsigned __int128 twice(unsigned __int128 x) {
  unsigned __int128 v;
  __asm__("lea (%1,%1), %0" : "=r"(v) : "r"(x));
  return v;
}
