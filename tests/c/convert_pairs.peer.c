/* The reference conversions, built by gcc. */
#include "convert_pairs.h"
/* Defines the 144 gcc_S_T functions that convert_pairs.c declares and calls, each a single cast
   from S to T. */
#define PAIR(S, T)                                                                                 \
  T gcc_##S##_##T(S x) {                                                                           \
    return (T)x;                                                                                   \
  }
SCALARS(PAIRS_FROM)
