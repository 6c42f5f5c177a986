/* SIMD-style kernels written with GNU vector types, the way portable
   SIMD code uses them: a 4-lane xorshift generator, a 4-lane multiplicative
   hash over a byte buffer, a float dot product with vector accumulators, a
   4x4 matrix product built from shuffles and broadcasts, byte-wise
   saturating arithmetic through comparison masks, and lane conversions.
   Its output is compared with gcc's build of the same file. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Exercises vector types on fixed data and prints the lanes, so a wrong shuffle, mask or
   conversion shows up in the text. The random generator is seeded first and its state carries
   through main: it supplies the sums and then the bytes that are hashed. The other kernels are
   independent and take constant tables. Unaligned buffers are read into vectors with memcpy, and
   saturating subtraction is computed in two ways and compared. */
typedef uint32_t u32x4 __attribute__((vector_size(16)));
typedef int32_t i32x4 __attribute__((vector_size(16)));
typedef float f32x4 __attribute__((vector_size(16)));
typedef double f64x2 __attribute__((vector_size(16)));
typedef uint8_t u8x16 __attribute__((vector_size(16)));
typedef int8_t i8x16 __attribute__((vector_size(16)));
typedef uint16_t u16x8 __attribute__((vector_size(16)));
typedef uint64_t u64x2 __attribute__((vector_size(16)));
typedef float f32x8 __attribute__((vector_size(32)));
typedef float f32x2 __attribute__((vector_size(8)));

/* Four independent xorshift128 streams, one per lane. */
struct rng4 {
  u32x4 x, y, z, w;
};

static u32x4 rng4_next(struct rng4 *r) {
  /* t must be taken from the old x before the four state words move down by one place. */
  u32x4 t = r->x ^ (r->x << 11);
  r->x = r->y;
  r->y = r->z;
  r->z = r->w;
  r->w = (r->w ^ (r->w >> 19)) ^ (t ^ (t >> 8));
  return r->w;
}

static struct rng4 rng4_seed(uint32_t seed) {
  struct rng4 r;
  u32x4 lanes = {0, 1, 2, 3};
  /* The scalar is spread over all lanes, and the multiples 0 to 3 make the lanes differ; lane 0
     starts at the plain seed. */
  r.x = seed + lanes * 0x9e3779b9u;
  r.y = r.x ^ 0x6a09e667u;
  r.z = (r.x << 7) | (r.x >> 25);
  r.w = ~r.x + 0x3c6ef372u;
  /* The first eight outputs are thrown away so that the related starting values get mixed. */
  for (int i = 0; i < 8; i++)
    rng4_next(&r);
  return r;
}

/* A 4-lane hash: each lane takes every fourth 32-bit word. */
static uint32_t hash4(const uint8_t *data, size_t len) {
  u32x4 h = {0x811c9dc5u, 0x01000193u, 0xdeadbeefu, 0x12345678u};
  const u32x4 mul = {0x85ebca6bu, 0xc2b2ae35u, 0x27d4eb2fu, 0x165667b1u};
  size_t i = 0;
  for (; i + 16 <= len; i += 16) {
    u32x4 block;
    /* data need not be aligned for a vector, so the bytes are copied. */
    memcpy(&block, data + i, 16);
    h ^= block;
    h *= mul;
    h = (h << 13) | (h >> 19);
    /* Adds each lane's right-hand neighbour, with lane 3 taking lane 0, so a change in one lane
       spreads to the others. */
    h += __builtin_shuffle(h, (u32x4){1, 2, 3, 0});
  }
  /* Gathers the last 0 to 15 bytes into one number, which is then mixed into all four lanes.
     Length 111 gives six blocks and 15 such bytes. */
  uint32_t tail = 0;
  for (; i < len; i++)
    tail = tail * 31 + data[i];
  h ^= tail;
  h *= mul;
  /* Different odd factors keep equal lanes from simply cancelling in the xor. */
  return h[0] ^ (h[1] * 3) ^ (h[2] * 5) ^ (h[3] * 7);
}

static float dot(const float *a, const float *b, int n) {
  /* Eight products per round go into two separate sums. The additions happen in another order than
     in a plain loop, so the last digits can differ from one; keep the order if the output must
     stay the same. */
  f32x4 acc0 = {0}, acc1 = {0};
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    f32x4 a0, a1, b0, b1;
    memcpy(&a0, a + i, 16);
    memcpy(&a1, a + i + 4, 16);
    memcpy(&b0, b + i, 16);
    memcpy(&b1, b + i + 4, 16);
    acc0 += a0 * b0;
    acc1 += a1 * b1;
  }
  f32x4 acc = acc0 + acc1;
  float s = acc[0] + acc[1] + acc[2] + acc[3];
  /* Handles what is left after the groups of eight: 5 elements for n = 37, none for 32. */
  for (; i < n; i++)
    s += a[i] * b[i];
  return s;
}

typedef struct {
  f32x4 row[4];
} mat4;

static mat4 mat4_mul(const mat4 *a, const mat4 *b) {
  mat4 r;
  for (int i = 0; i < 4; i++) {
    /* Row i of the product is the sum of b's rows, each weighted by one element of a's row i, so
       no column of b has to be gathered. */
    f32x4 v = a->row[i];
    f32x4 x = __builtin_shuffle(v, (i32x4){0, 0, 0, 0});
    f32x4 y = __builtin_shuffle(v, (i32x4){1, 1, 1, 1});
    f32x4 z = __builtin_shuffle(v, (i32x4){2, 2, 2, 2});
    f32x4 w = __builtin_shuffle(v, (i32x4){3, 3, 3, 3});
    r.row[i] = x * b->row[0] + y * b->row[1] + z * b->row[2] + w * b->row[3];
  }
  return r;
}

static mat4 transpose(mat4 m) {
  /* Indexes 0 to 3 select from the first operand and 4 to 7 from the second. t0 interleaves the
     first halves of rows 0 and 1 and t2 those of rows 2 and 3, so joining their low pairs yields
     column 0. */
  f32x4 t0 = __builtin_shuffle(m.row[0], m.row[1], (i32x4){0, 4, 1, 5});
  f32x4 t1 = __builtin_shuffle(m.row[0], m.row[1], (i32x4){2, 6, 3, 7});
  f32x4 t2 = __builtin_shuffle(m.row[2], m.row[3], (i32x4){0, 4, 1, 5});
  f32x4 t3 = __builtin_shuffle(m.row[2], m.row[3], (i32x4){2, 6, 3, 7});
  mat4 r;
  r.row[0] = __builtin_shuffle(t0, t2, (i32x4){0, 1, 4, 5});
  r.row[1] = __builtin_shuffle(t0, t2, (i32x4){2, 3, 6, 7});
  r.row[2] = __builtin_shuffle(t1, t3, (i32x4){0, 1, 4, 5});
  r.row[3] = __builtin_shuffle(t1, t3, (i32x4){2, 3, 6, 7});
  return r;
}

/* Unsigned saturating byte add: where the sum wrapped, all ones. */
static u8x16 adds_u8(u8x16 a, u8x16 b) {
  u8x16 s = a + b;
  /* A wrapped sum is smaller than either operand, and a true comparison sets all bits of its lane.
     250 + 10 wraps to 4, which is below 250, so the or makes it 255. */
  u8x16 wrapped = (u8x16)(s < a);
  return s | wrapped;
}

/* Signed saturating byte subtract through 16-bit lanes. */
static i8x16 subs_i8(i8x16 a, i8x16 b) {
  i8x16 r;
  for (int i = 0; i < 16; i++) {
    /* The difference is taken in int, so it cannot overflow before the clamp: 127 - (-1) is 128
       and becomes 127. */
    int d = a[i] - b[i];
    r[i] = (int8_t)(d > 127 ? 127 : d < -128 ? -128 : d);
  }
  i8x16 direct = a - b;
  /* Subtraction overflows only when the operands differ in sign and the result's sign differs from
     a's; the sign bit of this expression tests both. */
  i8x16 over = (i8x16)(((a ^ b) & (a ^ direct)) < 0);
  /* The shift gives 0 or -1 by the sign of a, so the xor yields 127 or -128, the limit on that
     side. */
  i8x16 sat = (a >> 7) ^ 0x7f;
  i8x16 check = (direct & ~over) | (sat & over);
  /* Lanes where both methods agree keep the result; a disagreement puts 0x55 there, which makes it
     visible in the printed output. */
  return (i8x16)((u8x16)(check == r) & (u8x16)r) | (i8x16)((u8x16)(check != r) & 0x55);
}

static void print_u32x4(const char *name, u32x4 v) {
  printf("%s %08x %08x %08x %08x\n", name, v[0], v[1], v[2], v[3]);
}

static void print_f32x4(const char *name, f32x4 v) {
  printf("%s %.6g %.6g %.6g %.6g\n", name, v[0], v[1], v[2], v[3]);
}

int main(void) {
  struct rng4 r = rng4_seed(2024);
  u32x4 sum = {0};
  for (int i = 0; i < 1000; i++)
    sum += rng4_next(&r);
  print_u32x4("rng", rng4_next(&r));
  print_u32x4("sum", sum);

  uint8_t buf[1000];
  /* Takes one lane from each generator step, cycling through the four, so every byte costs a full
     step. */
  for (int i = 0; i < 1000; i++)
    buf[i] = (uint8_t)(rng4_next(&r)[i & 3] >> 3);
  for (size_t len = 0; len <= 1000; len += 111)
    printf("hash %zu %08x\n", len, hash4(buf, len));

  float a[37], b[37];
  for (int i = 0; i < 37; i++) {
    a[i] = (float)(i % 7) * 0.25f - 0.5f;
    b[i] = 1.0f / (float)(i + 1);
  }
  printf("dot %.7g %.7g\n", dot(a, b, 37), dot(b, b, 32));

  mat4 m = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
  mat4 rot = {{{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0.5f, 0.25f, 0, 1}}};
  mat4 p = mat4_mul(&m, &rot);
  mat4 t = transpose(p);
  for (int i = 0; i < 4; i++)
    print_f32x4("mat", t.row[i]);

  /* The lanes cover the edges: 127 + 128 reaches exactly 255 without wrapping, while 128 + 128
     wraps to 0 and must saturate. */
  u8x16 x = {250, 1, 128, 127, 255, 0, 100, 200, 3, 4, 5, 6, 7, 8, 9, 10};
  u8x16 y = {10, 1, 128, 128, 1, 0, 100, 100, 253, 252, 251, 250, 0, 0, 0, 0};
  u8x16 s = adds_u8(x, y);
  printf("adds");
  for (int i = 0; i < 16; i++)
    printf(" %d", s[i]);
  printf("\n");
  i8x16 sa = {127, -128, 100, -100, 0, 1, -1, 50, -50, 127, -128, 3, 4, 5, 6, 7};
  i8x16 sb = {-1, 1, -100, 100, 0, -1, 1, -100, 100, 127, -128, -3, -4, -5, -6, -7};
  i8x16 d = subs_i8(sa, sb);
  printf("subs");
  for (int i = 0; i < 16; i++)
    printf(" %d", d[i]);
  printf("\n");

  f32x8 wide = {0.5f, 1.5f, -2.5f, 3.75f, 1e6f, -1e-3f, 7, 8};
  /* The lanes are reversed and then truncated toward zero, giving 3, -2, 1, 0. */
  i32x4 lo = __builtin_convertvector(__builtin_shuffle((f32x4){wide[0], wide[1], wide[2], wide[3]},
                                                       (i32x4){3, 2, 1, 0}),
                                     i32x4);
  f64x2 dd = __builtin_convertvector((f32x2){wide[4], wide[5]}, f64x2);
  /* The cast keeps the bits and only regroups them. On a little-endian machine lane 0 is the low
     16 bits of the first word, 4, and lane 7 the top of the second, 65535. */
  u16x8 halves = (u16x8)(u64x2){0x0001000200030004ull, 0xfffefffd00000005ull};
  printf("conv %d %d %d %d %.9g %.9g %d %d\n", lo[0], lo[1], lo[2], lo[3], dd[0], dd[1],
         halves[0], halves[7]);
  return 0;
}
