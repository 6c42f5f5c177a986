/* Single-threaded stand-ins for the GNU __sync builtins, forced into the
   tree-sitter build for vexa, which does not provide them yet. */
#include <stddef.h>
static inline size_t vexa_fetch_and_add_size(volatile size_t *p, size_t v) {
  size_t old = *p;
  *p += v;
  return old;
}
#define __sync_fetch_and_add(p, v) vexa_fetch_and_add_size((volatile size_t *)(p), (v))
#define __sync_add_and_fetch(p, v) (*(p) += (v))
#define __sync_sub_and_fetch(p, v) (*(p) -= (v))
