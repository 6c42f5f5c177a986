/* Vectors across the calling convention, both ways between vexa and gcc:
   16-byte vectors in one whole vector register, 8-byte ones in the low
   half of one, 4-byte ones in a general register, 32-byte ones in memory,
   structs and unions holding vectors, registers running out, va_arg. */
#include "test.h"
#include "vector_abi.h"
long peer_calls_vexa_wide(void);
#define P vexa_
#include "vector_abi_body.h"

/* Every call is made to the callee built by each compiler; the expected
   values pin down that both are right, not merely equal. */
#define BOTH(expected, fn, args, tail)             \
  do {                                             \
    ASSERT(expected, (long)(peer_##fn args tail)); \
    ASSERT(expected, (long)(vexa_##fn args tail)); \
  } while (0)

int main(void) {
  v4si a = {1, 2, 3, 4}, b = {10, 20, 30, 40};
  BOTH(44, add4, (a, b), [3]);
  BOTH(11, add4, (a, b), [0]);
  BOTH(15, scale, ((v4sf){1, 2, 3, 5}, 3.0f), [3]);
  BOTH(7, swap, ((v2df){7.0, 8.0}), [1]);
  BOTH(8, swap, ((v2df){7.0, 8.0}), [0]);
  BOTH(-24, mul2, ((v2si){3, -4}, (v2si){5, 6}), [1]);
  BOTH(0, incq, ((v4qu){1, 2, 3, 255}), [3]);
  BOTH(4, incq, ((v4qu){1, 2, 3, 255}), [2]);
  v4df x = {1, 2, 3, 4}, y = {10, 20, 30, 40};
  BOTH(124, addd, (x, 3, y), [3]);
  BOTH(31, addd, (x, 3, y), [0]);
  BOTH(-5, negl, ((v4di){1, 2, 3, 5}), [3]);

  /* Nine vectors and two doubles' worth of vector registers: the ninth
     vector (i) and k go on the stack. */
  v4si e = {0, 0, 0, 1};
  v2df f = {1, 0}, k = {0, 1};
  v4sf c = {0, 0, 1, 0}, g = {0, 0, 0, 1};
  v2si d = {0, 1}, h = {1, 0};
  BOTH(9 + 4 + 8 + 16 + 32 + 64 + 128 + 256 + 512 * 3 + 1024 + 2048, many,
       ((v4si){1, 0, 0, 4}, (v2df){0, 1}, c, d, e, f, g, h, (v4si){0, 0, 3, 0}, 1.0, k), );

  /* On the stack after a long: a 32-byte vector starts 32 bytes on. */
  BOTH(6 + 70 + 400 + 9000 + 50000, late, (1, 1, 1, 1, 1, 1, 7, x, 9, (v4di){0, 5}), );

  struct in_xmm w = {{1, 2, 3, 4}};
  BOTH(12, wrap, (w, 3), .v[3]);
  BOTH(3, wrap, (w, 3), .v[0]);
  struct two_halves th = {{5, 6}, {1.5f, 2.5f}};
  BOTH(7, halves, (th), .a[1]);
  BOTH(5, halves, (th), .b[1]);
  struct mixed m = {{10, 20}, 3};
  BOTH(7, mixed, (m), .a[0]);
  BOTH(20, mixed, (m), .b);
  union overlay u = {{1.0, 2.0}};
  BOTH(2, overlay, (u), .d[1]);

  /* Vectors among other variadic arguments, then more vectors than there
     are vector registers. */
  BOTH(1 * 9 + 2 * 30 + 3 * -1 + 4 * 7, vsum,
       (4, 'i', 9, 'a', (v4si){1, 2, 3, 4}, 'b', (v2si){2, 3}, 'd', 7.0), );
  BOTH(30 * 45, vsum, (9, 'a', a, 'a', a, 'a', a, 'a', a, 'a', a, 'a', a, 'a', a, 'a', a, 'a', a), );
  /* A 32-byte vector through `...` lies on a multiple of 32 bytes, where
     gcc's va_arg looks: from gcc code, from a frame with temporaries
     pushed, after an alloca. */
  ASSERT(4321 + 2 * 5 + 3 * 8765, peer_calls_vexa_wide());
  v4df big = {1, 2, 3, 4}, big2 = {5, 6, 7, 8};
  BOTH(4321 + 2 * 5 + 3 * 8765, vsum, (3, 'c', big, 'i', 5, 'c', big2), );
  BOTH(7 + 2 * 4321, vsum, (2, 'i', 7, 'c', big), );
  ASSERT(1 + 2 * 4321 + 3, 1 + peer_vsum(2, 'i', 2, 'c', big) - 2 + vexa_vsum(1, 'i', 3) - 3 + 3);
  char *room = __builtin_alloca(24);
  room[0] = 1;
  BOTH(8765 + 2 * 3, vsum, (2, 'c', big2, 'i', 3), );
  return 0;
}
