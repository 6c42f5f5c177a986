// Local labels (`__label__`): a macro defining a label expands twice in one
// function, a block's local label hides the function's label of that name,
// computed goto reaches one, and `({ ...; out: v; })` yields v.
#include "test.h"

#define FIRST_NEG(a, n)                                                                  \
  ({                                                                                     \
    __label__ found;                                                                     \
    int i_;                                                                              \
    for (i_ = 0; i_ < (n); i_++)                                                         \
      if ((a)[i_] < 0) goto found;                                                       \
    i_ = -1;                                                                             \
  found:                                                                                 \
    i_;                                                                                  \
  })

int main(void) {
  int a[] = {3, -1, 4}, b[] = {1, 2, -5, -6}, c[] = {1};
  ASSERT(1, FIRST_NEG(a, 3));
  ASSERT(2, FIRST_NEG(b, 4));
  ASSERT(-1, FIRST_NEG(c, 1));

  int n = 0;
  {
    __label__ skip, other;
    goto skip;
    n = 100;
  skip:
    n += 1;
  }
  {
    __label__ skip;
    void *p = &&skip;
    goto *p;
    n = 200;
  skip:
    n += 10;
  }
skip:
  n += 1000;
  if (n < 3000) goto skip;
  ASSERT(3011, n);
  return 0;
}
