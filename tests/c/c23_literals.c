// flags: -std=c23
/* Digit separators in every base and in floating constants, binary
   constants, and u8 character constants and strings of type unsigned char,
   which <uchar.h> names char8_t. */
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
  // A u8 string holds char8_t elements, also when joined to plain ones, and
  // still initializes a char array.
  ASSERT(1, _Generic(u8"ab"[0], char8_t: 1, char: 2, default: 0));
  ASSERT(1, _Generic("a" u8"b", char8_t *: 1, default: 0));
  ASSERT(0xD0, u8"ж"[0]);
  char plain[] = u8"ok";
  ASSERT('k', plain[1]);
  ASSERT(1, 'a' == 97 && sizeof('a') == 4);
  return 0;
}
