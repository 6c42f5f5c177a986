/* The program side, built by gcc, of the shared library test. */
#include <stdio.h>
#include <string.h>

/* Calls each library function and prints what comes back, with a callback, a struct returned by
   value and thread-local data seen from both sides. These declarations must match the library's
   definitions. */
struct range { long lo, hi; };
extern int lib_calls;
extern _Thread_local int lib_tls;
extern int *lib_table_end;
const char *lib_name(int i);
int lib_apply(int (*fn)(int), int n);
struct range lib_range(const long *v, int n);
int *lib_tls_address(void);
int lib_format(char *buf, int size, double x);

static int twice(int x) { return 2 * x; }

int main(void) {
  char buf[64];
  long v[] = {4, -9, 17, 3};
  struct range r = lib_range(v, 4);
  printf("%s %s %s\n", lib_name(1), lib_name(3), lib_name(9));
  printf("apply %d\n", lib_apply(twice, 6));
  printf("range %ld %ld\n", r.lo, r.hi);
  printf("end %d\n", *lib_table_end);
  printf("tls %d %d\n", lib_tls, lib_tls_address() == &lib_tls);
  lib_tls = 8;
  printf("tls %d\n", *lib_tls_address());
  printf("format %d %s\n", lib_format(buf, sizeof buf, 3.14159), buf);
  /* Prints 5: one lib_range, three lib_name and one lib_apply; the other two functions leave the
     counter alone. */
  printf("calls %d\n", lib_calls);
  return 0;
}
