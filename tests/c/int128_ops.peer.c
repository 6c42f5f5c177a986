/* The reference answers, built by gcc. */
#define NAME(x) gcc_##x
#include "int128_ops.h"
/* Gives the gcc_-prefixed functions that int128_ops.h supplies under this NAME plain peer_ entry
   points, passing arguments and results through unchanged. */
u128 peer_op(int op, u128 a, u128 b) {
  return gcc_op(op, a, b);
}
long double peer_to_float(int k, u128 v) {
  return gcc_to_float(k, v);
}
u128 peer_from_float(int k, long double x) {
  return gcc_from_float(k, x);
}
u128 peer_int_conv(int k, u128 v) {
  return gcc_int_conv(k, v);
}
unsigned long peer_overflow(u128 a, u128 b) {
  return gcc_overflow(a, b);
}
