/* The translation unit: tentative definitions, the C99 inline idiom, live
   marking of static inline functions, redeclarations, block-scope statics,
   block-scope prototypes and externs, and the function-name variables.
   decl_unit.peer.c (built by gcc) links against what this file defines. */
#include "test.h"

int tent;
int tent; /* still exactly one zero-filled object, which the peer reads */
int tent_then_def;
int tent_then_def = 5;
int tent_arr[];

inline int idiom(void) { return 42; }
extern int idiom(void); /* makes the inline definition the external one */
inline int plain_idiom(void) { return 43; }
int plain_idiom(void);

static inline int helper(void) { return 6; }
static inline int addressed(void) { return 8; }
int (*addressed_ptr)(void) = addressed;
static inline int never_used(void) { return 0; }

int declared_twice(void);
int declared_twice(void) { return 3; }
static int stays_static(void);
int stays_static(void) { return 4; }

int peer_tent(void);
int peer_idiom(void);

static int counter(void) {
  static int n = 3;
  return n++;
}

int main(void) {
  ASSERT(0, tent);
  tent = 11;
  ASSERT(11, peer_tent());
  ASSERT(5, tent_then_def);
  ASSERT(4, sizeof tent_arr[0]);
  ASSERT(42, idiom());
  ASSERT(85, peer_idiom());
  ASSERT(6, helper());
  ASSERT(8, addressed_ptr());
  ASSERT(7, declared_twice() + stays_static());
  ASSERT(3, counter());
  ASSERT(4, counter());
  ASSERT(5, sizeof(__func__));
  ASSERT('m', __FUNCTION__[0]);
  ASSERT('n', __функ__[3]);
  ASSERT(5, sizeof(__ФУНКЦИЯ__));
  {
    extern int tent_then_def;
    int from_block(int);
    ASSERT(10, from_block(tent_then_def));
  }
  return 0;
}

int from_block(int v) { return v * 2; }
