/* Uses every caller-saved register, as an optimised callee may. */
long peer_scramble(long a, long b, long c, long d, long e, long f) {
  /* The empty assembly emits no instruction, but its clobber list makes gcc keep the six arguments
     out of these registers. */
  __asm__ volatile("" ::: "rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11");
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f;
}

int peer_narrow(signed char c, unsigned short s, int i) {
  return c + s + i;
}

/* Each argument fills one decimal digit, so a misplaced one shows in the result. */
long peer_eight(long a, int b, long c, int d, long e, int f, long g, char h) {
  return ((((((a * 10 + b) * 10 + c) * 10 + d) * 10 + e) * 10 + f) * 10 + g) * 10 + h;
}

/* The 10L makes the whole calculation long. */
long peer_seven(int a, int b, int c, int d, int e, int f, int g) {
  return (((((a * 10L + b) * 10 + c) * 10 + d) * 10 + e) * 10 + f) * 10 + g;
}
