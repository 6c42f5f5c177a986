// flags: -std=c23
/* The [[...]] attribute syntax in each place it may stand, gnu:: attributes
   with their meaning, and __has_c_attribute. */
#include <stddef.h>
#include "test.h"

#if __has_c_attribute(deprecated) != 201904 || __has_c_attribute(fallthrough) != 201904 || \
    __has_c_attribute(maybe_unused) != 201904 || __has_c_attribute(nodiscard) != 202003 ||  \
    __has_c_attribute(noreturn) != 202202 || __has_c_attribute(__nodiscard__) != 202003 ||  \
    __has_c_attribute(unsequenced) != 202207 || __has_c_attribute(__reproducible__) != 202207
#error standard attribute dates
#endif
#if !__has_c_attribute(gnu::packed) || __has_c_attribute(gnu::no_such_thing) || \
    __has_c_attribute(clang::packed) || __has_c_attribute(no_such_thing)
#error scoped and unknown attributes
#endif

// This function, stop, stop2, pure_square and reads_state are declared but never called, so the
// program links without definitions for them.
[[deprecated]] int old_api(void);
[[deprecated("use new_api")]] static int deprecated_fn(void) { return 1; }
[[nodiscard]] static int must_use(void) { return 2; }
[[noreturn]] void stop(void);
[[_Noreturn]] void stop2(void);
[[unsequenced]] int pure_square(int x);
[[reproducible]] int reads_state(int x);
[[gnu::aligned(32)]] static char aligned_var;
static int after_name [[maybe_unused]] = 4;
// Packing drops the 3 padding bytes before i, giving 1 + 4 = 5.
struct [[gnu::packed]] Packed {
  char c;
  int i;
};
struct Plain {
  char c;
  // The attribute moves i from offset 4 to offset 8.
  [[gnu::aligned(8)]] int i;
};
[[]];
[[maybe_unused, gnu::unused]];

// 1 enters at the first case and runs on into the second, 1 + 2 = 3; 2 gives just 2; 7 takes
// default, which stands before case 3 and falls into it for 30.
static int fall(int x) {
  int r = 0;
  switch (x) {
  case 1:
    r += 1;
    [[fallthrough]];
  case 2:
    r += 2;
    break;
  default:
    [[fallthrough]];
  case 3:
    r = 30;
  }
  return r;
}

// Makes n passes, adding 1 in each, so 3 gives 3. n must be at least 1: the test comes after the
// decrement, and 0 would become -1 and keep looping.
static int labelled(int n) {
  int total = 0;
again:
  [[maybe_unused]] int step = 1;
  total += step;
  if (--n) goto again;
  // Nothing jumps here; the label exists to carry an attribute.
  [[maybe_unused]] done:
  return total;
}

static int params([[maybe_unused]] int a, int b [[maybe_unused]]) { return b; }

int main(void) {
  [[maybe_unused]] int local = 5;
  [[gnu::aligned(64)]] char big = 0;
  ASSERT(1, deprecated_fn());
  ASSERT(2, must_use());
  ASSERT(4, after_name);
  ASSERT(0, (unsigned long)&aligned_var % 32);
  ASSERT(0, (unsigned long)&big % 64);
  ASSERT(5, sizeof(struct Packed));
  ASSERT(8, offsetof(struct Plain, i));
  ASSERT(3, fall(1));
  ASSERT(2, fall(2));
  ASSERT(30, fall(7));
  ASSERT(3, labelled(3));
  ASSERT(9, params(1, 9));
  [[]] ASSERT(5, local);
  return 0;
}
