/* Built by gcc and linked into va_abi.c: the gcc side of the va_list
   handoffs (va_abi.h has the shared reader). */
#include "va_abi.h"

int peer_describe(char *out, int size, const char *fmt, va_list ap) {
  return describe(out, size, fmt, ap);
}

/* A va_list made by gcc, read by gcc and by vexa. */
int peer_collect(char *out, char *vexa_out, const char *fmt, ...) {
  va_list ap, cp;
  va_start(ap, fmt);
  va_copy(cp, ap);
  int n = describe(out, 512, fmt, ap);
  vexa_describe(vexa_out, 512, fmt, cp);
  va_end(cp);
  va_end(ap);
  return n;
}

/* gcc passes the arguments, vexa's va_start takes them. */
int peer_calls_vexa(char *out, char *peer_out) {
  return vexa_collect(out, peer_out, SAMPLE_FMT, SAMPLE_ARGS);
}
