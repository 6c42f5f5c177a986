/* sys/cdefs.h: the C library's definitions, minus one. For a compiler that
   does not call itself GCC the library defines __attribute__ away, which
   would silently drop `packed` and `aligned` from every later struct; vexa
   understands the attribute syntax, so the keyword is given back. */
#include_next <sys/cdefs.h>
#undef __attribute__
