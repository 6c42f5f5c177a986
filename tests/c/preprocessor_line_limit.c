/* `#line 2147483646`, the largest number that leaves room for two lines:
   __LINE__ counts on past INT_MAX without wrapping, as a long constant. */
#include "test.h"
#line 2147483646
static long before_limit = __LINE__;
static long at_limit = __LINE__;
static long past_limit = __LINE__;
static int past_limit_size = sizeof(__LINE__);

int main(void) {
  ASSERT(2147483646L, before_limit);
  ASSERT(2147483647L, at_limit);
  ASSERT(2147483648L, past_limit);
  ASSERT(8, past_limit_size);
  return 0;
}
