/* Statements as the parser shapes them: loop scopes and jump targets,
   continue through a switch, case ranges and 64-bit cases, labels (a typedef
   name included), goto in every direction, asm statements in if/else, and
   the conversion of a return value to the function's type. */
#include "test.h"

typedef int T;

static int loops(int n) {
  int i = 100, sum = 0;
  for (int i = 0; i < n; i++)
    sum += i;
  sum += i;
  for (;;) {
    if (sum > 0)
      break;
  }
  int k = 0;
  while (k < 10) {
    k++;
    switch (k) {
    case 2:
      continue;
    case 4:
      break;
    default:
      sum += 1000;
    }
    if (k == 6)
      break;
  }
  do
    sum += 1;
  while (0);
  return sum;
}

static int nested(void) {
  int count = 0;
  for (int a = 0; a < 3; a++) {
    for (int b = 0; b < 3; b++) {
      if (b == 1)
        continue;
      if (a == 2)
        break;
      count++;
    }
  }
  return count;
}

static int classify(long v) {
  switch (v) {
  case 0x80000000u:
    return 1;
  case -1:
    return 2;
  case 10 ... 20:
  case 30:
    return 3;
  default:
  case 5:
    return 4;
  }
}

static int outer_inner(int a, int b) {
  switch (a) {
  case 1:
    switch (b) {
    case 1:
      return 11;
    }
    return 10;
  case 2:
    return 20;
  }
  return 0;
}

static int jumps(int n) {
  int r = 0;
  goto forward;
back:
  r += 100;
  if (r > 200)
    goto done;
forward:
  r += n;
  goto back;
done:
  {
    goto inner;
    r = -1;
  inner:
    r += 1;
  }
T:
  return r;
}

static int asm_statements(int c) {
  int x = 0;
  if (c)
    asm volatile("nop");
  else
    x = 1;
  __asm__ __volatile__("nop");
  asm("nop");
  return x;
}

static long widen(int x) { return x; }
static char narrow(int x) { return x; }
static _Bool truth(double d) { return d; }

int main(void) {
  ASSERT(4107, loops(4));
  ASSERT(4, nested());
  ASSERT(1, classify(0x80000000l));
  ASSERT(2, classify(-1));
  ASSERT(4, classify(0xFFFFFFFFl));
  ASSERT(3, classify(15));
  ASSERT(3, classify(30));
  ASSERT(4, classify(21));
  ASSERT(4, classify(5));
  ASSERT(11, outer_inner(1, 1));
  ASSERT(10, outer_inner(1, 2));
  ASSERT(20, outer_inner(2, 0));
  ASSERT(215, jumps(7));
  ASSERT(0, asm_statements(1));
  ASSERT(1, asm_statements(0));
  ASSERT(-1, widen(-1));
  ASSERT(44, narrow(300));
  ASSERT(1, truth(0.5));
  return 0;
}
