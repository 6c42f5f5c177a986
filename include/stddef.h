/* stddef.h: the common definitions of C11 7.19 for x86-64 (LP64).
   glibc's headers include this file with __need_size_t and friends to get
   one name at a time, so each name has a guard of its own. */

#if !defined __need_size_t && !defined __need_ptrdiff_t && !defined __need_wchar_t && \
    !defined __need_wint_t && !defined __need_NULL && !defined __need_max_align_t
#define __VEXA_STDDEF_ALL
#endif

#if (defined __VEXA_STDDEF_ALL || defined __need_size_t) && !defined __VEXA_SIZE_T
#define __VEXA_SIZE_T
typedef unsigned long size_t;
#endif

#if (defined __VEXA_STDDEF_ALL || defined __need_ptrdiff_t) && !defined __VEXA_PTRDIFF_T
#define __VEXA_PTRDIFF_T
typedef long ptrdiff_t;
#endif

#if (defined __VEXA_STDDEF_ALL || defined __need_wchar_t) && !defined __VEXA_WCHAR_T
#define __VEXA_WCHAR_T
typedef int wchar_t;
#endif

#if defined __need_wint_t && !defined __VEXA_WINT_T
#define __VEXA_WINT_T
typedef unsigned int wint_t;
#endif

#if defined __VEXA_STDDEF_ALL || defined __need_NULL
#undef NULL
#define NULL ((void *)0)
#endif

#if (defined __VEXA_STDDEF_ALL || defined __need_max_align_t) && !defined __VEXA_MAX_ALIGN_T
#define __VEXA_MAX_ALIGN_T
typedef struct {
  long long __max_align_ll;
  long double __max_align_ld;
} max_align_t;
#endif

#if defined __VEXA_STDDEF_ALL && defined __STDC_VERSION__ && __STDC_VERSION__ > 201710L && \
    !defined __VEXA_NULLPTR_T
#define __VEXA_NULLPTR_T
typedef typeof(nullptr) nullptr_t;
#endif

#if defined __VEXA_STDDEF_ALL && !defined offsetof
#define offsetof(type, member) ((size_t)&((type *)0)->member)
#endif

#undef __VEXA_STDDEF_ALL
#undef __need_size_t
#undef __need_ptrdiff_t
#undef __need_wchar_t
#undef __need_wint_t
#undef __need_NULL
#undef __need_max_align_t
