/* Built by gcc and linked into abi_classes.c: gcc's half of every call. */
#pragma GCC diagnostic ignored "-Wpsabi"
#include "abi_classes.h"

#define DECLARE_VEXA(T) ABI_DECLARE(T, vexa)
#define DEFINE_PEER(T) ABI_DEFINE(T, peer)
#define CHECK_VEXA(T) ABI_CHECK(T, vexa) int peer_checks_vexa_##T(void) { return check_vexa_##T(); }
ABI_CLASSES(DECLARE_VEXA)
ABI_CLASSES(DEFINE_PEER)
ABI_CLASSES(CHECK_VEXA)

/* Reads each vexa long double result from %st(0) and keeps the x87 stack
   balanced across the loop. */
long double peer_sum_vexa_ld1(int n) {
  long double sum = 0;
  for (int i = 0; i < n; i++)
    sum += vexa_ret_ld1(i).x;
  return sum;
}
