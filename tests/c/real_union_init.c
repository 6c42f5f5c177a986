// Braced union initializers as generated parse tables write them: a
// designator followed by a trailing comma, unions nested in unions, several
// designators (the last one wins) and excess values (dropped), for locals
// and for static tables alike.
#include "test.h"

typedef union {
  struct { unsigned char type; unsigned short state; _Bool extra; } shift;
  struct { unsigned char type, child_count; unsigned short symbol; short precedence; } reduce;
  unsigned char type;
} Action;

typedef union {
  Action action;
  struct { unsigned char count; _Bool reusable; } entry;
} Entry;

#define SHIFT(s) {{.shift = {.type = 0, .state = (s)}}}
#define REDUCE(sym, n, prec) {{ .reduce = { .type = 1, .symbol = sym, .child_count = n, .precedence = prec, }, }}

static const Entry table[] = {
    [0] = {.entry = {.count = 0, .reusable = 0}},
    [1] = {.entry = {.count = 1, .reusable = 1}},
    REDUCE(300, 2, -1),
    SHIFT(77),
    [5] = {.entry = {.count = 2, }, },
};

union Num { long l; int i; unsigned char bytes[8]; };

int main(void) {
  ASSERT(6, sizeof table / sizeof table[0]);
  ASSERT(1, table[1].entry.reusable);
  ASSERT(1, table[2].action.reduce.type);
  ASSERT(300, table[2].action.reduce.symbol);
  ASSERT(2, table[2].action.reduce.child_count);
  ASSERT(-1, table[2].action.reduce.precedence);
  ASSERT(77, table[3].action.shift.state);
  ASSERT(0, table[4].entry.count);
  ASSERT(2, table[5].entry.count);

  Entry local[] = {REDUCE(12, 3, 4), SHIFT(9), {{.type = 5,}}};
  ASSERT(12, local[0].action.reduce.symbol);
  ASSERT(4, local[0].action.reduce.precedence);
  ASSERT(9, local[1].action.shift.state);
  ASSERT(5, local[2].action.type);

  static union Num last_wins = {.l = -1, .i = 7};
  union Num local_last = {.l = -1, .i = 7};
  union Num excess = {5, 6};
  union Num trailing = {.bytes = {1, 2}, };
  ASSERT(7, last_wins.i);
  ASSERT(7, local_last.i);
  ASSERT(5, excess.l);
  ASSERT(0x0201, trailing.i);
  return 0;
}
