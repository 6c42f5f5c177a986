// scanf's format checks and the format and format_arg attributes on the
// program's own functions.
#include <stdarg.h>
#include <stdio.h>
// Argument 2 is the format, and the values checked against it start at argument 3.
void logm(int level, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
__attribute__((__format__(__scanf__, 1, 2))) int myscan(const char *fmt, ...);
// The 0 says the values sit in a va_list, so only the format itself can be checked.
void vlog(const char *fmt, va_list ap) __attribute__((format(gnu_printf, 1, 0)));
// The result counts as a format like argument 1, so printf(tr("%d\n"), l) is still checked against
// the literal.
const char *tr(const char *s) __attribute__((format_arg(1)));
void f(int i, long l, int *ip, long *lp, char *s, unsigned *up, float *fp, double *dp,
       const int *cip, void *vp, char **sv, va_list ap) {
  scanf("%d %ld %u %x %f %lf %s %c %[a-z] %*d %hhd %hhu %p %ms %n", ip, lp, up, up, fp, dp, s, s,
        s, s, s, &vp, sv, ip);
  scanf("%d", i);
  scanf("%d %ld", lp, ip);
  scanf("%f %lf", dp, fp);
  scanf("%s %p %ms", ip, vp, s);
  scanf("%d", cip);
  scanf("%*d", ip);
  scanf("%[abc", s);
  scanf("%0d %-d", ip, ip);
  sscanf(s, "%d", l);
  logm(1, "%d\n", l);
  logm(2, "%s\n");
  myscan("%d", l);
  vlog("%d %q\n", ap);
  printf(tr("%d\n"), l);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
  // Same mismatch as in the earlier calls, but -Wformat is ignored between push and pop.
  printf("%d\n", l);
#pragma GCC diagnostic pop
}
