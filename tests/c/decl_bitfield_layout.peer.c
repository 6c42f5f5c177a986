/* gcc's half of decl_bitfield_layout.c. */
#include "decl_bitfield_layout.h"
void peer_fill_nine(struct nine *n, unsigned long long b) { n->b = b; }
unsigned long long peer_read_nine(const struct nine *n) { return n->b; }
void peer_fill_run(struct run *r) { r->x = 0xABC; r->y = 0x55; r->z = 0xFEDCBA9; }
