/* The x87 register stack stays balanced: long double values a statement
   discards are popped, so loops over long double run their full count and
   calls after many discards still see correct long double results. (The
   x87 stack holds eight values; an unpopped value per iteration turns
   every later result into a NaN.) */
#include "test.h"

static long double half(long double x) { return x / 2; }
static int calls;
static long double counted(void) { calls++; return 1.5L; }

int main(void) {
  int n = 0;
  for (long double x = 0; x < 20; x++)
    n++;
  ASSERT(20, n);

  long double acc = 0;
  for (long double x = 0.5L; x < 10; x += 1)
    acc += x;
  ASSERT(50, (long)acc);

  for (int i = 0; i < 30; i++) {
    counted();                 /* expression statement */
    (void)counted();           /* cast to void */
    acc;                       /* a bare long double */
    acc + 1, n++;              /* comma left operand */
  }
  ASSERT(60, calls);
  ASSERT(50, n);
  ASSERT(1, half(acc) == 25);

  long double y = 1;
  int k = 0;
  do {
    y * 3;
    y += 1;
    k++;
  } while (y < 30);
  ASSERT(29, k);
  ASSERT(1, y == 30 && half(y) == 15);

  long double z = 0;
  while (z < 12)
    z = z + 1;
  ASSERT(12, (int)z);
  return 0;
}
