/* __builtin_object_size, classify_type, fpclassify and isnormal, prefetch,
   speculation_safe_value, alloca_with_align, the typed overflow builtins and
   the cpu feature tests, with the answers gcc -O0 gives. */
#include "test.h"
#include <float.h>
#include <limits.h>
#include <stddef.h>

int cpu_supports_peer(int which); /* gcc's answers, from the peer */

struct rec { int a; long b; };
union un { int a; };
enum en { E0 };

/* Blocks of n bytes at 64- and 8-byte boundaries, written to their ends. */
static int aligned_blocks(int n) {
  /* The alignment argument counts bits, so 512 asks for 64 bytes and 64 asks for 8. n must be at
     least 1, because the return line reads p[n - 1]. */
  char *p = __builtin_alloca_with_align(n, 512);
  char *q = __builtin_alloca_with_align(n + 3, 64);
  for (int i = 0; i < n; i++) p[i] = 1;
  for (int i = 0; i < n + 3; i++) q[i] = 2;
  /* Both remainders are 0 when the boundaries hold, which leaves 1 + 2 = 3. If q overlapped the
     end of p, the later writes of 2 would change the sum. */
  return (int)((unsigned long)p % 64 + (unsigned long)q % 8) + p[n - 1] + q[n + 2];
}

/* The answers are 10 for NaN, 11 for infinity, 12 for normal, 13 for subnormal and 14 for zero.
   The parameter converts its argument to double, so float and long double are tested by calling
   the builtin directly. */
static int classes(double x) { return __builtin_fpclassify(10, 11, 12, 13, 14, x); }

int main(void) {
  char buf[10];
  char *p = buf;
  struct rec r;
  ASSERT(10, __builtin_object_size(buf, 0));
  /* The int, 4 bytes of padding and the long make 16. */
  ASSERT(16, __builtin_object_size(&r, 1));
  /* p is a pointer variable whose target is not traced at -O0, so the size is unknown: modes 0 and
     1 then answer the largest size_t, modes 2 and 3 answer 0. */
  ASSERT((size_t)-1, __builtin_object_size(p, 0));
  ASSERT((size_t)-1, __builtin_object_size(p, 1));
  ASSERT(0, __builtin_object_size(p, 2));
  ASSERT(0, __builtin_object_size(p++, 3));
  ASSERT(0, __builtin_dynamic_object_size(p, 2));
  ASSERT(10, __builtin_dynamic_object_size(buf, 0));
  ASSERT(0, p - buf); /* not evaluated */

  int i = 0;
  _Bool b = 0;
  char c = 0;
  enum en e = E0;
  double d = 0;
  union un u;
  ASSERT(1, __builtin_classify_type(i));
  ASSERT(1, __builtin_classify_type(b));
  ASSERT(1, __builtin_classify_type(c));
  ASSERT(1, __builtin_classify_type(e));
  ASSERT(5, __builtin_classify_type(p));
  ASSERT(5, __builtin_classify_type(buf));
  ASSERT(5, __builtin_classify_type(main));
  ASSERT(8, __builtin_classify_type(d));
  ASSERT(8, __builtin_classify_type(1.0f));
  ASSERT(12, __builtin_classify_type(r));
  ASSERT(13, __builtin_classify_type(u));
  /* The operand supplies only its type, so i must still be 0 afterwards. */
  ASSERT(1, __builtin_classify_type(i++));
  ASSERT(0, i);

  double zero = 0.0;
  ASSERT(14, classes(zero));
  ASSERT(14, classes(-zero));
  ASSERT(13, classes(1e-310));
  ASSERT(12, classes(DBL_MIN));
  ASSERT(13, classes(DBL_MIN / 2));
  ASSERT(12, classes(-3.5));
  ASSERT(11, classes(1.0 / zero));
  ASSERT(11, classes(-1.0 / zero));
  ASSERT(10, classes(zero / zero));
  /* The class is judged in the argument's own type: 1e-40 is subnormal as a float but normal as a
     double. */
  ASSERT(13, __builtin_fpclassify(10, 11, 12, 13, 14, 1e-40f));
  ASSERT(12, __builtin_fpclassify(10, 11, 12, 13, 14, 1e-40));
  ASSERT(13, __builtin_fpclassify(10, 11, 12, 13, 14, 1e-4940L));
  ASSERT(12, __builtin_fpclassify(10, 11, 12, 13, 14, LDBL_MAX));
  ASSERT(1, __builtin_isnormal(FLT_MIN));
  ASSERT(0, __builtin_isnormal(FLT_MIN / 2));
  ASSERT(0, __builtin_isnormal(zero));
  ASSERT(0, __builtin_isnormal(1.0 / zero));
  ASSERT(0, __builtin_isnormal(zero / zero));
  ASSERT(1, __builtin_isnormal(-2.0L));

  int n = 0;
  __builtin_prefetch(buf);
  /* The prefetch is only a hint, yet the side effects in its address must still happen, once per
     call. */
  __builtin_prefetch(buf + n++, 1);
  __builtin_prefetch(buf + n++, 0, 3);
  ASSERT(2, n);
  ASSERT(7, __builtin_speculation_safe_value(n + 5));

  int ri;
  long rl;
  long long rll;
  unsigned ru;
  unsigned long rul;
  ASSERT(1, __builtin_sadd_overflow(INT_MAX, 1, &ri));
  ASSERT(INT_MIN, ri);
  ASSERT(0, __builtin_sadd_overflow(3L << 33, 5, &ri)); /* converted to int first */
  ASSERT(5, ri);
  ASSERT(1, __builtin_ssubl_overflow(LONG_MIN, 1, &rl));
  ASSERT(LONG_MAX, rl);
  /* 2^40 * 2^20 = 2^60 still fits in 63 value bits. */
  ASSERT(0, __builtin_smulll_overflow(1LL << 40, 1 << 20, &rll));
  ASSERT(1LL << 60, rll);
  /* The true product is 2^31, one more than INT_MAX. */
  ASSERT(1, __builtin_smul_overflow(-1, INT_MIN, &ri));
  ASSERT(1, __builtin_uadd_overflow(UINT_MAX, 2, &ru));
  ASSERT(1, ru);
  ASSERT(1, __builtin_usub_overflow(1, 2, &ru));
  ASSERT(UINT_MAX, ru);
  ASSERT(1, __builtin_umull_overflow(1UL << 63, 2, &rul));
  ASSERT(0, rul);
  ASSERT(0, __builtin_uaddll_overflow(1, 2, (unsigned long long *)&rul));
  ASSERT(3, rul);

  for (int k = 1; k < 40; k += 7)
    ASSERT(3, aligned_blocks(k));

  __builtin_cpu_init();
  /* The numbers passed to the peer must follow the cases of its switch. Comparing with 0 on both
     sides reduces the answers to yes or no. */
  ASSERT(cpu_supports_peer(0), __builtin_cpu_supports("sse2") != 0);
  ASSERT(cpu_supports_peer(1), __builtin_cpu_supports("avx2") != 0);
  ASSERT(cpu_supports_peer(2), __builtin_cpu_supports("popcnt") != 0);
  ASSERT(cpu_supports_peer(3), __builtin_cpu_supports("avx512vbmi2") != 0);
  ASSERT(1, __builtin_cpu_supports("cmov") == 0 || __builtin_cpu_supports("cmov") == 1);
  return 0;
}
