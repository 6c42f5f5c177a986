// flags: -DTWICE(x)=((x)+(x)) -DDIFF(a,b)=((a)-(b)) -DNOTHING()= -DONE(x) -DGONE(x)=x -UGONE
/* -D with a parameter list after the name defines a function-like macro,
   as "#define NAME(PARAMS) BODY" would; without "=" the body is 1, and -U
   removes it again. */
#include "test.h"

#define GONE(x) 100

int main(void) {
  int n = 4;
  ASSERT(8, TWICE(n));
  ASSERT(14, TWICE(3 + 4));
  ASSERT(-3, DIFF(1, n));
  ASSERT(5, NOTHING() 5);
  ASSERT(1, ONE(anything at all));
  ASSERT(100, GONE(7));
  /* The name alone is not a call: the macro stays unexpanded. */
  int TWICE = 9;
  ASSERT(9, TWICE);
  return 0;
}
