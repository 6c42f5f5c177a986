/* Initializers compared with gcc: a braced list or a string given for a
   subobject initializes all of it, so whatever an earlier designator put
   there is dropped, for static and automatic objects alike, while a later
   designator without braces overrides only the element it names. */
#include "test.h"

struct inner {
  int a, b;
  char s[4];
};
struct outer {
  int t;
  struct inner in[2];
  float f[3];
  union {
    short h;
    char c[2];
  } u;
};

static struct outer g1 = {.f[0] = 1.5f, .f = {}, .in[0] = {.a = 1, .b = 2}, .in[0] = {.b = 7}};
static struct outer g2 = {.in[1].s = {'x', 'y', 'z'}, .in[1].s = "q", .u.c = {3, 4}, .u = {}};
static struct outer g3 = {.in = {{1, 2, "ab"}}, .in[0].a = 9, .f = {1, 2, 3}, .f[1] = 5};
static int g4[2][3] = {[0][1] = 4, [0] = {1}, [1][2] = 6};

static void check(struct outer *o1, struct outer *o2, struct outer *o3) {
  ASSERT(0, o1->f[0] * 2);
  ASSERT(0, o1->in[0].a);
  ASSERT(7, o1->in[0].b);
  ASSERT('q', o2->in[1].s[0]);
  ASSERT(0, o2->in[1].s[1]);
  ASSERT(0, o2->in[1].s[2]);
  ASSERT(0, o2->u.h);
  ASSERT(9, o3->in[0].a);
  ASSERT(2, o3->in[0].b);
  ASSERT('b', o3->in[0].s[1]);
  ASSERT(1, o3->f[0]);
  ASSERT(5, o3->f[1]);
  ASSERT(3, o3->f[2]);
}

int main(void) {
  check(&g1, &g2, &g3);
  struct outer l1 = {.f[0] = 1.5f, .f = {}, .in[0] = {.a = 1, .b = 2}, .in[0] = {.b = 7}};
  struct outer l2 = {.in[1].s = {'x', 'y', 'z'}, .in[1].s = "q", .u.c = {3, 4}, .u = {}};
  struct outer l3 = {.in = {{1, 2, "ab"}}, .in[0].a = 9, .f = {1, 2, 3}, .f[1] = 5};
  check(&l1, &l2, &l3);
  struct outer *c1 = &(struct outer){.t = 1, .in[1] = {5, 6}, .in[1] = {.s = "z"}};
  ASSERT(0, c1->in[1].a);
  ASSERT('z', c1->in[1].s[0]);
  int l4[2][3] = {[0][1] = 4, [0] = {1}, [1][2] = 6};
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) {
      ASSERT(i == 0 && j == 0 ? 1 : i == 1 && j == 2 ? 6 : 0, g4[i][j]);
      ASSERT(g4[i][j], l4[i][j]);
    }
  return 0;
}
