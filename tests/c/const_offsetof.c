/* offsetof in the constant expressions of _Static_assert and case labels,
   and differences of two addresses in one object as static initializers
   (constants whatever the object's address, as gcc accepts them). */
#include "test.h"
#include <stddef.h>

struct S {
  char a;
  int b;
  long c[3];
  struct {
    short x, y;
  } in;
};
struct G {
  int x;
  char y;
  long z;
} g;
static long arr[6];

_Static_assert(offsetof(struct S, b) == 4, "offsetof folds in _Static_assert");
_Static_assert(offsetof(struct S, c[2]) == 24, "with an index");
_Static_assert(offsetof(struct S, in.y) == 34, "with a nested member");
_Static_assert(__builtin_offsetof(struct S, in.y) == offsetof(struct S, in.y), "both forms");

static long d_bytes = (char *)&g.z - (char *)&g;
static long d_elems = &g.z - (long *)&g;
static long d_rows = &arr[5] - &arr[1];
static int d_back = (int)((char *)&g - (char *)&g.y);
static long d_members[] = {(char *)&g.y - (char *)&g.x, (char *)&arr[2] - (char *)arr};

static int member_at(long off) {
  switch (off) {
  case offsetof(struct S, a):
    return 'a';
  case offsetof(struct S, b):
    return 'b';
  case offsetof(struct S, c[1]):
    return 'c';
  case offsetof(struct S, in.x)... offsetof(struct S, in.y) + 1:
    return 'i';
  }
  return 0;
}

int main(void) {
  ASSERT(8, d_bytes);
  ASSERT(1, d_elems);
  ASSERT(4, d_rows);
  ASSERT(-4, d_back);
  ASSERT(4, d_members[0]);
  ASSERT(16, d_members[1]);
  long offsets[] = {0, 4, 16, 32, 35, 36};
  int want[] = {'a', 'b', 'c', 'i', 'i', 0};
  for (int i = 0; i < 6; i++)
    ASSERT(want[i], member_at(offsets[i]));
  return 0;
}
