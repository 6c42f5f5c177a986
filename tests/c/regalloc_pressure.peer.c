/* Uses every caller-saved register, as an optimised callee may. */
long peer_scramble(long a, long b, long c, long d, long e, long f) {
  __asm__ volatile("" ::: "rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11");
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f;
}

int peer_narrow(signed char c, unsigned short s, int i) {
  return c + s + i;
}
