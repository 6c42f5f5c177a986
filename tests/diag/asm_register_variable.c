/* Binds a variable to r99, which names no x86-64 register. */
long f(long x) {
  register long r asm("r99") = x;
  return r;
}
