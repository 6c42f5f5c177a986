// Bit-fields of __int128 type wider than 64 bits: gcc's layout, values
// that cross the 64-bit halves and the byte after them, sign extension,
// the neighbours left untouched, and a static initializer.
#include "test.h"

typedef unsigned __int128 u128;
typedef __int128 s128;

struct Wide {
  char c;
  s128 x : 90;
  unsigned y : 5;
  u128 z : 127;
};
struct __attribute__((packed)) Packed {
  char c;
  u128 w : 120;
  char d;
};

static struct Wide initialized = {1, -((s128)1 << 80), 3, ((u128)1 << 126) + 77};

int main(void) {
  ASSERT(32, sizeof(struct Wide));
  ASSERT(17, sizeof(struct Packed));
  struct Wide w = {0};
  w.c = 9;
  w.x = -((s128)1 << 88) + 5;
  w.y = 31;
  w.z = ((u128)0x0123456789abcdefULL << 64) | 0xfedcba9876543210ULL;
  ASSERT(9, w.c);
  ASSERT(31, w.y);
  ASSERT(1, w.x == -((s128)1 << 88) + 5);
  ASSERT(1, w.z == (((u128)0x0123456789abcdefULL << 64) | 0xfedcba9876543210ULL));
  w.x = ((s128)1 << 89) - 1 + ((s128)1 << 89); // wraps to -1 in 90 bits
  ASSERT(1, w.x == -1);
  w.x += 10;
  ASSERT(1, w.x == 9);
  struct Packed p;
  __builtin_memset(&p, 0x33, sizeof p);
  p.w = ((u128)0xabcdef0123456789ULL << 56) | 0x11;
  ASSERT(0x33, p.c);
  ASSERT(0x33, p.d);
  ASSERT(1, p.w == (((u128)0xabcdef0123456789ULL << 56) | 0x11));
  ASSERT(1, initialized.x == -((s128)1 << 80));
  ASSERT(1, initialized.z == ((u128)1 << 126) + 77);
  ASSERT(3, initialized.y);
  return 0;
}
