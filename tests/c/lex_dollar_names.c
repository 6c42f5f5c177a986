/* Identifiers with '$' (a GNU extension): a name starting with it would
   read as an immediate in the assembly, so every kind of symbol is used
   here: globals, statics, static locals, thread-locals, functions called
   directly and through pointers in data, and names shared with gcc code. */
#include "test.h"

int $dollar = 5;
int a$b = 3;
static int $s = 7;
_Thread_local int $t = 9;
static int $add(int x) {
  static int $loc;
  $loc += x;
  return $loc + $s;
}
int (*$fp)(int) = $add;
int *$pp = &$dollar;
extern int $peer_value;
int $peer_twice(int x);
int $from_vexa(int x) { return x + $dollar; }

int main(void) {
  ASSERT(8, $add(1));
  ASSERT(10, $fp(2));
  ASSERT(5, *$pp);
  ASSERT(3, a$b);
  $t += 1;
  ASSERT(10, $t);
  ASSERT(41, $peer_value);
  ASSERT(84, $peer_twice(42));
  ASSERT(15, $peer_twice(5) + $dollar); /* the peer calls $from_vexa */
  return 0;
}
