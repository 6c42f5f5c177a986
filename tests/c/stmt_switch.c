/* switch dispatch: 64-bit controlling values compare all 64 bits of each
   case, narrower ones compare 32 bits (so case -1 matches an unsigned int of
   all ones), GNU case ranges, first match in order, default and fallthrough. */
#include "test.h"

static int wide(long v) {
  switch (v) {
  case 0x100000000L: return 1;       /* would equal 0 if truncated */
  case 0: return 2;
  case -1: return 3;
  case 0x7fffffffffffffffL: return 4;
  case -0x8000000000000000L: return 5;
  case 0x100000005L ... 0x100000009L: return 6;
  case 10 ... 20: return 7;
  default: return 0;
  }
}

static int wide_unsigned(unsigned long v) {
  switch (v) {
  case 0xffffffffUL: return 1;
  case 0xffffffffffffffffUL: return 2;
  case 0x8000000000000000UL ... 0x8000000000000010UL: return 3;
  default: return 0;
  }
}

static int narrow(unsigned int v) {
  switch (v) {
  case -1: return 1;
  case 0x80000000u: return 2;
  case 1 ... 3: return 3;
  default: return 0;
  }
}

static int small(char c) {
  switch (c) {
  case 'a' ... 'z': return 1;
  case -128 ... -1: return 2;
  case '0': return 3;
  }
  return 0;
}

static int fallthrough(int v) {
  int r = 0;
  switch (v) {
  case 1: r += 1;
  case 2: r += 10;
    break;
  default: r += 100;
  case 3: r += 1000;
  }
  return r;
}

int main(void) {
  ASSERT(1, wide(0x100000000L));
  ASSERT(2, wide(0));
  ASSERT(3, wide(-1));
  ASSERT(0, wide(0xffffffffL));
  ASSERT(4, wide(0x7fffffffffffffffL));
  ASSERT(5, wide(-0x7fffffffffffffffL - 1));
  ASSERT(6, wide(0x100000007L));
  ASSERT(0, wide(0x100000004L));
  ASSERT(0, wide(7));
  ASSERT(7, wide(15));
  ASSERT(0, wide(0x10000000fL));
  ASSERT(1, wide_unsigned(0xffffffffUL));
  ASSERT(2, wide_unsigned(-1UL));
  ASSERT(3, wide_unsigned(0x8000000000000008UL));
  ASSERT(0, wide_unsigned(8));
  ASSERT(1, narrow(0xffffffffu));
  ASSERT(2, narrow(0x80000000u));
  ASSERT(3, narrow(2));
  ASSERT(0, narrow(4));
  ASSERT(1, small('q'));
  ASSERT(2, small((char)-5));
  ASSERT(3, small('0'));
  ASSERT(0, small('A'));
  ASSERT(11, fallthrough(1));
  ASSERT(10, fallthrough(2));
  ASSERT(1000, fallthrough(3));
  ASSERT(1100, fallthrough(9));
  return 0;
}
