// flags: -std=c11
/* Before C23 its keywords are ordinary names, Russian spellings too;
   typeof stays, as in gcc's GNU and ISO modes. */
#include "test.h"

/* Nor is there the [[...]] syntax, so no standard attribute is offered. */
#if __has_c_attribute(deprecated) || __has_c_attribute(gnu::packed)
#error __has_c_attribute before C23
#endif

int bool, true, nullptr, static_assert, alignas, thread_local, constexpr;
static int typeof_unqual(int x) { return x + 1; }
int лог = 2, истина = 3;

int main(void) {
  int false = 4, alignof = 5;
  int u8 = 6;
  typeof(false) same = false;
  ASSERT(0, bool + true + nullptr + static_assert + alignas + thread_local + constexpr);
  ASSERT(5, лог + истина);
  ASSERT(9, false + alignof);
  ASSERT(4, same);
  ASSERT(2, typeof_unqual(1));
  /* u8'a' is the name u8 and a constant here. */
#define u8 u8 +
  ASSERT(6 + 'a', u8'a');
  return 0;
}
