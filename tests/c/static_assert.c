/* _Static_assert at file scope, in blocks and among struct members, with
   and without a message, and static_assert from <assert.h>. A true
   assertion leaves no trace: layouts and code around it are unchanged. */
#include "test.h"
#include <assert.h>
#include <stddef.h>

_Static_assert(sizeof(int) == 4, "int is 32 bits");
static_assert(sizeof(long) == 8, "long is 64 bits");
_Static_assert(1 + 1 == 2);
enum { LIMIT = 16 };
_Static_assert(LIMIT % 8 == 0, "LIMIT " "is a multiple of 8");

struct packet {
  char tag;
  _Static_assert(LIMIT > 1, "in a struct");
  int len;
  static_assert(sizeof(char) == 1, "");
  char data[LIMIT];
};
_Static_assert(sizeof(struct packet) == 24, "members after an assertion keep their layout");
union word {
  _Static_assert(1, "first in a union");
  short half[2];
  int whole;
};
_Static_assert(sizeof(union word) == 4, "");

typedef int assert_before_typedef;
_Static_assert(_Alignof(double) == 8, "");
static int after = 5;

static int body(int n) {
  _Static_assert(sizeof n == 4, "in a block");
  int twice = n * 2;
  static_assert(LIMIT == 16);
  for (int i = 0; i < 2; i++) {
    _Static_assert(sizeof(i) <= sizeof(long), "in a loop body");
    twice++;
  }
  switch (n) {
  case 1:
    _Static_assert(1, "after a case label");
    return twice + 100;
  }
  return twice;
}

int main(void) {
  struct packet p = {'x', 3, "abc"};
  union word w = {{1, 2}};
  ASSERT(0x20001, w.whole);
  ASSERT(4, offsetof(struct packet, len));
  ASSERT(3, p.len);
  ASSERT('c', p.data[2]);
  ASSERT(12, body(5));
  ASSERT(104, body(1));
  ASSERT(5, after);
  printf("OK\n");
  return 0;
}
