/* Built by the host compiler: callees that check how vexa passes a float to
   a variadic and to a prototyped parameter. */
#include <stdarg.h>

double peer_vararg_double(int n, ...) {
  va_list ap;
  va_start(ap, n);
  double d = va_arg(ap, double);
  va_end(ap);
  return d;
}

double peer_float(float f) { return f; }
