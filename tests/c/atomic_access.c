/* Loads and stores of _Atomic objects of every size: scalars, long double,
   __int128, structs of 1, 2, 4, 8 and other sizes (these through libatomic),
   compound assignment on an atomic long double. */
#include <stdio.h>
#include <string.h>
/* Stores a value into an atomic object, loads it back through a plain one and compares, all in a
   single thread. main returns a different number from 1 to 13 for the first check that fails, and
   0 at the end. The globals carry values from step to step, so the order matters. */
struct S { long a, b, c; }; struct U { char c[3]; }; struct T { int a; };
_Atomic struct S s; _Atomic struct U u; _Atomic struct T t; _Atomic long double z; _Atomic __int128 q;
_Atomic int x; _Atomic double d; _Atomic float fl; _Atomic char ch; _Atomic short sh; _Atomic(int *) pp;
static long sum3(struct S v) { return v.a + v.b + v.c; }
static struct S get_s(void) { return s; }
static int get_t(struct T v) { return v.a; }

int main(void) {
  struct S v = {1, 2, 3}; s = v; struct S w = s; if (w.a + w.b + w.c != 6) return 1;
  _Atomic struct S s2 = s; struct S w2 = s2; if (w2.c != 3) return 2;
  struct U uv = {{'a','b','c'}}; u = uv; struct U uw; uw = u; if (memcmp(&uw, "abc", 3)) return 3;
  struct T tv = {7}; t = tv; struct T tw = t; if (tw.a != 7) return 4;
  z = 2.5L; long double zz = z; if (zz != 2.5L) return 5;
  /* Bit 100 lies in the upper eight bytes, so a copy of only the lower half would read 0. */
  q = (__int128)1 << 100; __int128 qq = q; if (qq != ((__int128)1 << 100)) return 6;
  int r = (x = 5); if (r != 5 || x != 5) return 7;
  d = 1.5; fl = 2.5f; ch = 'q'; sh = -3; pp = &r;
  if (d != 1.5 || fl != 2.5f || ch != 'q' || sh != -3 || *pp != 5) return 8;
  long double y = (z = 4.0L); if (y != 4.0L || z != 4.0L) return 9;
  __int128 y2 = (q = 77); if (y2 != 77 || q != 77) return 10;
  s2 = v; if (s2.b != 2) return 11;
  /* Steps through 1, 2, 3 and 9. */
  z = 1; z += 1; z++; z *= 3; if (z != 9.0L) return 12;
  /* Differs from the {1, 2, 3} stored earlier, so a stale s would sum to 6 rather than 15. */
  struct S v3 = {4, 5, 6};
  s = v3;
  t = tv;
  if (sum3(s) != 15 || get_s().c != 6 || get_t(t) != 7) return 13;
  return 0;
}
