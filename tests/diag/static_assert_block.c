/*
 * Uses the assert.h spelling of the assertion inside a function body; it fails where long has 8
 * bytes.
 */
#include <assert.h>

int f(long n) {
  static_assert(sizeof n == 4, "long is not 32 bits");
  return 0;
}
