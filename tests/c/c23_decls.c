// flags: -std=c23
/* C23 declarations: empty initializers (VLAs too), unnamed parameters in
   definitions, labels before declarations and at the end of a block,
   constexpr objects, auto and __auto_type inference, and enumerations with
   a fixed underlying type. */
#include <string.h>
#include "test.h"

static int second(int, int b) { return b; }
static int unnamed_array(int[], char *s) { return s[0]; }

static int labels(int n) {
  int r = 0;
  if (n) goto declared;
  r = 100;
declared:
  int x = 3;
  r += x;
  {
    goto end;
  end:
  }
  return r;
}

/* Dirties the stack below the caller, where the VLA will be. */
static void dirty(void) {
  volatile char junk[512];
  memset((char *)junk, 0x5a, sizeof junk);
}

static long vla_zeroed(int n) {
  int v[n] = {};
  long sum = 0;
  for (int i = 0; i < n; i++)
    sum += v[i];
  return sum;
}

constexpr int N = 5;
constexpr long M = N * 2;
static int table[M];
constexpr double half = 0.5;
constexpr unsigned char wrapped = 200;
// Floating and null pointer constexpr objects in constant expressions; the
// object itself is const, not what its pointer points to.
constexpr float quarter = 0.25f;
constexpr long double third = 1.0L / 3;
constexpr int *no_int = nullptr;
static double twice_half = half * 2;
static int *from_null = no_int;
static_assert((int)(half * 4) == 2 && (int)(quarter * 8) == 2);
static_assert(_Generic(&no_int, int *const *: 1, default: 0));
static char by_float[(int)(third * 9)];

enum Small : unsigned char { S0, S1, S_MAX = 255 };
enum Wide : long { W_BIG = 1L << 40, W_NEXT };
enum Neg : signed char { NEG = -128 };
enum Forward : short;
enum Forward : short { F1 = 1 };
enum Small small_var = S1;

auto inferred_global = 2.5;
__auto_type gnu_global = 10L;
int digits[3] = {1, 2, 3};

int main(void) {
  int scalar = {};
  int arr[4] = {};
  struct {
    int a;
    double d;
    char s[8];
  } st = {};
  ASSERT(0, scalar + arr[3] + st.a + (st.d != 0) + st.s[7]);

  ASSERT(2, second(1, 2));
  ASSERT('v', unnamed_array(0, "vexa"));
  ASSERT(3, labels(1));
  ASSERT(103, labels(0));
  dirty();
  ASSERT(0, vla_zeroed(100));

  constexpr int n = 3;
  int fixed[n];
  static int from_constexpr = n * 2;
  constexpr auto k = n + 1;
  static_assert(n == 3 && M == 10 && k == 4 && wrapped == 200);
  enum { E = N + n };
  switch (2) {
  case n - 1:
    break;
  default:
    ASSERT(0, 1);
  }
  const int *p = &n;
  ASSERT(12, sizeof fixed);
  ASSERT(40, sizeof table);
  ASSERT(6, from_constexpr);
  ASSERT(3, *p);
  ASSERT(8, E);
  ASSERT(1, half == 0.5);
  ASSERT(1, twice_half == 1.0 && !from_null && third * 3 == 1.0L);
  ASSERT(3, sizeof by_float);

  ASSERT(1, sizeof(enum Small));
  ASSERT(1, sizeof S_MAX);
  ASSERT(255, S_MAX);
  ASSERT(8, sizeof(enum Wide));
  ASSERT((1L << 40) + 1, W_NEXT);
  ASSERT(-128, NEG);
  ASSERT(2, sizeof(enum Forward));
  ASSERT(1, small_var);
  enum Small wrap = 256 + 7;
  ASSERT(7, wrap);
  ASSERT(1, _Generic(S1, unsigned char: 1, default: 0));

  auto x = 1.5;
  __auto_type c = 'a';
  const auto z = digits;
  auto s = "abc";
  static auto st_u = 3u;
  auto copy = st;
  // The declarators inside the initializer (a struct's members) leave the
  // attributes of the declared object alone.
  auto wide __attribute__((aligned(64))) = (struct { int a; }){3};
  ASSERT(8, sizeof x);
  ASSERT(4, sizeof c);
  ASSERT(2, z[1]);
  ASSERT('c', s[2]);
  ASSERT(1, _Generic(st_u, unsigned: 1, default: 0));
  ASSERT(1, _Generic(z, int *: 1, default: 0));
  ASSERT(0, copy.a);
  ASSERT(64, _Alignof(wide));
  ASSERT(0, (unsigned long)&wide % 64);
  ASSERT(3, wide.a);
  ASSERT(1, inferred_global == 2.5 && sizeof inferred_global == 8);
  ASSERT(8, sizeof gnu_global);
  return 0;
}
