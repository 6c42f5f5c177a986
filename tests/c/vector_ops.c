/* GNU vector types: declarations, lane-wise operators with C's own
   conversions in each lane, scalars spread to every lane, comparisons
   giving lane masks, subscripts, initializers, casts and the builtins. */
#include "test.h"

#if !__has_attribute(vector_size)
#error vector_size should be known
#endif

typedef int v4si __attribute__((vector_size(16)));
typedef unsigned v4usi __attribute__((vector_size(16)));
typedef float v4sf __attribute__((vector_size(16)));
typedef double v2df __attribute__((vector_size(16)));
typedef short v8hi __attribute__((vector_size(16)));
typedef signed char v16qi __attribute__((vector_size(16)));
typedef unsigned char v8qu __attribute__((vector_size(8)));
typedef long v2di __attribute__((vector_size(16)));
typedef int v2si __attribute__((vector_size(8)));
typedef double v4df __attribute__((vector_size(32)));

/* Evaluates v once per lane, four times in all, so v must not have side effects that matter. */
#define LANES4(v, a, b, c, d) \
  do {                        \
    ASSERT(a, (v)[0]);        \
    ASSERT(b, (v)[1]);        \
    ASSERT(c, (v)[2]);        \
    ASSERT(d, (v)[3]);        \
  } while (0)

/* Globals: fewer lanes than the vector has are zero, also in members. */
v4si g = {1, 2, 3};
v4df gd = {1.5, 2.5};
/* v needs 16-byte alignment, so 15 bytes of padding follow tag; w starts at 32 and the whole is 48
   bytes, as declarations() checks. */
struct holder {
  char tag;
  v4si v;
  v2si w[2];
} gs = {7, {9, 8, 7, 6}, {{1, 2}, {3, 4}}};
static v4si from_literal = (v4si){5, 6, 7, 8};
/* Placed before the name, the attribute makes the variable itself a vector; with no initializer it
   starts as zero. */
int __attribute__((vector_size(16))) declared;

/* Raised by counted() so that lanes_and_objects() can tell how often a vector operand was
   evaluated. */
static int calls;
static v4si counted(v4si v) {
  calls++;
  return v;
}

static void arithmetic(void) {
  v4si a = {1, 2, 3, 4}, b = {10, 20, 30, 40};
  LANES4(a + b, 11, 22, 33, 44);
  LANES4(b - a * 2, 8, 16, 24, 32);
  LANES4(b / a, 10, 10, 10, 10);
  /* The parentheses around the literal keep its commas from splitting the macro's arguments. */
  LANES4(b % ((v4si){3, 7, 4, 9}), 1, 6, 2, 4);
  LANES4(-a, -1, -2, -3, -4);
  LANES4(+a, 1, 2, 3, 4);
  LANES4(~a, -2, -3, -4, -5);
  LANES4(a & 6, 0, 2, 2, 4);
  LANES4(a | 8, 9, 10, 11, 12);
  LANES4(a ^ b, 11, 22, 29, 44);
  /* A scalar on either side is spread to every lane. */
  LANES4(100 - a, 99, 98, 97, 96);
  LANES4(1 << a, 2, 4, 8, 16);
  /* Each lane has its own count: 10 >> 1, 20 >> 2, 30 >> 3, 40 >> 4. */
  LANES4(b >> a, 5, 5, 3, 2);
  LANES4(a << 3, 8, 16, 24, 32);
  /* An arithmetic shift for signed lanes, a logical one for unsigned. */
  v4si neg = {-16, -1, 16, 0};
  LANES4(neg >> 2, -4, -1, 4, 0);
  /* The cast keeps the bits, so -16 becomes 0xfffffff0 and its top four bits give 15 below. */
  v4usi u = (v4usi)neg;
  LANES4(u >> 28, 15, 15, 0, 0);
  /* Lanes wrap at their own width. */
  v16qi q = {127, -128, 100};
  /* There is no promotion to int: 127 + 1 wraps to -128, and the lanes left out of the initializer
     go from 0 to 1. */
  q = q + 1;
  ASSERT(-128, q[0]);
  ASSERT(-127, q[1]);
  ASSERT(101, q[2]);
  ASSERT(1, q[15]);
  v8hi h = {32767, -32768};
  /* 65534 read as a 16-bit short is -2, and -65536 leaves 0. */
  h = h * 2;
  ASSERT(-2, h[0]);
  ASSERT(0, h[1]);
  v8qu bytes = {250, 5};
  /* 250 + 10 is 260, which modulo 256 leaves 4. */
  bytes += 10;
  ASSERT(4, bytes[0]);
  ASSERT(15, bytes[1]);
  /* Mixed signedness: the left operand's type, C's unsigned comparison. */
  v4usi one = {1, 1, 1, 1};
  /* As unsigned values -16 and -1 are huge, so only the last lane, 0 < 1, is true. */
  LANES4(neg < one, 0, 0, 0, -1);
  ASSERT(1, __builtin_types_compatible_p(__typeof__(neg + one), v4si));
  ASSERT(1, __builtin_types_compatible_p(__typeof__(one + neg), v4usi));
}

static void floating(void) {
  v4sf f = {1.5f, 2.5f, -3.5f, 4.0f};
  v4sf r = f * 2 + 1.5f;
  /* The lanes are really 4.5, 6.5, -5.5 and 9.5; the expected integers drop the fraction, so the
     next check compares 4.5 exactly. */
  LANES4(r, 4, 6, -5, 9);
  ASSERT(1, r[0] == 4.5f);
  v2df d = {0.5, 1.5};
  d = d / 0.25;
  ASSERT(2, d[0]);
  ASSERT(6, d[1]);
  v2df n = {__builtin_nan(""), 1.0};
  /* NaN is unequal even to itself. The masks are vectors of long because a mask lane is as wide as
     the double it came from. */
  v2di eq = n == n, ne = n != n;
  ASSERT(0, eq[0]);
  ASSERT(-1, eq[1]);
  ASSERT(-1, ne[0]);
  ASSERT(0, ne[1]);
  v4si m = f > 2.0f;
  LANES4(m, 0, -1, 0, -1);
  LANES4(f <= ((v4sf){1.5f, 0, 0, 4}), -1, 0, -1, -1);
  /* The lanes gd leaves out are 0, so the results are 3.25, 7.25, 1 and 1. */
  v4df w = gd * gd + 1;
  ASSERT(3, (int)w[0]);
  ASSERT(7, (int)w[1]);
  ASSERT(1, (int)w[2]);
}

/* A true lane is -1, all bits set, and not C's usual 1; the selection with & and ~ below depends
   on that. */
static void masks(void) {
  v4si a = {1, 5, 3, 7}, b = {4, 5, 6, 0};
  LANES4(a == b, 0, -1, 0, 0);
  LANES4(a != b, -1, 0, -1, -1);
  LANES4(a < b, -1, 0, -1, 0);
  LANES4(a <= b, -1, -1, -1, 0);
  LANES4(a > b, 0, 0, 0, -1);
  LANES4(a >= b, 0, -1, 0, -1);
  /* The mask selects lanes, as SIMD code uses it. */
  v4si mask = a > b;
  /* Takes a where a > b and b elsewhere, which yields the larger value of each lane. */
  LANES4((a & mask) | (b & ~mask), 4, 5, 6, 7);
  v16qi c = {1, 2};
  ASSERT(1, __builtin_types_compatible_p(__typeof__(c == c), v16qi));
  ASSERT(1, __builtin_types_compatible_p(__typeof__((v2df){0} < 1.0), v2di));
}

static void lanes_and_objects(void) {
  v4si c = {1, 2, 3, 4};
  c[2] = 100;
  /* A lane can be written through an ordinary int pointer, and the next read of c must see the
     store. */
  int *p = &c[1];
  *p = 55;
  LANES4(c, 1, 55, 100, 4);
  c[0] += 9;
  c[3]++;
  LANES4(c, 10, 55, 100, 5);
  /* Lanes of a value that is no object. */
  v4si a = {1, 2, 3, 4};
  ASSERT(33, (a + 30)[2]);
  ASSERT(4, counted(a)[3]);
  ASSERT(1, calls);
  /* Compound assignments evaluate their object once. */
  v4si arr[3] = {{1}, {2}, {3}};
  int i = 0;
  /* Were the left side evaluated twice, i would end up as 2 or the sum would land in another
     element. */
  arr[i++] += (v4si){10, 20, 30, 40};
  ASSERT(1, i);
  LANES4(arr[0], 11, 20, 30, 40);
  /* From {2, 0, 0, 0} the steps give {6, 0, 0, 0}, {12, 0, 0, 0}, {11, -1, -1, -1}, {11, 1, -1,
     -1}, {3, 1, -1, -1}, {1, 3, -3, -3}, {9, 11, -3, -3}, {9, 11, 9, 9} and finally {4, 5, 4, 4}. */
  arr[1] *= 3;
  arr[1] <<= 1;
  arr[1] -= 1;
  arr[1] /= (v4si){1, -1, 1, 1};
  arr[1] %= 4;
  arr[1] ^= 2;
  arr[1] |= 8;
  arr[1] &= 11;
  arr[1] >>= 1;
  LANES4(arr[1], 4, 5, 4, 4);
  ++arr[2];
  --arr[2];
  ++arr[2];
  LANES4(arr[2], 4, 1, 1, 1);
  /* The postfix forms yield the whole old vector, while arr[2] itself moves to {5, 2, 2, 2} and
     back. */
  v4si before = arr[2]++;
  LANES4(before, 4, 1, 1, 1);
  before = arr[2]--;
  LANES4(before, 5, 2, 2, 2);
  LANES4(arr[2], 4, 1, 1, 1);
  v4si *pv = &arr[2];
  ASSERT(4, (*pv)[0]);
  ASSERT(1, pv[0][3]);
  const v4si k = {9, 8, 7, 6};
  ASSERT(7, k[2]);
  /* __typeof__ keeps the const, so k2 can get its value only from the initializer. */
  __typeof__(k) k2 = k;
  ASSERT(6, k2[3]);
}

static void declarations(void) {
  LANES4(g, 1, 2, 3, 0);
  ASSERT(0, (int)gd[3]);
  ASSERT(7, gs.tag);
  LANES4(gs.v, 9, 8, 7, 6);
  ASSERT(4, gs.w[1][1]);
  LANES4(from_literal, 5, 6, 7, 8);
  LANES4(declared, 0, 0, 0, 0);
  int __attribute__((vector_size(8))) pair = {3, 4};
  ASSERT(4, pair[1]);
  /* After an array declarator the attribute applies to the element type: two vectors of two longs,
     32 bytes. */
  long two[2] __attribute__((vector_size(16))) = {{1, 2}, {3, 4}};
  ASSERT(32, sizeof two);
  ASSERT(4, two[1][1]);
  v4si braced = {1, 2,};
  LANES4(braced, 1, 2, 0, 0);
  v4si copy = braced;
  LANES4(copy, 1, 2, 0, 0);
  ASSERT(16, sizeof(v4si));
  ASSERT(16, __alignof__(v4si));
  ASSERT(8, sizeof(v2si));
  ASSERT(8, __alignof__(v2si));
  ASSERT(32, sizeof(v4df));
  ASSERT(32, __alignof__(v4df));
  /* gcc's _Alignof says what the ABI promises without AVX. */
  ASSERT(16, _Alignof(v4df));
  ASSERT(8, _Alignof(v2si));
  /* Lowering the alignment to 2 leaves the size at 8, so the member v below sits at offset 2 and
     not 8. */
  typedef short v4hi_u __attribute__((__vector_size__(8), __aligned__(2)));
  ASSERT(8, sizeof(v4hi_u));
  ASSERT(2, __alignof__(v4hi_u));
  struct {
    char c;
    v4hi_u v;
  } packed_ish = {1, {2, 3, 4, 5}};
  ASSERT(2, __builtin_offsetof(__typeof__(packed_ish), v));
  ASSERT(5, packed_ish.v[3]);
  ASSERT(16, __builtin_offsetof(struct holder, v));
  ASSERT(48, sizeof(struct holder));
  ASSERT(16, sizeof(g == g));
  ASSERT(1, __builtin_types_compatible_p(v4si, int __attribute__((vector_size(16)))));
  /* Equal size is not enough: signedness and lane width make vector types distinct. */
  ASSERT(0, __builtin_types_compatible_p(v4si, v4usi));
  ASSERT(0, __builtin_types_compatible_p(v4si, v2di));
  /* A scalar condition picks one whole vector, unlike a lane mask. */
  v4si t = 1 ? g : copy;
  ASSERT(3, t[2]);
}

static void casts(void) {
  v4sf f = {1.0f, -2.0f, 0.5f, 0};
  /* A cast between vectors of one size reinterprets the bits and converts nothing: 1.0f shows up
     as 0x3f800000. */
  v4si bits = (v4si)f;
  ASSERT(0x3f800000, bits[0]);
  ASSERT((int)0xc0000000, bits[1]);
  v2si s = {0x11223344, 0x55667788};
  /* Lane 0 lies at the lowest address, so it becomes the low half of the long; adding 1 below
     therefore changes lane 0. */
  long l = (long)s;
  ASSERT(0x5566778811223344L, l);
  v2si back = (v2si)(l + 1);
  ASSERT(0x11223345, back[0]);
  /* Each int splits into two shorts, low half first: 1, 2, 3, 4. */
  v8hi h = (v8hi)(v4si){0x00020001, 0x00040003};
  ASSERT(1, h[0]);
  ASSERT(2, h[1]);
  ASSERT(4, h[3]);
  unsigned __int128 wide = (unsigned __int128)(v2di){1, 2};
  ASSERT(2, (long)(wide >> 64));
  v4usi u = (v4usi)(v4si){-1, 0, 0, 0};
  ASSERT(0xffffffffu, u[0]);
  (void)u;
}

static void builtins(void) {
  v4si a = {1, 2, 3, 4}, b = {10, 20, 30, 40};
  LANES4(__builtin_shuffle(a, (v4si){3, 2, 1, 0}), 4, 3, 2, 1);
  /* The mask counts modulo the lanes to choose from. */
  LANES4(__builtin_shuffle(a, (v4si){4, 5, -1, 9}), 1, 2, 4, 2);
  /* With two sources, indices 0 to 3 pick from a and 4 to 7 from b. */
  LANES4(__builtin_shuffle(a, b, (v4si){0, 4, 1, 7}), 1, 10, 2, 40);
  /* Indices now count modulo 8, so 8 picks lane 0 of a and 15 picks lane 3 of b. */
  LANES4(__builtin_shuffle(a, b, (v4si){8, 15, 6, 3}), 1, 40, 30, 4);
  v4sf f = __builtin_convertvector(a, v4sf);
  ASSERT(1, f[3] == 4.0f);
  /* Unlike a cast, this converts values, and float to int truncates toward zero: -1.9 gives -1. */
  v4si back = __builtin_convertvector((v4sf){1.9f, -1.9f, 2.5f, 1e3f}, v4si);
  LANES4(back, 1, -1, 2, 1000);
  v4df wide = __builtin_convertvector(a, v4df);
  ASSERT(3, (int)wide[2]);
  /* Narrowing keeps the low byte of each lane: 256 gives 0, 257 gives 1, -1 gives 255. */
  v8qu narrow = __builtin_convertvector((v8hi){256, 257, -1}, v8qu);
  ASSERT(0, narrow[0]);
  ASSERT(1, narrow[1]);
  ASSERT(255, narrow[2]);
}

int main(void) {
  arithmetic();
  floating();
  masks();
  lanes_and_objects();
  declarations();
  casts();
  builtins();
  return 0;
}
