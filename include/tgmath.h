/* tgmath.h: the C library's type-generic maths macros. For a compiler
   that says it is gcc 4.2 they are built of __typeof__, conditional
   expressions and __builtin_classify_type, which vexa has.

   glibc refuses _Float64x without _Float128, and for gcc before 4.3 it
   offers _Float64x (long double) but not _Float128; the macros are read
   as if there were neither, so that long double arguments take the *l
   functions, which is what _Float64x would select. */
#include <math.h>
#include <complex.h>

#ifdef __HAVE_FLOAT64X
#undef __HAVE_FLOAT64X
#define __HAVE_FLOAT64X 0
#include_next <tgmath.h>
#undef __HAVE_FLOAT64X
#define __HAVE_FLOAT64X 1
#else
#include_next <tgmath.h>
#endif
