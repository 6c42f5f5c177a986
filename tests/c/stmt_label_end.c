// A label, case or default directly before the closing brace labels an empty
// statement (C23; gcc accepts it in every mode).
#include "test.h"

static int cleanup_path(int fail) {
  int r = 0;
  if (fail) goto out;
  r = 1;
out:
}

static int last_case(int x) {
  int r = 0;
  switch (x) {
  case 1:
    r = 10;
    break;
  case 2:
  default:
  }
  return r;
}

static int count_to(int n) {
  int i = 0;
  {
  again:
    if (++i < n) goto again;
  done:
  }
  return i;
}

int main(void) {
  cleanup_path(1);
  ASSERT(10, last_case(1));
  ASSERT(0, last_case(2));
  ASSERT(0, last_case(7));
  ASSERT(5, count_to(5));
  return 0;
}
