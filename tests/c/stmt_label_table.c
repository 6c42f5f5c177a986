/* Label addresses in static initializers: a table of addresses and the
   classic computed-goto dispatch table of label differences, as int and as
   long, which the assembler works out. */
#include "test.h"

static int dispatch(const int *ops, int n) {
  static const int off[] = {&&add - &&add, &&twice - &&add, &&stop - &&add};
  static const long loff[] = {&&add - &&add, &&twice - &&add, &&stop - &&add};
  static void *tab[] = {&&add, &&twice, &&stop};
  static long span = &&stop - &&add;
  int acc = 0, i = 0;
  ASSERT(1, span == (char *)&&stop - (char *)&&add);
  ASSERT(1, (char *)tab[1] == (char *)&&add + off[1]);
  ASSERT(1, loff[2] == off[2]);
next:
  if (i == n) return -1;
  if (i & 1) goto *tab[ops[i++]];
  goto *(&&add + off[ops[i++]]);
add:
  acc += 1;
  goto next;
twice:
  acc *= 2;
  goto next;
stop:
  return acc;
}

int main(void) {
  int prog[] = {0, 0, 1, 0, 1, 2};
  ASSERT(10, dispatch(prog, 6));
  int prog2[] = {0, 1, 1, 1, 2};
  ASSERT(8, dispatch(prog2, 5));
  ASSERT(-1, dispatch(prog2, 3));
  return 0;
}
