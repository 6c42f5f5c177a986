/* gcc's half of decl_bitfield_layout.c. */
#include "decl_bitfield_layout.h"
/* Writes and reads the shared bit-fields by plain member access, and passes struct hollow in both
   directions, as callee and as caller of the vexa_ functions. */
void peer_fill_nine(struct nine *n, unsigned long long b) { n->b = b; }
unsigned long long peer_read_nine(const struct nine *n) { return n->b; }
void peer_fill_run(struct run *r) { r->x = 0xABC; r->y = 0x55; r->z = 0xFEDCBA9; }
int peer_after_hollow(HOLLOW_ARGS) { return a + b + c + d + e + f * 10 + y * 100; }
struct hollow peer_make_hollow(void) { struct hollow h = {}; return h; }
int peer_calls_hollow(void) {
  struct hollow h = vexa_make_hollow();
  /* The sum is 5 + 2 * 10 + 3 * 100 = 325. */
  return vexa_after_hollow(h, 1, 1, 1, 1, 1, 2, h, 3);
}
