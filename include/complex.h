/* complex.h: the C library's header, and the CMPLX macros (C11 7.3.9.3)
   that it defines only for gcc 4.7 and later: they need
   __builtin_complex, which vexa has. */
#include_next <complex.h>

#if !defined CMPLX && (defined __STDC_VERSION__ && __STDC_VERSION__ >= 201112L)
#define CMPLX(x, y) __builtin_complex((double)(x), (double)(y))
#define CMPLXF(x, y) __builtin_complex((float)(x), (float)(y))
#define CMPLXL(x, y) __builtin_complex((long double)(x), (long double)(y))
#endif
