// flags: -std=c23
/* _BitInt across the calling convention: every operator and conversion on
   edge values of several widths, computed by vexa and by the same code
   built by clang (passing and returning the values between the two),
   the layout of the types, stack and register passing, and calls from
   clang's code into vexa's. */
#include "test.h"
// Must come before the include: it gives the shared functions the vexa_ prefix here, while the
// other file gives them peer_, so both sets link into one program.
#define NAME(x) vexa_##x
#include "bitint_ops.h"

#define PEER_DECL(W)                                                                               \
  _BitInt(W) peer_s##W(int, _BitInt(W), _BitInt(W));                                               \
  unsigned _BitInt(W) peer_u##W(int, unsigned _BitInt(W), unsigned _BitInt(W));                    \
  u128 peer_conv##W(int, unsigned _BitInt(W));
BITINT_WIDTHS(PEER_DECL)

extern long peer_layout[];
int peer_calls(void);

#define BIT(n) ((u128)1 << (n))
// Each width keeps only the low W bits of an edge, so one table serves them all: BIT(64) becomes 0
// at 64 bits or fewer and stays a single high bit at 65.
static u128 edges[] = {
    0,
    1,
    2,
    3,
    63,
    64,
    127,
    128,
    4095,
    4096,
    BIT(31) - 1,
    BIT(31),
    BIT(32) - 1,
    BIT(39),
    BIT(63),
    BIT(64) - 1,
    BIT(64),
    BIT(99) + 77,
    BIT(127),
    BIT(127) - 1,
    ~(u128)0,
    ~(u128)0 - 1,
    (u128)-1000003,
    (u128)0x0123456789abcdefULL << 64 | 0xfedcba9876543210ULL,
};
#define COUNT (int)(sizeof edges / sizeof edges[0])

static int failures;
// Counts a mismatch and goes on, so one run lists every failing case; main asserts the count at
// the end. Values are printed as two 64-bit halves because printf has no 128-bit format.
static void check(const char *what, int width, int k, int i, int j, u128 got, u128 want) {
  if (got == want) return;
  printf("%s%d op %d, edges %d and %d: got %016llx%016llx, want %016llx%016llx\n", what, width, k,
         i, j, (unsigned long long)(got >> 64), (unsigned long long)got,
         (unsigned long long)(want >> 64), (unsigned long long)want);
  failures++;
}

// Runs each operation on each pair of edges through both builds. Conversions take one operand, so
// their j is reported as 0. The signed calls reuse the same bits as signed values, and widening
// their results to u128 extends the sign equally on both sides.
#define COMPARE(W)                                                                                 \
  for (int i = 0; i < COUNT; i++) {                                                                \
    unsigned _BitInt(W) a = (unsigned _BitInt(W))edges[i];                                         \
    for (int k = 0; k < CONV_COUNT; k++)                                                           \
      check("conv", W, k, i, 0, vexa_conv##W(k, a), peer_conv##W(k, a));                           \
    for (int j = 0; j < COUNT; j++) {                                                              \
      unsigned _BitInt(W) b = (unsigned _BitInt(W))edges[j];                                       \
      for (int k = 0; k < OPS_COUNT; k++) {                                                        \
        check("u", W, k, i, j, vexa_u##W(k, a, b), peer_u##W(k, a, b));                            \
        check("s", W, k, i, j, (u128)vexa_s##W(k, (_BitInt(W))a, (_BitInt(W))b),                   \
              (u128)peer_s##W(k, (_BitInt(W))a, (_BitInt(W))b));                                   \
      }                                                                                            \
    }                                                                                              \
  }

// Passed by value between the two compilers, so it must stay the same as the definition in the
// peer file.
struct pair {
  _BitInt(7) small;
  unsigned _BitInt(100) wide;
};

// The body must stay equal to peer_stack, since the two results are compared for the same
// arguments.
_BitInt(100) vexa_stack(int a, int b, int c, int d, int e, int f, long z, _BitInt(100) x,
                        _BitInt(7) y, unsigned _BitInt(65) w) {
  return x + z + y + (_BitInt(100))w + a + b + c + d + e + f;
}

// The alternating signs make the result depend on which register each integer came from: swapping
// 5 and 4 would turn a - b from 1 into -1.
_BitInt(128) vexa_split(int a, int b, int c, int d, int e, _BitInt(128) x, _BitInt(40) y) {
  return x - y + a - b + c - d + e;
}

// wide * 3 wraps modulo 2^100: the 2^99 + 11 sent by peer_calls comes back as 2^99 + 33.
struct pair vexa_pair(struct pair p) {
  p.small = -p.small;
  p.wide = p.wide * 3;
  return p;
}

// The constant is an int, so the addition is done in int; the conversion on return brings it back
// to 7 bits, turning 128 into 0.
unsigned _BitInt(7) vexa_wrap7(unsigned _BitInt(7) x) {
  return x + 1;
}

_BitInt(100)
    peer_stack(int, int, int, int, int, int, long, _BitInt(100), _BitInt(7), unsigned _BitInt(65));
_BitInt(128) peer_split(int, int, int, int, int, _BitInt(128), _BitInt(40));
struct pair peer_pair(struct pair);

int main(void) {
  BITINT_WIDTHS(COMPARE)
  long layout[] = {sizeof(_BitInt(2)),    _Alignof(_BitInt(2)),  sizeof(_BitInt(9)),
                   _Alignof(_BitInt(9)),  sizeof(_BitInt(17)),   _Alignof(_BitInt(17)),
                   sizeof(_BitInt(33)),   _Alignof(_BitInt(33)), sizeof(_BitInt(65)),
                   _Alignof(_BitInt(65)), sizeof(_BitInt(128)),  _Alignof(_BitInt(128))};
  // Both arrays hold size and alignment for six widths, 12 entries that must be in the same order.
  for (int i = 0; i < 12; i++)
    ASSERT(peer_layout[i], layout[i]);
  _BitInt(100) x = -((_BitInt(100))1 << 97) + 12345;
  // Bit 64 is set, so losing the upper word of w would change the sum.
  unsigned _BitInt(65) w = ((unsigned _BitInt(65))1 << 64) + 1;
  ASSERT(1, peer_stack(1, 2, 3, 4, 5, 6, 7, x, 63, w) == vexa_stack(1, 2, 3, 4, 5, 6, 7, x, 63, w));
  _BitInt(128) big = ((_BitInt(128))1 << 126) + 3;
  ASSERT(1, peer_split(5, 4, 3, 2, 1, big, 1000) == vexa_split(5, 4, 3, 2, 1, big, 1000));
  struct pair p = {63, ((unsigned _BitInt(100))1 << 98) | 1};
  struct pair q = peer_pair(p), r = vexa_pair(p);
  ASSERT(1, q.small == r.small && q.wide == r.wide);
  ASSERT(-63, q.small);
  // Each bit of the result marks a failing call: 1 for stack, 2 for split, 4 for pair and 8 for
  // wrap7.
  ASSERT(0, peer_calls());
  ASSERT(0, failures);
  printf("OK\n");
  return 0;
}
