/* stdbit.h: C23's bit utilities. The type-generic macros are the
   compiler's __builtin_stdc_* functions, which take any unsigned integer
   type; the functions of each type are inline functions over them. */
#ifndef __VEXA_STDBIT_H
#define __VEXA_STDBIT_H

#define __STDC_VERSION_STDBIT_H__ 202311L
#define __STDC_ENDIAN_LITTLE__ __ORDER_LITTLE_ENDIAN__
#define __STDC_ENDIAN_BIG__ __ORDER_BIG_ENDIAN__
/* This takes the compiler's own byte order, so on x86-64 it compares equal to
   __STDC_ENDIAN_LITTLE__. */
#define __STDC_ENDIAN_NATIVE__ __BYTE_ORDER__

/* The answer depends on the width of the argument's type, which is not promoted to int: for the
   value 1, an unsigned char gives 7 and an unsigned int gives 31. A cast at the call can therefore
   change the result. */
#define stdc_leading_zeros(x) __builtin_stdc_leading_zeros(x)
#define stdc_leading_ones(x) __builtin_stdc_leading_ones(x)
#define stdc_trailing_zeros(x) __builtin_stdc_trailing_zeros(x)
#define stdc_trailing_ones(x) __builtin_stdc_trailing_ones(x)
/* The four first_ forms number bits from 1, leaving 0 to mean that no such bit exists. For the
   unsigned char 0x10, first_leading_one counts from the top and gives 4, while first_trailing_one
   counts from the bottom and gives 5. */
#define stdc_first_leading_zero(x) __builtin_stdc_first_leading_zero(x)
#define stdc_first_leading_one(x) __builtin_stdc_first_leading_one(x)
#define stdc_first_trailing_zero(x) __builtin_stdc_first_trailing_zero(x)
#define stdc_first_trailing_one(x) __builtin_stdc_first_trailing_one(x)
/* Zeros are counted over the whole width of the type: 0x0F has 4 as an unsigned char and 28 as an
   unsigned int. */
#define stdc_count_zeros(x) __builtin_stdc_count_zeros(x)
#define stdc_count_ones(x) __builtin_stdc_count_ones(x)
/* Zero has no bit set, so it gives false here, although the common test x & (x - 1) alone would
   let it pass as a power of two. */
#define stdc_has_single_bit(x) __builtin_stdc_has_single_bit(x)
/* This is the number of bits needed to hold the value: 5 gives 3, and 0 gives 0. */
#define stdc_bit_width(x) __builtin_stdc_bit_width(x)
/* Rounds down to a power of two: 5 gives 4, and 0 stays 0. */
#define stdc_bit_floor(x) __builtin_stdc_bit_floor(x)
/* Rounds up to a power of two: 5 gives 8, and 0 gives 1. The power must fit the argument's type,
   so an unsigned char may be at most 128. */
#define stdc_bit_ceil(x) __builtin_stdc_bit_ceil(x)

/* One function of each name per type: _uc, _us, _ui, _ul and _ull. */
#define __STDBIT_FUNCTIONS(name, result)                                                           \
  static inline result stdc_##name##_uc(unsigned char __x) {                                       \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline result stdc_##name##_us(unsigned short __x) {                                      \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline result stdc_##name##_ui(unsigned int __x) {                                        \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline result stdc_##name##_ul(unsigned long __x) {                                       \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline result stdc_##name##_ull(unsigned long long __x) {                                 \
    return __builtin_stdc_##name(__x);                                                             \
  }
/* These results are values of the argument's type, not small counts, so each function returns the
   type it takes. With a fixed unsigned int result, the bit_floor of an unsigned long holding 1 <<
   40 would be cut to 0. */
#define __STDBIT_SAME_TYPE(name)                                                                   \
  static inline unsigned char stdc_##name##_uc(unsigned char __x) {                                \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline unsigned short stdc_##name##_us(unsigned short __x) {                              \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline unsigned int stdc_##name##_ui(unsigned int __x) {                                  \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline unsigned long stdc_##name##_ul(unsigned long __x) {                                \
    return __builtin_stdc_##name(__x);                                                             \
  }                                                                                                \
  static inline unsigned long long stdc_##name##_ull(unsigned long long __x) {                     \
    return __builtin_stdc_##name(__x);                                                             \
  }

/* Each line defines five functions, here stdc_leading_zeros_uc to stdc_leading_zeros_ull, and
   needs no semicolon because the expansion ends with a function body. The typed parameter gives
   the builtin its width. The suffix makes each name a different token from the type-generic macro,
   so the macros above do not interfere with the definitions. */
__STDBIT_FUNCTIONS(leading_zeros, unsigned int)
__STDBIT_FUNCTIONS(leading_ones, unsigned int)
__STDBIT_FUNCTIONS(trailing_zeros, unsigned int)
__STDBIT_FUNCTIONS(trailing_ones, unsigned int)
__STDBIT_FUNCTIONS(first_leading_zero, unsigned int)
__STDBIT_FUNCTIONS(first_leading_one, unsigned int)
__STDBIT_FUNCTIONS(first_trailing_zero, unsigned int)
__STDBIT_FUNCTIONS(first_trailing_one, unsigned int)
__STDBIT_FUNCTIONS(count_zeros, unsigned int)
__STDBIT_FUNCTIONS(count_ones, unsigned int)
__STDBIT_FUNCTIONS(has_single_bit, _Bool)
__STDBIT_FUNCTIONS(bit_width, unsigned int)
__STDBIT_SAME_TYPE(bit_floor)
__STDBIT_SAME_TYPE(bit_ceil)

#undef __STDBIT_FUNCTIONS
#undef __STDBIT_SAME_TYPE
#endif
