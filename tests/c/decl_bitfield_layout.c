/* Bit-fields laid out as gcc lays them out: packed ones run on bit by bit
   across unit boundaries, `aligned` moves one, unnamed ones lend no
   alignment; a field spanning nine bytes reads and writes whole, and
   leaves its neighbours alone. The gcc half stores and loads the same. */
#include "test.h"
#include "decl_bitfield_layout.h"
#include <stddef.h>
#include <string.h>

/* A packed enum is as small as its values allow; one with no negative value
   is unsigned, in a bit-field too. */
enum __attribute__((packed)) small { SMALL_MAX = 255 };
enum __attribute__((packed)) signed_small { SIGNED_LOW = -129 };
enum plain { PLAIN_A, PLAIN_B };
struct enums { char c; enum small s; enum signed_small t; enum plain p : 2; };

int vexa_after_hollow(HOLLOW_ARGS) { return a + b + c + d + e + f * 10 + y * 100; }
struct hollow vexa_make_hollow(void) {
  struct hollow h = {};
  return h;
}

int main(void) {
  ASSERT(6, sizeof(struct run));
  ASSERT(1, _Alignof(struct run));
  ASSERT(9, sizeof(struct nine));
  ASSERT(32, sizeof(struct lifted));
  ASSERT(16, _Alignof(struct lifted));
  ASSERT(5, sizeof(struct unnamed));
  ASSERT(1, _Alignof(struct unnamed));
  ASSERT(4, offsetof(struct unnamed, b));
  ASSERT(10, sizeof(struct capped));
  ASSERT(2, _Alignof(struct capped));

  ASSERT(1, sizeof(enum small));
  ASSERT(2, sizeof(enum signed_small));
  ASSERT(8, sizeof(struct enums));
  ASSERT(4, _Alignof(struct enums));
  struct enums e = {0};
  e.s = (enum small)300;
  e.p = 3;
  ASSERT(44, e.s);
  ASSERT(3, e.p);

  struct run r;
  memset(&r, 0, sizeof r);
  peer_fill_run(&r);
  ASSERT(0xABC, r.x);
  ASSERT(0x55, r.y);
  ASSERT(0xFEDCBA9, r.z);
  r.z = 0x1234567;
  ASSERT(0xABC, r.x);
  ASSERT(0x55, r.y);
  ASSERT(0x1234567, r.z);

  /* b covers bits 3 to 66: all of bytes 1 to 7 and parts of 0 and 8. */
  struct nine n[2];
  memset(n, 0, sizeof n);
  n[0].a = 5;
  n[0].c = 17;
  n[1].a = 7;
  n[0].b = 0x8877665544332211ULL;
  ASSERT(5, n[0].a);
  ASSERT(17, n[0].c);
  ASSERT(7, n[1].a);
  ASSERT(0x8877665544332211ULL, peer_read_nine(&n[0]));
  peer_fill_nine(&n[0], 0xF0E0D0C0B0A09080ULL);
  ASSERT(0xF0E0D0C0B0A09080ULL, n[0].b);
  ASSERT(5, n[0].a);
  ASSERT(17, n[0].c);
  unsigned char raw[9];
  memcpy(raw, &n[0], sizeof raw);
  ASSERT(0x05, raw[0]); /* a, then the low five bits of b (0x80 << 3 is 0) */
  ASSERT(0x84, raw[1]);
  ASSERT(0x8f, raw[8]); /* the top three bits of b (7), then c at bit 3 */

  struct hollow h = peer_make_hollow();
  ASSERT(325, peer_after_hollow(h, 1, 1, 1, 1, 1, 2, h, 3));
  ASSERT(325, peer_calls_hollow());
  return 0;
}
