/* Many values live at once, across calls into a gcc-built peer that uses
   every caller-saved register: more values than registers must spill and
   come back intact, and values held in callee-saved registers must survive
   the peer's calls (which save and restore them as the ABI says). Loops
   carry several values around their back edges at once, in an order that
   swaps them. */
#include "test.h"

long peer_scramble(long a, long b, long c, long d, long e, long f);
int peer_narrow(signed char c, unsigned short s, int i);
long peer_eight(long a, int b, long c, int d, long e, int f, long g, char h);
long peer_seven(int a, int b, int c, int d, int e, int f, int g);

static long eight(long a, int b, long c, int d, long e, int f, long g, char h) {
  return ((((((a * 10 + b) * 10 + c) * 10 + d) * 10 + e) * 10 + f) * 10 + g) * 10 + h;
}

// Struct parameters: in memory, in one register of three bytes (stored byte
// by byte), in two registers.
struct Big { long a[5]; };
struct Three { char a, b, c; };
struct Twelve { int a, b, c; };

static long struct_params(struct Three t, int x, struct Big big, struct Twelve w, char y) {
  return t.a + t.b * 10 + t.c * 100 + x * 1000 + big.a[4] * 10000 + w.c * 100000 + y * 1000000L;
}

// Passing structs is the stack generator's; receiving them is tested.
static void test_struct_params(void) {
  struct Three t = {1, 2, 3};
  struct Big big = {{0, 0, 0, 0, 5}};
  struct Twelve w = {0, 0, 6};
  ASSERT(7654321, struct_params(t, 4, big, w, 7));
}

static long mix(long x, long y) {
  return x * 31 + y;
}

static long spill_across_calls(long seed) {
  long a = seed + 1, b = seed + 2, c = seed + 3, d = seed + 4, e = seed + 5, f = seed + 6;
  long g = seed * 7, h = seed * 8, i = seed * 9, j = seed * 10, k = seed * 11, l = seed * 12;
  long s = peer_scramble(a, b, c, d, e, f);
  s = mix(s, peer_scramble(g, h, i, j, k, l));
  return s + a + b + c + d + e + f + g + h + i + j + k + l;
}

static long spill_reference(long seed) {
  long v[12] = {seed + 1, seed + 2, seed + 3, seed + 4, seed + 5, seed + 6,
                seed * 7, seed * 8, seed * 9, seed * 10, seed * 11, seed * 12};
  long s = 0;
  for (int i = 0; i < 6; i++)
    s += v[i] * (i + 1);
  long t = 0;
  for (int i = 6; i < 12; i++)
    t += v[i] * (i - 5);
  s = s * 31 + t;
  for (int i = 0; i < 12; i++)
    s += v[i];
  return s;
}

// Three values rotate every iteration: a phi copy must not overwrite a
// value another still needs.
static int rotate(int n) {
  int a = 1, b = 2, c = 3;
  for (int i = 0; i < n; i++) {
    int t = a;
    a = b;
    b = c;
    c = t;
  }
  return a * 100 + b * 10 + c;
}

static int swap_fib(int n) {
  int x = 0, y = 1;
  while (n-- > 0) {
    int t = x + y;
    x = y;
    y = t;
  }
  return x;
}

static unsigned char narrow_wrap(int x) {
  unsigned char c = 250;
  c += x;
  signed char s = c;
  return s < 0 ? -s : s;
}

int main(void) {
  for (long seed = -3; seed <= 3; seed++)
    ASSERT(spill_reference(seed), spill_across_calls(seed));
  int rotations[][2] = {{0, 123}, {1, 231}, {2, 312}, {3, 123}, {7, 231}};
  for (unsigned i = 0; i < sizeof rotations / sizeof *rotations; i++)
    ASSERT(rotations[i][1], rotate(rotations[i][0]));
  ASSERT(55, swap_fib(10));
  ASSERT(6765, swap_fib(20));
  ASSERT(4, narrow_wrap(10));
  ASSERT(0, narrow_wrap(6));
  ASSERT(6, narrow_wrap(0));
  ASSERT(-5 + 65535 + 7, peer_narrow(-5, 65535, 7));
  // Arguments past the sixth go on the stack, an odd number of them padded.
  ASSERT(12345678, peer_eight(1, 2, 3, 4, 5, 6, 7, 8));
  ASSERT(1234567, peer_seven(1, 2, 3, 4, 5, 6, 7));
  ASSERT(87654321, eight(8, 7, 6, 5, 4, 3, 2, 1));
  test_struct_params();
  return 0;
}
