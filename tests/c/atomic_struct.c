/* Compare-and-exchange of whole _Atomic structs: in place for 1, 2, 4 and 8
   bytes, through libatomic for other sizes (as gcc does), so that gcc's
   code exchanging the same objects agrees. */
#include "test.h"
#include <stdatomic.h>
#include <string.h>

struct s4 {
  short a, b;
};
struct s8 {
  int a, b;
};
struct s3 {
  char a, b, c;
};
struct s12 {
  int a, b, c;
};
struct s16 {
  long a, b;
};
int peer_cas12(_Atomic struct s12 *obj, struct s12 *expected, struct s12 desired);
int peer_cas8(_Atomic struct s8 *obj, struct s8 *expected, struct s8 desired);

/* Succeeds from E0 to D0, then fails with OTHER, which takes the current
   value, and the object keeps D0. */
#define CHECK(T, E0, D0, OTHER)                                                                    \
  do {                                                                                             \
    _Atomic T obj = E0;                                                                            \
    T e = E0, d = D0, o = OTHER, now;                                                              \
    ASSERT(1, atomic_compare_exchange_strong(&obj, &e, d));                                        \
    now = obj;                                                                                     \
    ASSERT(0, memcmp(&now, &d, sizeof d));                                                         \
    ASSERT(0, atomic_compare_exchange_weak(&obj, &o, e));                                          \
    ASSERT(0, memcmp(&o, &d, sizeof d));                                                           \
    now = obj;                                                                                     \
    ASSERT(0, memcmp(&now, &d, sizeof d));                                                         \
  } while (0)

static struct s12 make12(int a) {
  return (struct s12){a, a + 1, a + 2};
}

int main(void) {
  CHECK(struct s4, ((struct s4){1, 2}), ((struct s4){3, 4}), ((struct s4){1, 9}));
  CHECK(struct s8, ((struct s8){1, 2}), ((struct s8){3, 4}), ((struct s8){1, 9}));
  CHECK(struct s3, ((struct s3){1, 2, 3}), ((struct s3){4, 5, 6}), ((struct s3){1, 2, 9}));
  CHECK(struct s12, ((struct s12){1, 2, 3}), ((struct s12){4, 5, 6}), ((struct s12){1, 2, 9}));
  CHECK(struct s16, ((struct s16){1, 2}), ((struct s16){3, 4}), ((struct s16){9, 2}));

  /* The desired value may be an rvalue; vexa's and gcc's exchanges meet on
     one object. */
  _Atomic struct s12 shared = {1, 2, 3};
  struct s12 e = {1, 2, 3};
  ASSERT(1, atomic_compare_exchange_strong(&shared, &e, make12(7)));
  ASSERT(1, peer_cas12(&shared, &(struct s12){7, 8, 9}, make12(20)));
  ASSERT(0, peer_cas12(&shared, &e, make12(30)));
  ASSERT(20, e.a);
  ASSERT(1, atomic_compare_exchange_strong(&shared, &e, make12(40)));
  struct s12 last = shared;
  ASSERT(42, last.c);
  _Atomic struct s8 small = {5, 6};
  ASSERT(1, peer_cas8(&small, &(struct s8){5, 6}, (struct s8){7, 8}));
  struct s8 e8 = {7, 8};
  ASSERT(1, atomic_compare_exchange_strong(&small, &e8, ((struct s8){9, 10})));
  ASSERT(0, peer_cas8(&small, &e8, (struct s8){0, 0}));
  ASSERT(10, e8.b);
  return 0;
}
