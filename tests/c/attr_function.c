// Function attributes as the attribute table marks them. Implemented:
// constructor priorities order the calls, weakref to a function defined
// nowhere is null, gnu_inline keeps GNU inline semantics (an `extern
// inline` body serves only for inlining, so the call reaches the peer's
// definition; a plain `inline` one is an external definition), used keeps
// an uncalled static function, section places code, visibility hides a
// definition, ifunc takes its address from a resolver. The no-ops leave the calls as they were.
#include "test.h"
#include <stdarg.h>
#include <stdlib.h>

static char order[8];
static int n_order;
static int memcmp_order(const char *want) {
  for (int i = 0; want[i]; i++)
    if (order[i] != want[i]) return 1;
  return 0;
}
__attribute__((constructor(300))) static void third(void) {
  order[n_order++] = '3';
}
__attribute__((constructor(101))) static void first(void) {
  order[n_order++] = '1';
}
__attribute__((constructor)) static void last(void) {
  order[n_order++] = 'L';
}
__attribute__((__constructor__(200))) static void second(void) {
  order[n_order++] = '2';
}

static int absent(void) __attribute__((weakref("vexa_defined_nowhere")));
static int present(int) __attribute__((weakref, alias("peer_twice")));

extern inline __attribute__((gnu_inline)) int peer_inline_only(void) {
  return 1;
}
inline __attribute__((gnu_inline)) int vexa_gnu89_inline(void) {
  return 7;
}
int peer_calls_gnu89_inline(void);

__attribute__((used)) static int uncalled(void) {
  return 5;
}
__attribute__((section("vexa_code"))) int in_own_section(void) {
  return 6;
}
extern char __start_vexa_code[], __stop_vexa_code[];
__attribute__((visibility("hidden"))) int hidden_fn(void) {
  return 8;
}

// An ifunc: the dynamic linker calls the resolver for the address.
static int picked_impl(void) {
  return 9;
}
static int (*resolve_picked(void))(void) {
  return picked_impl;
}
int picked(void) __attribute__((ifunc("resolve_picked")));

// No-ops: optimisation and diagnostics only.
__attribute__((noinline, noclone, cold, hot, flatten)) static int plain(int x) {
  return x + 1;
}
__attribute__((always_inline, artificial)) static inline int inlined(int x) {
  return x * 2;
}
__attribute__((pure, leaf, nothrow, warn_unused_result)) static int pure_fn(const int *p) {
  return *p;
}
__attribute__((const)) static int const_fn(int x) {
  return x - 1;
}
__attribute__((malloc, alloc_size(1), returns_nonnull)) static void *get(size_t n) {
  return malloc(n);
}
__attribute__((format(printf, 1, 2), nonnull(1))) static int count_args(const char *f, ...) {
  va_list ap;
  va_start(ap, f);
  int n = 0;
  while (*f++ == '%' && *f++ == 'd')
    n += va_arg(ap, int);
  va_end(ap);
  return n;
}
__attribute__((sentinel)) static int until_null(const char *a, ...) {
  return a != 0;
}
__attribute__((access(read_only, 1), no_instrument_function, optimize("O2"),
               target("sse2"))) static int
read_first(const int *p) {
  return p[0];
}
__attribute__((noreturn, no_stack_protector)) static void stop(void) {
  exit(0);
}
__attribute__((deprecated("old"), unavailable)) int never_used(void);

int main(void) {
  ASSERT(0, memcmp_order("123L"));
  ASSERT(1, absent == 0);
  ASSERT(10, present(5));
  ASSERT(2, peer_inline_only());
  ASSERT(7, peer_calls_gnu89_inline());
  ASSERT(11, in_own_section() + uncalled());
  ASSERT(1,
         (char *)in_own_section >= __start_vexa_code && (char *)in_own_section < __stop_vexa_code);
  ASSERT(8, hidden_fn());
  ASSERT(9, picked());
  int v = 3;
  ASSERT(4, plain(3));
  ASSERT(6, inlined(3));
  ASSERT(3, pure_fn(&v));
  ASSERT(2, const_fn(3));
  char *p = get(4);
  ASSERT(1, p != 0);
  free(p);
  ASSERT(5, count_args("%d%d", 2, 3));
  ASSERT(1, until_null("a", (char *)0));
  ASSERT(3, read_first(&v));
  stop();
}
