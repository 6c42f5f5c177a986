/* The roads glibc's headers take for a GNU compiler, used: asm names
   (__REDIRECT: _FILE_OFFSET_BITS=64 and the C99 scanf), the comparison and
   classification builtins of <math.h>, assert() as a statement expression
   behind __extension__, __PRETTY_FUNCTION__, byte swaps, FD_* macros,
   packed structs after the headers. */
#define _GNU_SOURCE
// Feature macros are read when the first glibc header is included, so this has to stand above them
// all; defined later it would have no effect on off_t.
#define _FILE_OFFSET_BITS 64
#include <arpa/inet.h>
#include <assert.h>
#include <byteswap.h>
#include <ctype.h>
#include <endian.h>
#include <errno.h>
#include <inttypes.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wchar.h>
#include "test.h"

// Packed, the int follows the char at offset 1 and the size is 1 + 4 = 5, which main checks. If a
// header had defined __attribute__ away, the size would be 8.
struct packed_after_headers {
  char c;
  int i;
} __attribute__((packed));

// Counts the calls of counted(), so a test can tell how often a macro evaluates its arguments. It
// has to be reset before each measurement.
static int side_effects;
static double counted(double x) {
  side_effects++;
  return x;
}

static void math_macros(void) {
  // volatile keeps the two divisions below from being folded, so NaN and infinity come out of real
  // run-time arithmetic.
  volatile double zero = 0.0, one = 1.0;
  double nan_ = zero / zero, inf = one / zero;
  // The casts matter: the macros are type-generic, so float, double and long double arguments each
  // take their own path.
  ASSERT(1, isnan(nan_) && !isnan(one) && isnan((float)nan_));
  ASSERT(1, isinf(inf) && isinf(-inf) && !isinf(one) && isinf((long double)inf));
  ASSERT(1, signbit(-one) && !signbit(one) && signbit(-1.0L) && signbit(-1.0f));
  ASSERT(1, isfinite(one) && !isfinite(inf) && isnormal(one) && !isnormal(zero));
  ASSERT(FP_ZERO, fpclassify(zero));
  ASSERT(FP_INFINITE, fpclassify(inf));
  ASSERT(FP_NAN, fpclassify(nan_));
  ASSERT(1, HUGE_VAL == inf && INFINITY == inf && isnan(NAN));
  // Each row: the macro on (2, 1), (1, 2), (1, 1) and (NaN, 1).
  ASSERT(1, isgreater(2.0, 1.0) && !isgreater(1.0, 2.0) && !isgreater(1.0, 1.0) && !isgreater(nan_, 1.0));
  ASSERT(1, isgreaterequal(2.0, 1.0) && !isgreaterequal(1.0, 2.0) && isgreaterequal(1.0, 1.0) &&
                !isgreaterequal(nan_, 1.0));
  ASSERT(1, !isless(2.0, 1.0) && isless(1.0, 2.0) && !isless(1.0, 1.0) && !isless(nan_, 1.0));
  ASSERT(1, !islessequal(2.0, 1.0) && islessequal(1.0, 2.0) && islessequal(1.0, 1.0) &&
                !islessequal(nan_, 1.0));
  // Differs from != on NaN: NaN != 1.0 is true, but islessgreater is false for unordered operands.
  ASSERT(1, islessgreater(2.0, 1.0) && islessgreater(1.0, 2.0) && !islessgreater(1.0, 1.0) &&
                !islessgreater(nan_, 1.0));
  ASSERT(1, !isunordered(2.0, 1.0) && isunordered(nan_, 1.0) && isunordered(1.0f, nan_));
  ASSERT(1, isless(1, 2.5f) && isgreater(3.0L, 2));
  side_effects = 0;
  // Both halves are true, so && runs both. With each argument evaluated once that makes 2 + 2 = 4
  // calls; a macro that expanded an argument twice would count more.
  ASSERT(1, isless(counted(1.0), counted(2.0)) && islessgreater(counted(1.0), counted(2.0)));
  ASSERT(4, side_effects);
}

static int asserted(int x) {
  assert(x > 0);
  // In C __PRETTY_FUNCTION__ is the bare function name, so renaming this function means changing
  // the string too.
  assert(strcmp(__PRETTY_FUNCTION__, "asserted") == 0);
  return x;
}

static void redirected_and_inline(void) {
  int a = 0, b = 0;
  char w[8];
  // The width 7 leaves room for the terminating null in w[8]. The result 3 is the number of
  // conversions stored.
  ASSERT(3, sscanf("12 34 hi", "%d %d %7s", &a, &b, w));
  ASSERT(46, a + b);
  ASSERT(8, sizeof(off_t));
  FILE *f = tmpfile();
  ASSERT(1, f != NULL);
  fputs("0123456789", f);
  ASSERT(0, fseeko(f, 3, SEEK_SET));
  ASSERT(3, ftello(f));
  struct stat st;
  // fstat sees only what has reached the descriptor, so bytes still in the stdio buffer must be
  // written out before the size can be 10.
  fflush(f);
  ASSERT(0, fstat(fileno(f), &st));
  ASSERT(10, st.st_size);
  ASSERT(10, lseek(fileno(f), 0, SEEK_END));
  fclose(f);
  // Library calls do not reset errno to 0, so it is cleared first. Twenty nines exceed LONG_MAX
  // (about 9.2e18), which makes strtol report ERANGE.
  errno = 0;
  strtol("99999999999999999999", NULL, 10);
  ASSERT(ERANGE, errno);
  ASSERT(7, asserted(7));
}

static void swaps_and_sets(void) {
  ASSERT(0x3412, bswap_16(0x1234));
  ASSERT(0x78563412u, bswap_32(0x12345678u));
  ASSERT(1, bswap_64(0x0102030405060708ull) == 0x0807060504030201ull);
  // The expected values of htonl and htobe64 hold on a little-endian host, where conversion to
  // big-endian reverses the bytes.
  ASSERT(0x04030201u, htonl(0x01020304u));
  ASSERT(1, htobe64(1) == 1ull << 56);
  fd_set set;
  FD_ZERO(&set);
  FD_SET(5, &set);
  ASSERT(1, FD_ISSET(5, &set) && !FD_ISSET(4, &set));
  sigset_t ss;
  sigemptyset(&ss);
  sigaddset(&ss, SIGINT);
  ASSERT(1, sigismember(&ss, SIGINT));
  ASSERT(1, isalpha('a') && !isdigit('a') && tolower('Q') == 'q');
  wchar_t ws[] = L"ab";
  ASSERT(2, wcslen(ws));
  char buf[32];
  snprintf(buf, sizeof buf, "%" PRId64 "|%" PRIx32, (int64_t)-5, (uint32_t)255);
  ASSERT(0, strcmp(buf, "-5|ff"));
}

int main(void) {
  ASSERT(5, sizeof(struct packed_after_headers));
  // __extension__ is accepted both before a declaration and before an operand; the shift still
  // applies to 1LL, giving 2^40, which needs a 64-bit type.
  __extension__ long long ll = __extension__ 1LL << 40;
  ASSERT(1, ll == 1099511627776LL);
  // A statement expression that ends in a statement is void, as in gcc.
  int hit = 0;
  ({
    if (ll)
      hit = 1;
  });
  ASSERT(1, hit);
  math_macros();
  redirected_and_inline();
  swaps_and_sets();
  return 0;
}
