/* stdatomic.h: atomics (C11 7.17). Every operation is sequentially
   consistent; the memory_order arguments are accepted and evaluated only for
   their side effects. Exchange and compare-and-swap are the compiler's
   builtins, the other read-modify-write operations are loops over them. */
#ifndef __VEXA_STDATOMIC_H
#define __VEXA_STDATOMIC_H

#include <stddef.h>
#include <stdint.h>

/* The enumerators run from 0 to 5, but no macro below chooses its code by them. */
typedef enum {
  memory_order_relaxed,
  memory_order_consume,
  memory_order_acquire,
  memory_order_release,
  memory_order_acq_rel,
  memory_order_seq_cst,
} memory_order;

/* The value 2 means always lock-free. It agrees with atomic_is_lock_free below, since none of
   these types is wider than 8 bytes on x86-64. */
#define ATOMIC_BOOL_LOCK_FREE 2
#define ATOMIC_CHAR_LOCK_FREE 2
#define ATOMIC_CHAR16_T_LOCK_FREE 2
#define ATOMIC_CHAR32_T_LOCK_FREE 2
#define ATOMIC_WCHAR_T_LOCK_FREE 2
#define ATOMIC_SHORT_LOCK_FREE 2
#define ATOMIC_INT_LOCK_FREE 2
#define ATOMIC_LONG_LOCK_FREE 2
#define ATOMIC_LLONG_LOCK_FREE 2
#define ATOMIC_POINTER_LOCK_FREE 2

/* This expands to the bare value, so it can initialise a static object; atomic_init is an
   assignment and works only inside a function. */
#define ATOMIC_VAR_INIT(value) (value)
#define atomic_init(obj, value) ((void)(*(obj) = (value)))
#define kill_dependency(y) (y)
#define atomic_thread_fence(order) ((void)(order))
#define atomic_signal_fence(order) ((void)(order))
/* The operand of sizeof is not evaluated, so only the type that obj points to matters: an 8-byte
   long gives 1 and a 16-byte struct gives 0. */
#define atomic_is_lock_free(obj) (sizeof(*(obj)) <= 8)

/* The atomicity comes from the type, not from the macro: reading or assigning an _Atomic lvalue is
   itself a sequentially consistent access. Through a pointer to an unqualified type these would be
   ordinary loads and stores. */
#define atomic_load(obj) (*(obj))
#define atomic_load_explicit(obj, order) ((void)(order), *(obj))
#define atomic_store(obj, value) ((void)(*(obj) = (value)))
#define atomic_store_explicit(obj, value, order) ((void)(order), (void)(*(obj) = (value)))

#define atomic_exchange(obj, value) __builtin_atomic_exchange((obj), (value))
#define atomic_exchange_explicit(obj, value, order) \
  ((void)(order), __builtin_atomic_exchange((obj), (value)))

/* The result is nonzero when the swap took place. On failure the value found is written to
   *expected, which is why a retry loop, such as the one in __vexa_atomic_fetch, need not load the
   object again. */
#define atomic_compare_exchange_strong(obj, expected, desired) \
  __builtin_compare_and_swap((obj), (expected), (desired))
/* The weak form is the same operation as the strong one, so choosing it in a loop saves nothing
   here. */
#define atomic_compare_exchange_weak(obj, expected, desired) \
  __builtin_compare_and_swap((obj), (expected), (desired))
#define atomic_compare_exchange_strong_explicit(obj, expected, desired, success, failure) \
  __builtin_compare_and_swap((obj), (expected), (desired))
#define atomic_compare_exchange_weak_explicit(obj, expected, desired, success, failure) \
  __builtin_compare_and_swap((obj), (expected), (desired))

/* An _Atomic object's compound assignment is already a compare-and-swap
   loop; the fetch forms give the value before the operation. */
#define __vexa_atomic_fetch(obj, op, arg)                      \
  ({                                                           \
    typeof(obj) __vexa_p = (obj);                              \
    typeof(*__vexa_p) __vexa_old = *__vexa_p, __vexa_new;      \
    do                                                         \
      __vexa_new = __vexa_old op(arg);                         \
    while (!__builtin_compare_and_swap(__vexa_p, &__vexa_old, __vexa_new)); \
    __vexa_old;                                                \
  })

/* The operator is passed as a token and pasted between the old value and the operand. With x = 10,
   atomic_fetch_add(&x, 5) returns 10 and leaves 15. If another thread stores 12 before the swap,
   the swap fails, the old value becomes 12, and the next try stores 17 and returns 12. */
#define atomic_fetch_add(obj, arg) __vexa_atomic_fetch(obj, +, arg)
#define atomic_fetch_sub(obj, arg) __vexa_atomic_fetch(obj, -, arg)
#define atomic_fetch_or(obj, arg) __vexa_atomic_fetch(obj, |, arg)
#define atomic_fetch_xor(obj, arg) __vexa_atomic_fetch(obj, ^, arg)
#define atomic_fetch_and(obj, arg) __vexa_atomic_fetch(obj, &, arg)
#define atomic_fetch_add_explicit(obj, arg, order) atomic_fetch_add(obj, arg)
#define atomic_fetch_sub_explicit(obj, arg, order) atomic_fetch_sub(obj, arg)
#define atomic_fetch_or_explicit(obj, arg, order) atomic_fetch_or(obj, arg)
#define atomic_fetch_xor_explicit(obj, arg, order) atomic_fetch_xor(obj, arg)
#define atomic_fetch_and_explicit(obj, arg, order) atomic_fetch_and(obj, arg)

typedef _Atomic _Bool atomic_bool;
typedef _Atomic char atomic_char;
typedef _Atomic signed char atomic_schar;
typedef _Atomic unsigned char atomic_uchar;
typedef _Atomic short atomic_short;
typedef _Atomic unsigned short atomic_ushort;
typedef _Atomic int atomic_int;
typedef _Atomic unsigned int atomic_uint;
typedef _Atomic long atomic_long;
typedef _Atomic unsigned long atomic_ulong;
typedef _Atomic long long atomic_llong;
typedef _Atomic unsigned long long atomic_ullong;
/* The underlying types are written out because char16_t and char32_t come from uchar.h, which is
   not included here. For wchar_t, int matches the typedef in this directory's stddef.h. */
typedef _Atomic unsigned short atomic_char16_t;
typedef _Atomic unsigned int atomic_char32_t;
typedef _Atomic int atomic_wchar_t;
typedef _Atomic int_least8_t atomic_int_least8_t;
typedef _Atomic uint_least8_t atomic_uint_least8_t;
typedef _Atomic int_least16_t atomic_int_least16_t;
typedef _Atomic uint_least16_t atomic_uint_least16_t;
typedef _Atomic int_least32_t atomic_int_least32_t;
typedef _Atomic uint_least32_t atomic_uint_least32_t;
typedef _Atomic int_least64_t atomic_int_least64_t;
typedef _Atomic uint_least64_t atomic_uint_least64_t;
typedef _Atomic int_fast8_t atomic_int_fast8_t;
typedef _Atomic uint_fast8_t atomic_uint_fast8_t;
typedef _Atomic int_fast16_t atomic_int_fast16_t;
typedef _Atomic uint_fast16_t atomic_uint_fast16_t;
typedef _Atomic int_fast32_t atomic_int_fast32_t;
typedef _Atomic uint_fast32_t atomic_uint_fast32_t;
typedef _Atomic int_fast64_t atomic_int_fast64_t;
typedef _Atomic uint_fast64_t atomic_uint_fast64_t;
typedef _Atomic intptr_t atomic_intptr_t;
typedef _Atomic uintptr_t atomic_uintptr_t;
typedef _Atomic size_t atomic_size_t;
typedef _Atomic ptrdiff_t atomic_ptrdiff_t;
typedef _Atomic intmax_t atomic_intmax_t;
typedef _Atomic uintmax_t atomic_uintmax_t;

/* The flag sits in a struct so that it is a type of its own, reached through the macros below and
   not usable as a plain number. */
typedef struct {
  _Atomic _Bool __flag;
} atomic_flag;
#define ATOMIC_FLAG_INIT {0}
/* The exchange returns the old value, so on a clear flag the first caller gets 0 and later callers
   get 1 until atomic_flag_clear. A spin lock therefore loops while the result is 1. */
#define atomic_flag_test_and_set(obj) __builtin_atomic_exchange(&(obj)->__flag, 1)
#define atomic_flag_test_and_set_explicit(obj, order) atomic_flag_test_and_set(obj)
#define atomic_flag_clear(obj) ((void)((obj)->__flag = 0))
#define atomic_flag_clear_explicit(obj, order) atomic_flag_clear(obj)

#endif
