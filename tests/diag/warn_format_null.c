// After a null format every argument is too many: gcc shows the first one
// where it was written, or the call when the argument has no place of its
// own on the call's line (a constant, a variable, NULL).
#include <stddef.h>
void e(int a, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void g(int x, char *s) {
  e(1,
    NULL,
    NULL, 2);
  e(1,
    NULL,
    0, 2);
  e(1,
    NULL,
    x, 2);
  e(1, NULL,
    s);
  e(1, NULL, NULL, 2);
  e(1, NULL, x, 2);
  e(1, NULL, s + 1);
}
