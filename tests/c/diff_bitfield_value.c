/* Bit-fields compared with gcc: an ordinary member after bit-fields in a
   packed struct gets a byte of its own, and the value of an assignment to a
   bit-field, of a comma ending in one and of a switch on one promotes the
   way the bit-field itself does; a union's bit-field member is initialized
   to its width. */
#include "test.h"
#include <stddef.h>

struct __attribute__((packed)) tail {
  unsigned long long head;
  long f : 13;
  _Bool b : 1;
  unsigned long after;
};

static void test_packed_member_after_bitfields(void) {
  ASSERT(10, offsetof(struct tail, after));
  ASSERT(18, sizeof(struct tail));
  struct tail t = {0};
  t.after = 0x1122334455667788;
  t.f = -1;
  t.b = 1;
  ASSERT(0x1122334455667788, t.after);
  ASSERT(-1, t.f);
  ASSERT(1, t.b);
  t.after = 0;
  ASSERT(-1, t.f);
  ASSERT(1, t.b);
}

struct narrow {
  long long s3 : 3;
  unsigned long u7 : 7;
  unsigned u5 : 5;
  unsigned long long u15 : 15;
  unsigned long w40 : 40;
};

static void test_promoted_values(void) {
  struct narrow s = {0};
  /* each value is a non-negative int, so subtracting 5 goes negative */
  ASSERT(1, (s.u5 = 1) - 5 < 0);
  ASSERT(1, (s.u7 = 1) - 5 < 0);
  ASSERT(1, (s.u7 += 1) - 5 < 0);
  ASSERT(1, (0, s.u7) - 5 < 0);
  ASSERT(1, (s.u5 = 3, s.u5) - 5 < 0);
  ASSERT(4, sizeof((s.u7 = 1) + 0));
  ASSERT(4, sizeof(+(0, s.s3)));
  ASSERT(4, sizeof(+(s.u15 = 2)));
  /* wider than int: stays unsigned long */
  ASSERT(0, (s.w40 = 1) - 5 < 0);
  ASSERT(8, sizeof((0, s.w40) + 0));
}

static int classify(struct narrow s) {
  /* the controlling value is an int, so the 64-bit label is taken as 0 */
  switch (s.u15) {
  case 4294967296LL:
    return 1;
  case 7:
    return 2;
  default:
    return 3;
  }
}

static void test_switch_on_bitfield(void) {
  struct narrow s = {0};
  ASSERT(1, classify(s));
  s.u15 = 7;
  ASSERT(2, classify(s));
  s.u15 = 8;
  ASSERT(3, classify(s));
}

union cell {
  unsigned long whole;
  unsigned short low8 : 8;
  int sign3 : 3;
};

/* a static initializer of a bit-field member keeps only its width */
static union cell cells[3] = {{.low8 = 0x5b0b}, {.sign3 = 7}, {.whole = 0x1122}};
static struct {
  char tag;
  union cell u;
} nested = {1, {.low8 = 0x1ff}};

static void test_union_bitfield_initializers(void) {
  ASSERT(0x0b, cells[0].whole);
  ASSERT(-1, cells[1].sign3);
  ASSERT(7, cells[1].whole);
  ASSERT(0x1122, cells[2].whole);
  ASSERT(0xff, nested.u.whole);
  union cell local = {.low8 = 0x5b0b};
  ASSERT(0x0b, local.low8);
}

int main(void) {
  test_union_bitfield_initializers();
  test_packed_member_after_bitfields();
  test_promoted_values();
  test_switch_on_bitfield();
  return 0;
}
