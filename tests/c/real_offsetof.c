// offsetof (an address taken from a null pointer) as an integer constant:
// array sizes, enumerators, bit-field widths and designators built from it,
// the shapes real programs use to size headers and in-place buffers.
#include "test.h"
#include <stddef.h>

typedef struct Item { char *name; long cursor; int flags; } Item;
typedef struct List { int n; unsigned alloc; Item a[]; } List;
struct Inner { char c; short s[3]; struct { int x, y; } pt; };
struct Outer { long tag; struct Inner in[4]; };

// A list with room for one item, overlaid with its byte image.
union OneItem {
  List list;
  unsigned char space[offsetof(List, a) + sizeof(Item)];
};
union AfterInt {
  int first;
  unsigned char space[offsetof(List, a) + 24];
};

enum {
  E_PT = offsetof(struct Inner, pt),
  E_Y = offsetof(struct Inner, pt.y),
  E_S2 = offsetof(struct Inner, s[2]),
  E_DEEP = offsetof(struct Outer, in[2].pt.y),
  E_DIFF = (char *)&((struct Inner *)0)->pt - (char *)&((struct Inner *)0)->s,
};

char global_buf[offsetof(struct Outer, in[1])];
struct Bits { unsigned v : offsetof(struct Inner, pt) + 1; };
int by_designator[] = {[offsetof(struct Inner, pt)] = 7};

static int local_sizes(void) {
  char local[offsetof(struct Outer, in) * 2];
  union OneItem u;
  return (int)(sizeof local + sizeof u);
}

int main(void) {
  ASSERT(32, sizeof(union OneItem));
  ASSERT(32, sizeof(union AfterInt));
  ASSERT(8, E_PT);
  ASSERT(12, E_Y);
  ASSERT(6, E_S2);
  ASSERT(8 + 2 * 16 + 12, E_DEEP);
  ASSERT(6, E_DIFF);
  ASSERT(8 + 16, sizeof global_buf);
  ASSERT(9 * 4, sizeof by_designator);
  ASSERT(7, by_designator[8]);
  ASSERT(16 + 32, local_sizes());
  struct Bits b = {0};
  b.v = 0x3ff;
  ASSERT(0x1ff, b.v);

  union OneItem u;
  int guard = 77;
  for (unsigned i = 0; i < sizeof u; i++) u.space[i] = 0;
  u.list.n = 1;
  u.list.a[0].flags = -1;
  ASSERT(-1, u.list.a[0].flags);
  ASSERT(77, guard);
  return 0;
}
