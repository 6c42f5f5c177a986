/* __VA_OPT__ as an operand of ##: the group's tokens are pasted like an
   argument's, and an empty group is a placemarker (no paste with ')'). */
#include "test.h"

#define LEFT(x, ...) a##__VA_OPT__(x y)##b
#define EMPTY(x, ...) a##__VA_OPT__()##b
#define RIGHT(...) __VA_OPT__(p q)##r
#define INNER(...) x##__VA_OPT__(__VA_ARGS__##y)
#define STR_(...) #__VA_ARGS__
#define STR(...) STR_(__VA_ARGS__)

int main(void) {
  int ab = 1, a1 = 2, yb = 3, r = 4, p = 5, qr = 6, x1y = 7;
  ASSERT(1, EMPTY(1, 2));
  ASSERT(1, EMPTY(1));
  ASSERT(1, LEFT(1));
  ASSERT(4, RIGHT());
  ASSERT(0, __builtin_strcmp("a1 yb", STR(LEFT(1, 2))));
  ASSERT(0, __builtin_strcmp("p qr", STR(RIGHT(1))));
  ASSERT(7, INNER(1));
  ASSERT(0, __builtin_strcmp("x", STR(INNER())));
  (void)a1, (void)yb, (void)p, (void)qr;
  return 0;
}
