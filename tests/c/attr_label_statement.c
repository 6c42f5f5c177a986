// Label and statement attributes as the attribute table marks them: the
// label attributes unused, hot and cold and the statement attributes
// fallthrough and assume change nothing that runs; assume's expression is
// not evaluated.
#include "test.h"

static int calls;
static int count(void) {
  return ++calls;
}

static int classify(int x) {
  int r = 0;
  switch (x) {
  case 1:
    r += 1;
    __attribute__((fallthrough));
  case 2:
    r += 2;
    break;
  case 3:
    __attribute__((__fallthrough__));
  case 4:
    r += 4;
  }
  return r;
}

int main(void) {
  ASSERT(3, classify(1));
  ASSERT(2, classify(2));
  ASSERT(4, classify(3));
  int n = 0;
again:
  __attribute__((unused));
  n++;
  if (n < 3) goto again;
fast:
  __attribute__((hot, __cold__));
  ASSERT(3, n);
  __attribute__((assume(count() > 0)));
  ASSERT(0, calls);
  return 0;
}
