/* Built by gcc with optimisation, so that its loop keeps values in the
   callee-saved registers across calls of an asm-using vexa function. */
long asm_clobbers_callee_saved(long x);

long keeps_callee_saved(long n) {
  long a = n, b = n * 3, c = n * 5, d = n * 7, e = n * 11, s = 0;
  for (long i = 0; i < n; i++) {
    s += asm_clobbers_callee_saved(i);
    a += i;
    b ^= i;
    c += a;
    d -= b;
    e += c;
  }
  return s + a + b + c + d + e;
}
