/* Static address constants compared with gcc: an object's address plus an
   offsetof, and offsetof values in sizes, enumerators and initializers. */
#include "test.h"
#include <stddef.h>

struct inner {
  int a, b;
};
struct outer {
  struct inner s;
  int arr[3];
  char name[4];
};

static struct outer obj = {{1, 2}, {3, 4, 5}, "abc"};
static char *to_arr = (char *)&obj + offsetof(struct outer, arr);
static int *to_b = (int *)((char *)&obj + offsetof(struct outer, s.b));
static char *to_name_end = (char *)&obj + offsetof(struct outer, name) + 2;
static const char *back = obj.name + sizeof obj.name - offsetof(struct outer, s.b) * 0 - 1;
static size_t off_name = offsetof(struct outer, name);
enum { OFF_ARR = offsetof(struct outer, arr[1]) };
static char sized[offsetof(struct outer, s.b) + 1];

int main(void) {
  ASSERT(8, to_arr - (char *)&obj);
  ASSERT(3, *(int *)to_arr);
  ASSERT(2, *to_b);
  ASSERT('c', *to_name_end);
  ASSERT(0, *back);
  ASSERT(20, off_name);
  ASSERT(12, OFF_ARR);
  ASSERT(5, sizeof sized);
  return 0;
}
