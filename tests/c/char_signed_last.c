// flags: -funsigned-char -fsigned-char
/* The later of -funsigned-char and -fsigned-char wins. */
#include "test.h"
#include <limits.h>

int main(void) {
  char c = 200;
  ASSERT(-56, c);
  ASSERT(-1, '\xff');
  ASSERT(-128, CHAR_MIN);
#ifdef __CHAR_UNSIGNED__
  ASSERT(1, 0);
#endif
  return 0;
}
