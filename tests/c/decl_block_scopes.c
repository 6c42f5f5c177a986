/* Names of a block that declares many of them: variables, typedefs,
   enumerators and tags shadow the outer ones until the block ends, whether
   the block holds a few names or more than its short list takes. */
#include "test.h"

struct tag { int a; };
typedef int outer_t;
static int v1 = 100, v17 = 170;

#define DECL(n) int v##n = n;
#define SUM(n) +v##n

static int many(void) {
  int total = 0;
  {
    DECL(1) DECL(2) DECL(3) DECL(4) DECL(5) DECL(6) DECL(7) DECL(8) DECL(9) DECL(10)
    DECL(11) DECL(12) DECL(13) DECL(14) DECL(15) DECL(16) DECL(17) DECL(18) DECL(19)
    struct tag { long wide[3]; } t = {{1, 2, 3}};
    typedef char outer_t;
    enum { v20 = 20 };
    ASSERT(24, sizeof t);
    ASSERT(1, sizeof(outer_t));
    total = 0 SUM(1) SUM(2) SUM(3) SUM(4) SUM(5) SUM(6) SUM(7) SUM(8) SUM(9) SUM(10) SUM(11)
        SUM(12) SUM(13) SUM(14) SUM(15) SUM(16) SUM(17) SUM(18) SUM(19) SUM(20);
    {
      int v17 = -17;
      struct tag { char c; } inner;
      ASSERT(1, sizeof inner);
      total += v17;
    }
    ASSERT(17, v17);
  }
  ASSERT(100, v1);
  ASSERT(170, v17);
  ASSERT(4, sizeof(struct tag));
  ASSERT(4, sizeof(outer_t));
  return total;
}

/* A few names: a tag and a variable of one spelling live apart. */
static int few(void) {
  struct pt { int x, y; } pt = {3, 4};
  return pt.x * pt.y + (int)sizeof(struct pt);
}

int main(void) {
  ASSERT(210 - 17, many());
  ASSERT(20, few());
  return 0;
}
