// Literal values and types as a compiled program sees them, written in
// the forms vexa accepts (1f and 08 are floating constants here).
#include "test.h"

#define TYPE(x) _Generic((x), int: 1, unsigned: 2, long: 3, unsigned long: 4, float: 5, \
                         double: 6, long double: 7, long long: 8, unsigned long long: 9, \
                         default: 0)

#define CAT(a, b) a##b
#define STR(x) #x
#define XSTR(x) STR(x)

#if 'ab' != 24930
#error multi-character constant
#endif

static int str_eq(const char *a, const char *b, int n) {
  for (int i = 0; i < n; i++)
    if (a[i] != b[i])
      return 0;
  return 1;
}

int main(void) {
  ASSERT(1, TYPE(2147483647));
  ASSERT(3, TYPE(2147483648));
  ASSERT(2, TYPE(0x80000000));
  ASSERT(2, TYPE(0xFFFFFFFF));
  ASSERT(3, TYPE(0x100000000));
  ASSERT(4, TYPE(0xFFFFFFFFFFFFFFFF));
  ASSERT(4, TYPE(4294967296u));
  ASSERT(3, TYPE(1l));
  ASSERT(8, TYPE(1ll));
  ASSERT(8, TYPE(0x7FFFFFFFFFFFFFFFLL));
  ASSERT(9, TYPE(0xFFFFFFFFFFFFFFFFLL));
  ASSERT(9, TYPE(1uLL));
  ASSERT(4, TYPE(1LU));
  ASSERT(5, TYPE(1f));
  ASSERT(7, TYPE(1.5L));
  ASSERT(6, TYPE(1e10));
  ASSERT(6, TYPE(08));

  ASSERT(5, 0b101);
  ASSERT(8, 010);
  ASSERT(-1, 0xFFFFFFFFFFFFFFFF);
  ASSERT(1, 0x1p-3 == 0.125);
  ASSERT(1, 08 == 8.0);
  ASSERT(1, 1.5L == 1.5);

  ASSERT(39, '\'');
  ASSERT(0, '\0');
  ASSERT(-1, '\377');
  ASSERT(24930, 'ab');
  ASSERT(1, TYPE('ab'));
  ASSERT(1650680933, 'abcde');
  ASSERT(-1, '\xff\xff\xff\xff');
  ASSERT(98, L'ab');
  ASSERT(1, str_eq(XSTR(CAT(1, _)), "1_", 3));
  ASSERT(1, str_eq(XSTR(CAT(0x1p, -3_u)), "0x1p-3_u", 9));
  ASSERT(0x36, 'ж');
  ASSERT(0x436, L'ж');
  ASSERT(0x436, U'ж');
  ASSERT(0x436, u'ж');
  ASSERT(1, TYPE(U'ж') == 2);
  ASSERT(1, TYPE('a') == 1);

  ASSERT(3, sizeof("ж"));
  ASSERT(8, sizeof(L"ж"));
  ASSERT(6, sizeof(u"\U0001F600"));
  ASSERT(0xD83D, u"\U0001F600"[0]);
  ASSERT(0xDE00, u"\U0001F600"[1]);
  ASSERT(0x1F600, U"\U0001F600"[0]);
  ASSERT(1, str_eq("\x41\x42", "AB", 3));
  ASSERT(1, str_eq("\u0436", "ж", 3));
  ASSERT(4, sizeof("a\0b"));
  ASSERT(27, "\e"[0]);
  int \u0436 = 5;
  ASSERT(5, ж);
  int счётчик = 7;
  ASSERT(7, счётчик);
  int $dollar = 3;
  ASSERT(3, $dollar);
  int joined_\
name = 4;
  ASSERT(4, joined_name);
  ASSERT(86, __LINE__);  // the spliced line above keeps later numbers
  return 0;
}
