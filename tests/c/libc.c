/* Calls into the C library: formatted output of every type, number
   parsing, qsort/bsearch with callbacks, setjmp/longjmp, the allocator,
   memory and string functions, ctype, math, time and errno. */
#include "test.h"
#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <setjmp.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Checks library calls against constants known in advance, in eight groups that main runs one
   after another. Formatted text goes through this shared buffer, which each FMT overwrites, so a
   result must be compared before the next one is made. Non-local jumps share a saved environment
   and a depth counter between two functions. Checks of errno depend on it being cleared first,
   since library calls that succeed do not reset it. OK is printed once all the groups have
   returned. */
static char buf[256];

/* The do/while wrapper makes the macro a single statement, and __LINE__ reports the line of the
   use. Output is cut to 255 characters plus the terminator, so a longer expected string could
   never match. */
#define FMT(expect, ...)                                  \
  do {                                                    \
    snprintf(buf, sizeof buf, __VA_ARGS__);               \
    if (strcmp(buf, expect)) {                            \
      printf("line %d: got \"%s\" want \"%s\"\n", __LINE__, buf, expect); \
      exit(1);                                            \
    }                                                     \
  } while (0)

static void formatting(void) {
  FMT("42 -7 +3", "%d %i %+d", 42, -7, 3);
  FMT("  5|5   |00005", "%3d|%-4d|%05d", 5, 5, 5);
  /* The int -1 is read back as 32 one bits, which is eight f digits in hex and a 3 followed by ten
     7s in octal. */
  FMT("4294967295 ffffffff FFFFFFFF 37777777777", "%u %x %X %o", 4294967295u, -1, -1, -1);
  FMT("-9223372036854775808 18446744073709551615", "%ld %lu", LONG_MIN, ULONG_MAX);
  /* Arguments narrower than int are promoted in a variadic call, and the h and hh modifiers
     convert them back before printing. */
  FMT("-1 65535 255 -128", "%hd %hu %hhu %hhd", (short)-1, (unsigned short)65535, 255, -128);
  FMT("123456789012 1099511627776", "%lld %llu", 123456789012LL, 1ULL << 40);
  FMT("3.141593 3.14 3.1416e+00 3.1416", "%f %.2f %.4e %g", 3.14159265, 3.14159265, 3.14159265,
      3.1416);
  FMT("-0.500000 1e+100 inf -inf nan", "%f %g %f %f %f", -0.5, 1e100, INFINITY, -INFINITY, nan(""));
  FMT("2.500000 0.1", "%Lf %Lg", 2.5L, 0.1L);
  FMT("1.5 2.25", "%g %g", 1.5f, 2.25f);
  FMT("0x1p+0", "%a", 1.0);
  FMT("c|str|%|  abc|ab", "%c|%s|%%|%5s|%.2s", 'c', "str", "abc", "abcdef");
  FMT("0x10 (nil)", "%p %p", (void *)16, (void *)0);
  FMT("привет, мир", "%s, %s", "привет", "мир");
  FMT("   12.50|12.5000", "%8.2f|%-7.4f", 12.5, 12.5);
  /* Each * takes its width from an int argument placed before the value, so the list reads width
     5, value 7, twice. */
  FMT("*7    *|    7", "*%-*d*|%*d", 5, 7, 5, 7);
  FMT("18446744073709551615 9223372036854775807", "%zu %jd", SIZE_MAX, INTMAX_MAX);
  int n = 0;
  snprintf(buf, sizeof buf, "abc%n", &n);
  ASSERT(3, n);
  /* With size 0 nothing is written and the buffer may be null; the result is the length the full
     text would need. */
  ASSERT(11, snprintf(0, 0, "%s", "hello world"));
  /* Size 4 leaves room for three characters and the terminator, yet the result is still the
     untruncated length, 11. */
  ASSERT(11, snprintf(buf, 4, "%s", "hello world"));
  ASSERT(0, strcmp(buf, "hel"));
  int a = 0, b = 0;
  char word[16];
  double d = 0;
  /* The width 15 keeps one byte of word[16] for the terminator. */
  ASSERT(4, sscanf("12 34 word 2.5", "%d %d %15s %lf", &a, &b, word, &d));
  ASSERT(46, a + b);
  ASSERT(0, strcmp(word, "word"));
  ASSERT(25, (int)(d * 10));
}

static void parsing(void) {
  char *end;
  ASSERT(123, strtol("123abc", &end, 10));
  ASSERT('a', *end);
  /* Base 0 picks the base from the prefix: 0x means hex here, and the leading 0 of "010" below
     means octal. */
  ASSERT(-255, strtol("-0xff", 0, 0));
  ASSERT(8, strtol("010", 0, 0));
  ASSERT(5, strtol("101", 0, 2));
  ASSERT(35, strtol("z", 0, 36));
  /* A value out of range is clamped to LONG_MAX and reported through errno. */
  ASSERT(LONG_MAX, strtol("99999999999999999999", 0, 10));
  ASSERT(ERANGE, errno);
  /* Without this reset the ERANGE from above would still be there when errno is checked after
     strtoul, whose input is the largest value that fits. */
  errno = 0;
  ASSERT(-1, (long)strtoul("18446744073709551615", 0, 10));
  ASSERT(0, errno);
  ASSERT(42, atoi("  42"));
  ASSERT(-7, atol("-7"));
  double v = strtod("2.5e3xyz", &end);
  ASSERT(2500, (int)v);
  ASSERT('x', *end);
  ASSERT(1, strtod("0x1.8p1", 0) == 3.0);
  ASSERT(1, isinf(strtod("inf", 0)));
  ASSERT(1, isnan(strtod("nan", 0)));
  ASSERT(1, strtof("0.25", 0) == 0.25f);
  ASSERT(1, strtold("1.5", 0) == 1.5L);
  ASSERT(3, (int)atof("3.99"));
}

/* Subtracting the two comparisons gives -1, 0 or 1, and unlike x - y it cannot overflow for
   distant values. */
static int cmp_int(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  return (x > y) - (x < y);
}

struct person { const char *name; int age; };

/* Orders by age, then by name. The tie-break matters because qsort need not keep equal elements in
   their original order: amy and eve are both 30, and the name puts amy first. */
static int cmp_person(const void *a, const void *b) {
  const struct person *p = a, *q = b;
  if (p->age != q->age)
    return p->age - q->age;
  return strcmp(p->name, q->name);
}

/* The elements are themselves pointers, so the comparator receives pointers to them and must
   dereference once before strcmp. */
static int cmp_str(const void *a, const void *b) {
  return strcmp(*(const char *const *)a, *(const char *const *)b);
}

static void sorting(void) {
  int v[] = {5, -3, 9, 0, 12, -3, 7, 1};
  int n = sizeof v / sizeof v[0];
  qsort(v, n, sizeof v[0], cmp_int);
  int want[] = {-3, -3, 0, 1, 5, 7, 9, 12};
  for (int i = 0; i < n; i++)
    ASSERT(want[i], v[i]);
  int key = 7;
  /* bsearch needs the array already sorted by the same comparator. The key 7 occurs once, so its
     index 5 is certain; for the repeated -3 either match could be returned. */
  int *found = bsearch(&key, v, n, sizeof v[0], cmp_int);
  ASSERT(5, found - v);
  key = 8;
  ASSERT(1, bsearch(&key, v, n, sizeof v[0], cmp_int) == 0);
  struct person ps[] = {{"eve", 30}, {"bob", 25}, {"amy", 30}, {"dan", 20}};
  qsort(ps, 4, sizeof ps[0], cmp_person);
  ASSERT(0, strcmp(ps[0].name, "dan"));
  ASSERT(0, strcmp(ps[2].name, "amy"));
  ASSERT(0, strcmp(ps[3].name, "eve"));
  const char *words[] = {"pear", "apple", "fig", "banana"};
  qsort(words, 4, sizeof words[0], cmp_str);
  ASSERT(0, strcmp(words[0], "apple"));
  ASSERT(0, strcmp(words[3], "pear"));
  /* A larger shuffled array exercises many comparator calls. */
  int big[1000];
  /* 7919 shares no factor with 1000, so the products modulo 1000 hit each of 0 to 999 once, and
     after sorting element i must equal i. */
  for (int i = 0; i < 1000; i++)
    big[i] = (i * 7919) % 1000;
  qsort(big, 1000, sizeof(int), cmp_int);
  for (int i = 0; i < 1000; i++)
    ASSERT(i, big[i]);
}

/* Filled by setjmp in jumps and used by dive; it is valid just while that call of jumps is still
   active. */
static jmp_buf env;
static int depth;

/* Recurses from 0 to 5 and then jumps out with the value 50, dropping all six frames at once, so
   no call returns normally. */
static void dive(int n) {
  depth = n;
  if (n == 5)
    longjmp(env, n * 10);
  dive(n + 1);
}

/* setjmp only in the contexts C allows: a whole controlling expression,
   or compared with a constant. */
static void jumps(void) {
  /* These locals change between setjmp and longjmp, and without volatile their values after the
     jump would be indeterminate. */
  volatile int passes = 0, got = -1;
  /* Reached twice: the direct call yields 0 and starts the dive, then the jump arrives here with
     50, so passes ends at 2. */
  switch (setjmp(env)) {
  case 0:
    passes++;
    dive(0);
    ASSERT(0, 1); /* not reached */
    break;
  case 50:
    passes++;
    got = 50;
    break;
  default:
    ASSERT(0, 2);
  }
  ASSERT(50, got);
  ASSERT(5, depth);
  ASSERT(2, passes);
  jmp_buf second;
  if (setjmp(second) == 0)
    longjmp(second, 0); /* a zero value arrives as 1 */
  else
    passes++;
  ASSERT(3, passes);
  /* The second return yields 7, so the body is skipped and 10 is added just once: 3 + 10 = 13. */
  if (!setjmp(second)) {
    passes += 10;
    longjmp(second, 7);
  }
  ASSERT(13, passes);
}

static void memory(void) {
  int *p = malloc(10 * sizeof(int));
  ASSERT(1, p != 0);
  for (int i = 0; i < 10; i++)
    p[i] = i;
  /* The block may move, so the old pointer is replaced; the first ten values are carried over and
     the rest are uninitialized. */
  p = realloc(p, 1000 * sizeof(int));
  ASSERT(9, p[9]);
  p[999] = 999;
  ASSERT(999, p[999]);
  free(p);
  int *z = calloc(100, sizeof(int));
  int s = 0;
  for (int i = 0; i < 100; i++)
    s |= z[i];
  ASSERT(0, s);
  free(z);
  free(0);
  char m[16] = "abcdefghij";
  /* Source and destination overlap, which memmove allows and memcpy does not. This copy moves
     bytes up and the next moves them down, so both directions are covered. */
  memmove(m + 2, m, 5);
  ASSERT(0, memcmp(m, "ababcdehij", 10));
  memmove(m, m + 3, 4);
  ASSERT(0, memcmp(m, "bcdecdeh", 8));
  /* Eleven bytes take in the terminator, which the strcmp below relies on. */
  memcpy(m, "0123456789", 11);
  ASSERT(0, strcmp(m, "0123456789"));
  memset(m, '-', 3);
  ASSERT(0, strcmp(m, "---3456789"));
  ASSERT(1, memcmp("abc", "abd", 3) < 0);
  ASSERT(1, memchr(m, '5', 10) == m + 5);
  char *cat = malloc(32);
  strcpy(cat, "one");
  strncat(cat, "twothree", 3);
  ASSERT(0, strcmp(cat, "onetwo"));
  free(cat);
}

static void classes(void) {
  /* The ctype functions may return any nonzero value for true, so !! reduces it to 1 before
     comparing. */
  ASSERT(1, !!isalpha('q'));
  ASSERT(0, !!isalpha('1'));
  ASSERT(1, !!isdigit('7'));
  ASSERT(1, !!isxdigit('F'));
  ASSERT(1, !!isspace('\t'));
  ASSERT(0, !!isspace('x'));
  ASSERT(1, !!isupper('Q'));
  ASSERT(1, !!islower('q'));
  ASSERT(1, !!ispunct('!'));
  ASSERT(1, !!isalnum('z'));
  ASSERT(0, !!isprint('\n'));
  ASSERT('A', toupper('a'));
  ASSERT('z', tolower('Z'));
  ASSERT('5', toupper('5'));
  char s[] = "Hello, World 42";
  int letters = 0, digits = 0;
  for (char *p = s; *p; p++) {
    /* The cast keeps a negative char from reaching isalpha, where values outside unsigned char
       other than EOF are undefined. */
    letters += isalpha((unsigned char)*p) != 0;
    digits += isdigit((unsigned char)*p) != 0;
    *p = tolower((unsigned char)*p);
  }
  ASSERT(10, letters);
  ASSERT(2, digits);
  ASSERT(0, strcmp(s, "hello, world 42"));
}

static void maths(void) {
  /* Results that are exactly representable are compared with ==, while those that go through
     rounded values such as M_PI get a tolerance of 1e-12. */
  ASSERT(1, sqrt(16.0) == 4.0);
  ASSERT(1, pow(2.0, 10.0) == 1024.0);
  ASSERT(1, floor(-2.5) == -3.0);
  ASSERT(1, ceil(2.1) == 3.0);
  ASSERT(1, fabs(-3.25) == 3.25);
  ASSERT(1, fmod(10.0, 3.0) == 1.0);
  /* round takes halves away from zero; rounding to even would give 2. */
  ASSERT(3, (int)round(2.5));
  ASSERT(1, fabs(sin(M_PI / 2) - 1.0) < 1e-12);
  ASSERT(1, fabs(cos(0.0) - 1.0) < 1e-12);
  ASSERT(1, fabs(atan2(1.0, 1.0) * 4 - M_PI) < 1e-12);
  ASSERT(1, fabs(exp(log(7.5)) - 7.5) < 1e-12);
  ASSERT(1, fabs(log10(1000.0) - 3.0) < 1e-12);
  ASSERT(1, sqrtf(2.25f) == 1.5f);
  ASSERT(1, fabsf(-1.5f) == 1.5f);
  ASSERT(1, hypot(3.0, 4.0) == 5.0);
  ASSERT(1, sqrtl(6.25L) == 2.5L);
  ASSERT(1, isnan(sqrt(-1.0)));
  ASSERT(0, isnan(1.0));
  ASSERT(1, isinf(1.0 / 0.0) != 0);
  /* -0.0 compares equal to 0.0, so the sign has to be read with signbit. */
  ASSERT(1, signbit(-0.0) != 0);
  ASSERT(7, (int)ldexp(0.875, 3));
  int e;
  /* frexp returns a fraction in [0.5, 1) and a power of two: 8 = 0.5 * 2^4. */
  ASSERT(1, frexp(8.0, &e) == 0.5);
  ASSERT(4, e);
  double ip;
  ASSERT(1, modf(3.75, &ip) == 0.75);
  ASSERT(3, (int)ip);
  ASSERT(5, abs(-5));
  ASSERT(5, labs(-5L));
  div_t q = div(17, 5);
  ASSERT(3, q.quot);
  ASSERT(2, q.rem);
}

static void clock_and_errors(void) {
  time_t now = time(0);
  ASSERT(1, now > 1500000000);
  /* 1970 was not a leap year, so 365 days after the epoch is midnight on 1 January 1971. */
  time_t fixed = 86400 * 365;
  struct tm *tm = gmtime(&fixed);
  /* tm_year counts from 1900 and tm_mon from 0, while tm_mday starts at 1. */
  ASSERT(71, tm->tm_year);
  ASSERT(0, tm->tm_mon);
  ASSERT(1, tm->tm_mday);
  char when[64];
  strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", tm);
  ASSERT(0, strcmp(when, "1971-01-01 00:00:00"));
  struct tm parts = {0};
  parts.tm_year = 100;
  parts.tm_mday = 1;
  ASSERT(0, timegm(&parts) - 946684800);
  ASSERT(1, clock() >= 0);
  errno = 0;
  FILE *f = fopen("/nonexistent-dir/file", "r");
  ASSERT(1, f == 0);
  ASSERT(ENOENT, errno);
  ASSERT(0, strcmp(strerror(ENOENT), "No such file or directory"));
  errno = 0;
  ASSERT(1, isnan(log(-1.0)) || errno == EDOM);
  FILE *t = tmpfile();
  ASSERT(1, t != 0);
  fprintf(t, "%d %s\n", 99, "bottles");
  /* A stream opened for update needs a repositioning call between writing and reading, and the
     read must start at the beginning. */
  rewind(t);
  int num;
  char what[16];
  ASSERT(2, fscanf(t, "%d %15s", &num, what));
  ASSERT(99, num);
  ASSERT(0, strcmp(what, "bottles"));
  fclose(t);
  ASSERT(1, getenv("VEXA_TEST_UNSET_VARIABLE_X") == 0);
}

int main(void) {
  formatting();
  parsing();
  sorting();
  jumps();
  memory();
  classes();
  maths();
  clock_and_errors();
  puts("OK");
  return 0;
}
