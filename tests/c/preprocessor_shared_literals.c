/* The expansions of a macro are tokens of their own: joining a string or
   widening it in one expansion leaves the macro's body and its other
   expansions as they were. */
#include "test.h"
#include <string.h>

#define S "ab"
#define N 0x10
#define F(x) x S

int main(void) {
  const char *joined = S "cd";
  const char *alone = S;
  ASSERT(0, strcmp(joined, "abcd"));
  ASSERT(0, strcmp(alone, "ab"));
  ASSERT(5, sizeof(S "cd"));
  ASSERT(3, sizeof(S));
  ASSERT(3 * sizeof(L'a'), sizeof(L"" S));
  ASSERT(3, sizeof(S));
  ASSERT(0, strcmp(F("c"), "cab"));
  ASSERT(3, sizeof(F()));
  ASSERT(16, N);
  ASSERT(17, N + 1);
  return 0;
}
