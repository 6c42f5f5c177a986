/* Hashes of xxHash's four families over buffers of every length class
   (each size path of XXH3 and XXH128: 0-16, 17-128, 129-240, and the long
   striped loop), with seeds, a custom secret and the streaming API fed in
   uneven pieces. XXH3's 64x64->128 products go through unsigned __int128
   and its scalar rounds through the `__asm__("" : "+r"(x))` guard. */
#include <stdio.h>
#include <string.h>
#include "xxhash.h"

static unsigned char buf[4096];
static unsigned char secret[XXH3_SECRET_SIZE_MIN + 64];

int main(void) {
  unsigned long long state = 0x9E3779B97F4A7C15ULL;
  for (size_t i = 0; i < sizeof buf; i++) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    buf[i] = (unsigned char)(state >> 56);
  }
  for (size_t i = 0; i < sizeof secret; i++)
    secret[i] = (unsigned char)(i * 31 + 7);

  static const size_t lengths[] = {0,   1,   3,   4,   8,   9,    16,   17,   64,  100, 128,
                                   129, 200, 240, 241, 255, 1024, 1025, 2048, 3333, 4096};
  for (size_t k = 0; k < sizeof lengths / sizeof lengths[0]; k++) {
    size_t n = lengths[k];
    XXH128_hash_t h128 = XXH3_128bits_withSeed(buf, n, 42);
    XXH128_hash_t s128 = XXH3_128bits_withSecret(buf, n, secret, sizeof secret);
    printf("%4zu %08x %08x %016llx %016llx %016llx %016llx %016llx%016llx %016llx%016llx\n", n,
           XXH32(buf, n, 0), XXH32(buf, n, 2654435761U), (unsigned long long)XXH64(buf, n, 0),
           (unsigned long long)XXH64(buf, n, 99), (unsigned long long)XXH3_64bits(buf, n),
           (unsigned long long)XXH3_64bits_withSecret(buf, n, secret, sizeof secret),
           (unsigned long long)h128.high64, (unsigned long long)h128.low64,
           (unsigned long long)s128.high64, (unsigned long long)s128.low64);
  }

  // Streaming in uneven pieces must give the one-shot results.
  XXH3_state_t *s3 = XXH3_createState();
  XXH64_state_t *s64 = XXH64_createState();
  XXH3_64bits_reset_withSeed(s3, 7);
  XXH64_reset(s64, 7);
  for (size_t off = 0, step = 1; off < sizeof buf; off += step, step = step * 3 % 509 + 1) {
    size_t len = off + step > sizeof buf ? sizeof buf - off : step;
    XXH3_64bits_update(s3, buf + off, len);
    XXH64_update(s64, buf + off, len);
  }
  unsigned long long d3 = XXH3_64bits_digest(s3), d64 = XXH64_digest(s64);
  printf("stream %016llx %016llx %s %s\n", d3, d64,
         d3 == XXH3_64bits_withSeed(buf, sizeof buf, 7) ? "same" : "DIFFERENT",
         d64 == XXH64(buf, sizeof buf, 7) ? "same" : "DIFFERENT");
  XXH3_freeState(s3);
  XXH64_freeState(s64);

  XXH128_canonical_t canon;
  XXH128_canonicalFromHash(&canon, XXH3_128bits_withSeed(buf, 777, 1));
  for (int i = 0; i < 16; i++)
    printf("%02x", canon.digest[i]);
  printf("\n");
  return 0;
}
