/* Small structs and unions of every eightbyte class, returned and passed
   between vexa and gcc code in both directions, and within vexa code: mixed
   float and integer words, arrays and bit-fields inside structs, unions,
   empty structs, long double structs (returned in %st(0), passed in memory),
   unions that mix long double with int, over-aligned and packed structs. */
#include "test.h"
#include "abi_classes.h"

#define DECLARE_PEER(T) ABI_DECLARE(T, peer) int peer_checks_vexa_##T(void);
long double peer_sum_vexa_ld1(int n);
#define DEFINE_VEXA(T) ABI_DEFINE(T, vexa)
#define CHECK_BOTH(T) ABI_CHECK(T, peer) ABI_CHECK(T, vexa)
ABI_CLASSES(DECLARE_PEER)
ABI_CLASSES(DEFINE_VEXA)
ABI_CLASSES(CHECK_BOTH)

/* A failing case prints its type and which of ret (1), arg (2) and late (4)
   went wrong, as a nonzero "got" value. */
#define RUN(T)                                                                   \
  ASSERT(0, check_peer_##T());                                                   \
  ASSERT(0, peer_checks_vexa_##T());                                             \
  ASSERT(0, check_vexa_##T());

int main(void) {
  ABI_CLASSES(RUN)
  /* The long double result stays usable in an expression, and a discarded
     one leaves the x87 stack balanced for the arithmetic after it. */
  ASSERT(37, (long)(peer_ret_ld1(6).x * 4));
  for (int i = 0; i < 10; i++)
    peer_ret_ld1(i);
  long double sum = 0;
  for (int i = 0; i < 10; i++)
    sum += vexa_ret_ld1(i).x;
  ASSERT(70, (long)sum);
  ASSERT(70, (long)peer_sum_vexa_ld1(10));
  return 0;
}
