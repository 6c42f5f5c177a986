/* A 128-bit value would need a register pair: only memory operands take it. */
unsigned __int128 read_pair(void) {
  unsigned __int128 v;
  __asm__("rdtsc" : "=A"(v));
  return v;
}
