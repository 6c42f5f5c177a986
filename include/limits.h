/* limits.h: sizes of the integer types (C11 5.2.4.2.1). The C library's
   limits.h supplies these and its POSIX limits; whatever it leaves out is
   defined here for x86-64 (LP64; char is signed unless -funsigned-char). */
/* glibc's limits.h, seeing __GNUC__, includes the compiler's limits.h
   again unless this macro says it has been read. */
#define _GCC_LIMITS_H_
#include_next <limits.h>

#ifndef __VEXA_LIMITS_H
#define __VEXA_LIMITS_H

#ifndef CHAR_BIT
#define CHAR_BIT 8
#endif
#ifndef SCHAR_MAX
#define SCHAR_MIN (-128)
#define SCHAR_MAX 127
#define UCHAR_MAX 255
#endif
#ifndef CHAR_MAX
#ifdef __CHAR_UNSIGNED__
#define CHAR_MIN 0
#define CHAR_MAX UCHAR_MAX
#else
#define CHAR_MIN SCHAR_MIN
#define CHAR_MAX SCHAR_MAX
#endif
#endif
#ifndef MB_LEN_MAX
#define MB_LEN_MAX 16
#endif
#ifndef SHRT_MAX
#define SHRT_MIN (-32768)
#define SHRT_MAX 32767
#define USHRT_MAX 65535
#endif
#ifndef INT_MAX
#define INT_MIN (-INT_MAX - 1)
#define INT_MAX 2147483647
#define UINT_MAX 4294967295U
#endif
#ifndef LONG_MAX
#define LONG_MIN (-LONG_MAX - 1L)
#define LONG_MAX 9223372036854775807L
#define ULONG_MAX 18446744073709551615UL
#endif
#ifndef LLONG_MAX
#define LLONG_MIN (-LLONG_MAX - 1LL)
#define LLONG_MAX 9223372036854775807LL
#define ULLONG_MAX 18446744073709551615ULL
#endif

/* C23: the widest _BitInt(N). */
#if defined(__STDC_VERSION__) && __STDC_VERSION__ > 201710L && !defined(BITINT_MAXWIDTH)
#define BITINT_MAXWIDTH __BITINT_MAXWIDTH__
#endif
#endif
