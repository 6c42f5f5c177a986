/* gcc's side of the struct compare-and-exchange test. */
#include <stdatomic.h>

/* Exchanges an 8-byte and a 12-byte atomic struct, returning 1 on a swap; on failure *expected
   receives the current value. */
struct s8 {
  int a, b;
};
struct s12 {
  int a, b, c;
};
int peer_cas12(_Atomic struct s12 *obj, struct s12 *expected, struct s12 desired) {
  return atomic_compare_exchange_strong(obj, expected, desired);
}
int peer_cas8(_Atomic struct s8 *obj, struct s8 *expected, struct s8 desired) {
  return atomic_compare_exchange_strong(obj, expected, desired);
}
