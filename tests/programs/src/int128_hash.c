/* Code that lives on unsigned __int128: a PCG64 generator (128-bit LCG,
   XSL-RR output), a wyhash-style 64x64->128 "mum" hash over a buffer,
   Miller-Rabin with 128-bit modular products, and decimal printing of
   128-bit numbers (division and modulo by libgcc). */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Runs 128-bit integer kernels on fixed inputs, so each run prints the same numbers. The generator
   keeps its state in struct pcg64, which pcg_seed must fill before pcg_next advances it. The hash
   reads words through read64 and mixes them with mum, while is_prime reaches 128-bit products
   through powmod and mulmod. main prints the wide results through u128_str, which returns a
   pointer into the caller's buffer, so each string must be used before the buffer is filled again. */
typedef unsigned __int128 u128;

/* PCG64: state = state * MULT + inc; output rotates the folded halves. */
#define PCG_MULT (((u128)2549297995355413924ULL << 64) + 4865540595714422341ULL)
struct pcg64 {
  u128 state, inc;
};

static void pcg_seed(struct pcg64 *g, u128 seed, u128 seq) {
  g->state = 0;
  /* Setting the low bit keeps the increment odd, which a generator modulo 2^128 needs for its full
     period; seq 54 gives 109. */
  g->inc = (seq << 1) | 1;
  g->state = g->state * PCG_MULT + g->inc;
  g->state += seed;
  g->state = g->state * PCG_MULT + g->inc;
}

static uint64_t pcg_next(struct pcg64 *g) {
  g->state = g->state * PCG_MULT + g->inc;
  uint64_t x = (uint64_t)(g->state >> 64) ^ (uint64_t)g->state;
  unsigned rot = (unsigned)(g->state >> 122);
  /* The mask turns a rotation of 0 into a left shift by 0; a shift by 64 would be undefined. */
  return (x >> rot) | (x << ((-rot) & 63));
}

/* A 64x64->128 multiply folded back to 64 bits, the mixing step of the
   wyhash family. */
static uint64_t mum(uint64_t a, uint64_t b) {
  u128 r = (u128)a * b;
  return (uint64_t)r ^ (uint64_t)(r >> 64);
}

static uint64_t read64(const unsigned char *p) {
  uint64_t v;
  memcpy(&v, p, 8);
  return v;
}

static uint64_t mum_hash(const void *key, size_t len, uint64_t seed) {
  static const uint64_t s[4] = {0xa0761d6478bd642fULL, 0xe7037ed1a0b428dbULL, 0x8ebc6af09c88c6e3ULL,
                                0x589965cc75374cc3ULL};
  const unsigned char *p = key;
  uint64_t h = seed ^ mum(seed ^ s[0], s[1]);
  size_t i = 0;
  for (; i + 16 <= len; i += 16)
    h = mum(read64(p + i) ^ s[1], read64(p + i + 8) ^ h);
  /* The 0 to 15 leftover bytes are packed low byte first, eight into a and the rest into b. For
     len 37, two blocks use 32 bytes and the last five all land in a. */
  uint64_t a = 0, b = 0;
  for (size_t k = 0; i + k < len; k++) {
    uint64_t byte = (uint64_t)p[i + k] << (8 * (k % 8));
    if (k < 8)
      a |= byte;
    else
      b |= byte;
  }
  return mum(s[1] ^ len, mum(a ^ s[1], b ^ h));
}

static uint64_t mulmod(uint64_t a, uint64_t b, uint64_t m) {
  /* Widening before the multiply keeps the full product, so the remainder is right even for m near
     2^64. */
  return (uint64_t)((u128)a * b % m);
}

static uint64_t powmod(uint64_t b, uint64_t e, uint64_t m) {
  uint64_t r = 1;
  for (b %= m; e; e >>= 1, b = mulmod(b, b, m))
    if (e & 1) r = mulmod(r, b, m);
  return r;
}

static int is_prime(uint64_t n) {
  if (n < 4) return n >= 2;
  if (n % 2 == 0) return 0;
  uint64_t d = n - 1;
  int s = 0;
  /* Splits n - 1 into d * 2^s with d odd; 13 gives d = 3, s = 2. */
  while (d % 2 == 0)
    d /= 2, s++;
  static const uint64_t bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
  /* These twelve bases are known to decide primality for every 64-bit n, so the answer is exact,
     not probabilistic. */
  for (int i = 0; i < 12; i++) {
    uint64_t a = bases[i] % n;
    /* A base that is a multiple of n proves nothing, as when n is itself one of the small primes. */
    if (a == 0) continue;
    uint64_t x = powmod(a, d, n);
    if (x == 1 || x == n - 1) continue;
    int composite = 1;
    for (int r = 1; r < s && composite; r++)
      if ((x = mulmod(x, x, n)) == n - 1) composite = 0;
    if (composite) return 0;
  }
  return 1;
}

static const char *u128_str(u128 v, char *buf) {
  /* Digits are written backwards from the terminator, so buf needs 41 bytes: 2^128-1 has 39
     digits. The do loop still yields "0" for zero. */
  char *p = buf + 40;
  *p = 0;
  do
    *--p = (char)('0' + (int)(v % 10));
  while ((v /= 10) != 0);
  return p;
}

int main(void) {
  struct pcg64 g;
  pcg_seed(&g, 42, 54);
  uint64_t acc = 0;
  for (int i = 0; i < 100000; i++) {
    uint64_t r = pcg_next(&g);
    if (i < 6) printf("pcg %d: %016llx\n", i, (unsigned long long)r);
    acc ^= r * (uint64_t)(i + 1);
  }
  printf("pcg fold: %016llx\n", (unsigned long long)acc);

  char text[300];
  for (int i = 0; i < 300; i++)
    text[i] = (char)(i * 7 + 3);
  for (size_t len = 0; len <= 300; len += 37)
    printf("mum %3zu: %016llx\n", len, (unsigned long long)mum_hash(text, len, 0x1234));

  int primes = 0;
  uint64_t last = 0;
  for (uint64_t n = 0xFFFFFFFFFFFFFFFFULL; n > 0xFFFFFFFFFFFFF000ULL; n -= 2)
    if (is_prime(n)) primes++, last = n;
  printf("primes near 2^64: %d, lowest %llu\n", primes, (unsigned long long)last);

  char buf[41];
  u128 a = 0, b = 1;
  /* After i rounds a holds fib(i). At 186 b has already wrapped, but only a is printed. */
  for (int i = 0; i < 186; i++) {
    u128 t = a + b;
    a = b;
    b = t;
  }
  printf("fib(186) = %s\n", u128_str(a, buf));
  u128 fact = 1;
  for (int i = 2; i <= 34; i++)
    fact *= (u128)i;
  printf("34! = %s\n", u128_str(fact, buf));
  printf("2^128-1 = %s\n", u128_str(~(u128)0, buf));
  /* 34! fits unsigned but not signed 128 bits, so it is divided by 4 before the signed cast. */
  __int128 neg = -(__int128)(fact >> 2) / 7;
  printf("-(34!/4)/7 = -%s, mod %d\n", u128_str((u128)-neg, buf),
         (int)(-(__int128)(fact >> 2) % 7));
  printf("as double %.17g, long double %.21Lg\n", (double)fact, (long double)fact);
  return 0;
}
