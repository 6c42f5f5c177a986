/* Shared by the C test programs: ASSERT(expected, expression) prints both
   sides and exits with status 1 on a mismatch. Compiled by vexa and by gcc. */
#ifndef VEXA_TEST_H
#define VEXA_TEST_H
int printf(const char *fmt, ...);
void exit(int status);

static void vexa_assert(long long expected, long long actual, const char *code, int line) {
  if (expected == actual)
    return;
  printf("line %d: %s => expected %lld, got %lld\n", line, code, expected, actual);
  exit(1);
}
#define ASSERT(x, y) vexa_assert((long long)(x), (long long)(y), #y, __LINE__)
#endif
