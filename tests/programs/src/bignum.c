/* Arbitrary-precision arithmetic on decimal limbs (factorials, Fibonacci,
   powers) and a sorting workload over pseudo-random data with checksums. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Builds big integers in fixed arrays of limbs and prints them, then sorts one pseudo-random array
   with two algorithms and compares the results byte for byte. Limbs at and above len stay zero in
   every number, which addition relies on. All random values come from one generator state, so
   changing the order or number of draws changes the later output. */
#define BASE 1000000000u
/* Room for 3600 decimal digits. Nothing checks the bound, so callers must keep results below it;
   for a product, the two lengths together may not exceed 400. */
#define LIMBS 400

typedef struct {
  int len;
  uint32_t d[LIMBS]; /* little-endian base-10^9 limbs */
} Big;

/* Two limbs cover any uint32_t: 4294967295 becomes 294967295 and 4. Zero keeps a length of 1. */
static void big_set(Big *b, uint32_t v) {
  memset(b, 0, sizeof *b);
  b->d[0] = v % BASE;
  b->d[1] = v / BASE;
  b->len = b->d[1] ? 2 : 1;
}

static void big_mul_small(Big *b, uint32_t m) {
  uint64_t carry = 0;
  for (int i = 0; i < b->len; i++) {
    uint64_t cur = (uint64_t)b->d[i] * m + carry;
    b->d[i] = cur % BASE;
    carry = cur / BASE;
  }
  /* The remaining carry is below m but can still exceed BASE, so it may need two more limbs. */
  while (carry) {
    b->d[b->len++] = carry % BASE;
    carry /= BASE;
  }
}

static Big big_add(const Big *a, const Big *b) {
  Big r;
  memset(&r, 0, sizeof r);
  uint32_t carry = 0;
  int n = a->len > b->len ? a->len : b->len;
  for (int i = 0; i < n; i++) {
    /* At most 1999999999, which fits 32 bits. Past the shorter number's length its limbs read as
       zero. */
    uint32_t s = a->d[i] + b->d[i] + carry;
    carry = s >= BASE;
    r.d[i] = s - (carry ? BASE : 0);
  }
  r.len = n;
  if (carry)
    r.d[r.len++] = 1;
  return r;
}

static Big big_mul(const Big *a, const Big *b) {
  uint64_t acc[2 * LIMBS] = {0};
  for (int i = 0; i < a->len; i++)
    for (int j = 0; j < b->len; j++) {
      acc[i + j] += (uint64_t)a->d[i] * b->d[j];
      /* One product is below 10^18, so folding at 8 * 10^18 keeps the next addition well within 64
         bits. The excess moves one limb up, and no value is lost. */
      if (acc[i + j] >= 8000000000000000000ull) {
        acc[i + j + 1] += acc[i + j] / BASE;
        acc[i + j] %= BASE;
      }
    }
  Big r;
  memset(&r, 0, sizeof r);
  uint64_t carry = 0;
  int n = a->len + b->len;
  for (int i = 0; i < n; i++) {
    uint64_t cur = acc[i] + carry;
    r.d[i] = cur % BASE;
    carry = cur / BASE;
  }
  r.len = n;
  /* The product may be one limb shorter than the sum of lengths. One limb is kept so that zero
     still prints. */
  while (r.len > 1 && !r.d[r.len - 1])
    r.len--;
  return r;
}

/* Only the top limb goes unpadded: limbs 7 and 5 print as 5000000007. */
static int big_digits(const Big *b, char *out) {
  int n = sprintf(out, "%u", b->d[b->len - 1]);
  for (int i = b->len - 2; i >= 0; i--)
    n += sprintf(out + n, "%09u", b->d[i]);
  return n;
}

static unsigned digit_sum(const char *s) {
  unsigned t = 0;
  for (; *s; s++)
    t += *s - '0';
  return t;
}

static void show(const char *label, const Big *b) {
  /* Nine digits per limb plus the terminator; each call overwrites the last text. */
  static char text[LIMBS * 9 + 1];
  int n = big_digits(b, text);
  if (n > 60)
    printf("%s: %d digits, %.20s...%s, digit sum %u\n", label, n, text, text + n - 20, digit_sum(text));
  else
    printf("%s: %s\n", label, text);
}

static uint64_t lcg = 88172645463325252ull;
/* Xorshift steps never turn a nonzero state into zero, but a zero seed would stay zero forever. */
static int32_t rand32(void) {
  lcg ^= lcg << 13;
  lcg ^= lcg >> 7;
  lcg ^= lcg << 17;
  return (int32_t)(lcg >> 16);
}

/* Both halves can share tmp from its start, because each recursive call has copied its result back
   before the merge begins. On ties the left element goes first, which keeps the sort stable. */
static void merge_sort(int32_t *a, int32_t *tmp, int n) {
  if (n < 2)
    return;
  int h = n / 2;
  merge_sort(a, tmp, h);
  merge_sort(a + h, tmp, n - h);
  int i = 0, j = h, k = 0;
  while (i < h && j < n)
    tmp[k++] = a[j] < a[i] ? a[j++] : a[i++];
  while (i < h)
    tmp[k++] = a[i++];
  while (j < n)
    tmp[k++] = a[j++];
  memcpy(a, tmp, n * sizeof *a);
}

/* Sorts a[lo..hi], both ends included. */
static void quick_sort(int32_t *a, long lo, long hi) {
  while (lo < hi) {
    /* The pivot is copied by value, since the swaps may move its element. */
    int32_t pivot = a[lo + (hi - lo) / 2];
    long i = lo, j = hi;
    while (i <= j) {
      while (a[i] < pivot)
        i++;
      while (a[j] > pivot)
        j--;
      if (i <= j) {
        int32_t t = a[i];
        a[i++] = a[j];
        a[j--] = t;
      }
    }
    /* Recursing into the smaller part and looping on the larger keeps the depth near log2(n),
       about 16 for 60000 elements. */
    if (j - lo < hi - i) {
      quick_sort(a, lo, j);
      lo = i;
    } else {
      quick_sort(a, i, hi);
      hi = j;
    }
  }
}

/* The last gap of 1 is a plain insertion sort, so the result is sorted whatever the earlier gaps
   did. */
static void shell_sort(int16_t *a, int n) {
  static const int gaps[] = {701, 301, 132, 57, 23, 10, 4, 1};
  for (unsigned g = 0; g < sizeof gaps / sizeof gaps[0]; g++)
    for (int i = gaps[g]; i < n; i++) {
      int16_t v = a[i];
      int j = i;
      for (; j >= gaps[g] && a[j - gaps[g]] > v; j -= gaps[g])
        a[j] = a[j - gaps[g]];
      a[j] = v;
    }
}

static uint64_t checksum(const int32_t *a, int n) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < n; i++) {
    h ^= (uint32_t)a[i];
    h *= 1099511628211ull;
  }
  return h;
}

int main(void) {
  Big f;
  big_set(&f, 1);
  for (uint32_t i = 2; i <= 100; i++)
    big_mul_small(&f, i);
  show("100!", &f);
  for (uint32_t i = 101; i <= 450; i++)
    big_mul_small(&f, i);
  show("450!", &f);
  Big a, b;
  big_set(&a, 0);
  big_set(&b, 1);
  /* After k rounds a holds fib(k) and b holds fib(k + 1). */
  for (int i = 0; i < 1000; i++) {
    Big c = big_add(&a, &b);
    a = b;
    b = c;
  }
  show("fib(1000)", &a);
  Big p;
  big_set(&p, 2);
  Big acc;
  big_set(&acc, 1);
  /* Square and multiply: p is 2^(2^bit), and the set bits of 1279 = 1024 + 255 select the factors. */
  for (int bit = 0, e = 1279; e; bit++, e >>= 1) {
    if (e & 1)
      acc = big_mul(&acc, &p);
    p = big_mul(&p, &p);
  }
  show("2^1279", &acc);
  Big sq = big_mul(&f, &f);
  show("(450!)^2", &sq);
  Big small;
  big_set(&small, 123456789);
  Big sm = big_mul(&small, &small);
  show("123456789^2", &sm);

  enum { COUNT = 60000 };
  int32_t *v = malloc(COUNT * sizeof *v), *w = malloc(COUNT * sizeof *w), *tmp = malloc(COUNT * sizeof *tmp);
  for (int i = 0; i < COUNT; i++)
    v[i] = w[i] = rand32();
  printf("input checksum %016llx\n", (unsigned long long)checksum(v, COUNT));
  merge_sort(v, tmp, COUNT);
  quick_sort(w, 0, COUNT - 1);
  int sorted = 1;
  for (int i = 1; i < COUNT; i++)
    sorted &= v[i - 1] <= v[i];
  printf("merge sorted %d, equal to quick sort %d\n", sorted, !memcmp(v, w, COUNT * sizeof *v));
  printf("min %d median %d max %d checksum %016llx\n", v[0], v[COUNT / 2], v[COUNT - 1],
         (unsigned long long)checksum(v, COUNT));
  int16_t shorts[5000];
  for (int i = 0; i < 5000; i++)
    shorts[i] = (int16_t)rand32();
  shell_sort(shorts, 5000);
  long total = 0;
  for (int i = 0; i < 5000; i += 500)
    total += shorts[i];
  printf("shell: first %d last %d sampled sum %ld\n", shorts[0], shorts[4999], total);
  free(v);
  free(w);
  free(tmp);
  return 0;
}
