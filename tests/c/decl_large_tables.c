// Structs large enough for the member index (names inside anonymous members,
// the first declaration of a name winning, designators, copies of the type)
// and a function with many labels, gotos and label values.
#include "test.h"

#define M8(p) int p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7;
#define M32(p) M8(p##a) M8(p##b) M8(p##c) M8(p##d)

struct Big {
  M32(x)
  struct {
    int inner;
    union {
      long deep;
      char deep_c;
    };
  };
  M32(y)
  int last;
};

// A name reached only through an anonymous member after many named ones.
struct Shadow {
  M8(s) M8(t)
  struct {
    int twice;
  };
  int after;
};

typedef const struct Big ConstBig;

static struct Big global = {.xa0 = 1, .yd7 = 2, .inner = 3, .deep = 4, .last = 5, .xd7 = 6};

static int sum_fields(ConstBig *p) {
  return p->xa0 + p->yd7 + p->inner + (int)p->deep + p->last;
}

static int jump(int n) {
  int r = 0;
  void *where = n < -40 ? &&L50 : &&L0;
  if (n < 0) goto *where;
  switch (n) {
#define CASE(k) \
  case k:       \
    goto L##k;
    CASE(0) CASE(10) CASE(20) CASE(30) CASE(40) CASE(50)
  }
  return -1;
#define LABEL(k) \
  L##k:          \
  r += k + 1;
  LABEL(0) LABEL(10) LABEL(20) LABEL(30) LABEL(40) LABEL(50)
  return r;
}

int main(void) {
  ASSERT(1, global.xa0);
  ASSERT(2, global.yd7);
  ASSERT(3, global.inner);
  ASSERT(4, global.deep);
  ASSERT(4, global.deep_c);
  ASSERT(5, global.last);
  ASSERT(6, global.xd7);
  ASSERT(0, global.xb3);
  ASSERT(15, sum_fields(&global));

  struct Big local = {.inner = 7, .deep_c = 8, .ya1 = 9};
  ASSERT(7, local.inner);
  ASSERT(8, local.deep);
  ASSERT(9, local.ya1);
  ASSERT(0, local.last);
  struct Big *p = &local;
  p->yc5 = 11;
  ASSERT(11, local.yc5);
  ASSERT(sizeof(int) * 32, (char *)&local.inner - (char *)&local);
  ASSERT((char *)&local.inner - (char *)&local + 8, (char *)&local.deep - (char *)&local);

  struct Shadow s = {.twice = 21, .after = 22};
  ASSERT(21, s.twice);
  ASSERT(22, s.after);
  ASSERT(16 * sizeof(int), (char *)&s.twice - (char *)&s);

  ASSERT(1 + 11 + 21 + 31 + 41 + 51, jump(0));
  ASSERT(41 + 51, jump(40));
  ASSERT(51, jump(50));
  ASSERT(51, jump(-45));
  ASSERT(1 + 11 + 21 + 31 + 41 + 51, jump(-1));
  ASSERT(-1, jump(7));
  return 0;
}
