/* _Pragma written directly and made by macros, as headers use it to wrap
   pragmas; #pragma redefine_extname; the diagnostic pragmas, accepted. */
#include "test.h"
#include <stddef.h>

#define DO_PRAGMA(x) _Pragma(#x)
#define PACKED_BEGIN DO_PRAGMA(pack(push, 1))
#define PACKED_END _Pragma("pack(pop)")

PACKED_BEGIN
struct wire { char tag; int len; short crc; };
PACKED_END
struct native { char tag; int len; short crc; };

_Pragma("pack(2)") struct two { char c; long l; }; _Pragma("pack()")
struct back { char c; long l; };

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic warning "-Wshadow"
#pragma GCC diagnostic error "-Wformat"
_Pragma("GCC diagnostic pop")

/* Calls of `old_answer` go to the symbol `answer`, and a call through
   `answer` reaches the same function. */
#pragma redefine_extname old_answer answer
int old_answer(void);
int answer(void) { return 42; }

/* A poisoned name may still appear inside a macro defined before. */
#define OLD_STRCPY old_copy
static int old_copy(void) { return 7; }
#pragma GCC poison old_copy

int main(void) {
  ASSERT(7, sizeof(struct wire));
  ASSERT(1, offsetof(struct wire, len));
  ASSERT(12, sizeof(struct native));
  ASSERT(10, sizeof(struct two));
  ASSERT(2, offsetof(struct two, l));
  ASSERT(16, sizeof(struct back));
  ASSERT(42, old_answer());
  int (*p)(void) = old_answer;
  ASSERT(1, p == answer);
  ASSERT(7, OLD_STRCPY());
  return 0;
}
