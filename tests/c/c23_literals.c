// flags: -std=c23
/* Digit separators in every base and in floating constants, binary
   constants, and u8 character constants of type unsigned char, which
   <uchar.h> names char8_t. */
#include <uchar.h>
#include "test.h"

int main(void) {
  ASSERT(1000000, 1'000'000);
  ASSERT(65535, 0xFF'FF);
  ASSERT(170, 0b1010'1010);
  ASSERT(15, 01'7);
  ASSERT(8, sizeof(1'000'000'000'0));
  ASSERT(1000, 1'000ULL);
  ASSERT(1, 1'0.2'5 == 10.25);
  ASSERT(1, 1'5e1'0 == 15e10);
  ASSERT(1, 0x1'8p1 == 48.0);
  ASSERT(5, 0b101);
  ASSERT(97, u8'a');
  ASSERT(255, u8'\xff');
  ASSERT(1, sizeof(u8'a'));
  ASSERT(1, _Generic(u8'a', unsigned char: 1, default: 0));
  char8_t c8 = u8'z';
  ASSERT('z', c8);
  ASSERT(1, sizeof(char8_t));
  ASSERT(1, 'a' == 97 && sizeof('a') == 4);
  return 0;
}
