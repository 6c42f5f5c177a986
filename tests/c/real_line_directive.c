// `#line` far below the top of a file, the way generated and amalgamated
// sources carry their original names: __LINE__ follows the directive, and
// code expanded there from macros defined above it, or made anew by pasting,
// still gets line information the assembler accepts.
#include "test.h"
#define CAT(a, b) a##b
#define UNUSED(x) (void)(x)
static int first(void) { return __LINE__; }
static int padding1, padding2, padding3, padding4, padding5;
static int padding6, padding7, padding8, padding9, padding10;
#line 1 "generated.y"
static int CAT(after, _reset)(void) {
  int unused = 0;
  UNUSED(unused);
  return __LINE__;
}
#line 2 "second.y"
static int second(void) { return __LINE__ * 10 + (int)sizeof(__FILE__); }

int main(void) {
  ASSERT(8, first());
  ASSERT(4, after_reset());
  ASSERT(20 + (int)sizeof("second.y"), second());
  ASSERT(0, padding1 + padding2 + padding3 + padding4 + padding5 + padding6 + padding7 + padding8 +
                padding9 + padding10);
  return 0;
}
