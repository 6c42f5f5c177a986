/* _Alignof (and __alignof__) of an object, as gcc has it: a variable or a
   function gives its declared alignment, a member the one it has in its
   struct; `aligned` on a function aligns its code. */
#include "test.h"
#include <stdint.h>

_Alignas(16) int i16;
int j64 __attribute__((aligned(64)));
char buf[100]; /* placed on 16 bytes, declared with 1 */
long long ll;
struct S { char c; int m __attribute__((aligned(32))); int n; } s;
struct __attribute__((packed)) P { char c; int m; } ps;
struct Q { char c; __attribute__((packed)) int m; short t; } q;

void plain(void) {}
__attribute__((aligned(32))) void code32(void) {}
void code64(void) __attribute__((aligned(64)));
void code64(void) {} /* the attribute of the earlier declaration holds */

int main(void) {
  _Alignas(32) int loc;
  int loc2;
  static int sl __attribute__((aligned(128)));
  struct S *p = &s;

  ASSERT(16, __alignof__(i16));
  ASSERT(64, __alignof__(j64));
  ASSERT(64, _Alignof(j64));
  ASSERT(1, __alignof__(buf));
  ASSERT(8, __alignof__(ll));
  ASSERT(32, __alignof__(loc));
  ASSERT(4, __alignof__(loc2));
  ASSERT(128, __alignof__(sl));
  ASSERT(0, (uintptr_t)&sl % 128);
  ASSERT(0, (uintptr_t)&loc % 32);

  ASSERT(32, __alignof__(s.m));
  ASSERT(32, __alignof__(p->m));
  ASSERT(32, __alignof__((s.m)));
  ASSERT(4, __alignof__(s.n));
  ASSERT(32, __alignof__(s));
  ASSERT(1, __alignof__(ps.m));
  ASSERT(1, __alignof__(q.m));
  ASSERT(2, __alignof__(q.t));
  /* Not an object: the alignment of the type. */
  ASSERT(4, __alignof__(s.m + 0));
  ASSERT(1, __alignof__(buf[3]));

  ASSERT(1, __alignof__(plain));
  ASSERT(32, __alignof__(code32));
  ASSERT(64, __alignof__(code64));
  ASSERT(8, __alignof__(&plain));
  ASSERT(0, (uintptr_t)code32 % 32);
  ASSERT(0, (uintptr_t)code64 % 64);
  return 0;
}
