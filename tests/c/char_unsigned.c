// flags: -funsigned-char
/* Under -funsigned-char plain char is unsigned, as in GCC, and still a
   type distinct from unsigned char and signed char. */
#include "test.h"
#include <limits.h>

int main(void) {
  char c = 200;
  ASSERT(200, c);
  ASSERT(1, c > 0);
  ASSERT(255, '\xff');
  ASSERT(255, "\xff"[0]);
  ASSERT(0, CHAR_MIN);
  ASSERT(255, CHAR_MAX);
  ASSERT(1, (char)-1 == 255);
  ASSERT(456, c + (char)256 + (char)-1 + 1);
#ifndef __CHAR_UNSIGNED__
  ASSERT(1, 0);
#endif
  ASSERT(1, _Generic(c, char: 1, unsigned char: 2, signed char: 3));
  ASSERT(0, __builtin_types_compatible_p(char, unsigned char));
  ASSERT(1, _Generic(+c, int: 1, default: 0));
  signed char s = -1;
  ASSERT(-1, s);
  return 0;
}
