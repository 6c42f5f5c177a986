/* On x86 constraint "I" takes constants from 0 to 31; 40 is outside. */
int f(int x) {
  asm("shl %1, %0" : "+r"(x) : "I"(40));
  return x;
}
