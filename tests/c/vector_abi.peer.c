/* Built by gcc and linked into vector_abi.c: gcc's side of vector
   arguments and results. */
#include "vector_abi.h"
#define P peer_
#include "vector_abi_body.h"

long peer_calls_vexa_wide(void) {
  v4df a = {1, 2, 3, 4}, b = {5, 6, 7, 8};
  return vexa_vsum(3, 'c', a, 'i', 5, 'c', b);
}
