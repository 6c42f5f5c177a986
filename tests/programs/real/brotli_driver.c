// Compresses a file with brotli at every quality and two window sizes,
// decompresses each result in one call and by streaming, and prints sizes
// and checksums of the compressed bytes.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <brotli/decode.h>
#include <brotli/encode.h>

// Each byte turns h into h * 33 + byte: a single byte 97 gives 5381 * 33 + 97 = 177670. The mask
// keeps 32 bits, so the result is the same whether long has 32 or 64.
static unsigned long checksum(const unsigned char *p, size_t n) {
  unsigned long h = 5381;
  for (size_t i = 0; i < n; i++) h = h * 33 + p[i];
  return h & 0xffffffffUL;
}

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  FILE *f = fopen(argv[1], "rb");
  if (!f) return 2;
  // Static storage keeps the 4 MiB buffer off the stack; a longer file is read only up to that
  // size.
  static unsigned char in[1 << 22];
  size_t n = fread(in, 1, sizeof in, f);
  fclose(f);
  size_t cap = BrotliEncoderMaxCompressedSize(n);
  // The extra byte keeps the request above zero for an empty file.
  unsigned char *out = malloc(cap), *back = malloc(n + 1);
  int bad = 0;
  for (int lgwin = 16; lgwin <= 22; lgwin += 6) {
    for (int q = 0; q <= 11; q++) {
      // size goes in as the capacity and comes back as the compressed length, so each pass sets it
      // anew.
      size_t size = cap;
      if (!BrotliEncoderCompress(q, lgwin, q % 2 ? BROTLI_MODE_TEXT : BROTLI_MODE_GENERIC, n, in, &size, out)) {
        printf("q%d w%d: compression failed\n", q, lgwin);
        bad = 1;
        continue;
      }
      size_t got = n;
      BrotliDecoderResult r = BrotliDecoderDecompress(size, out, &got, back);
      int same = r == BROTLI_DECODER_RESULT_SUCCESS && got == n && memcmp(in, back, n) == 0;
      // Streaming decode with a small output window.
      BrotliDecoderState *s = BrotliDecoderCreateInstance(0, 0, 0);
      const unsigned char *next_in = out;
      size_t avail_in = size, total = 0;
      unsigned char chunk[997];
      for (;;) {
        // The window starts over at chunk on each turn, so k counts just the bytes this call
        // produced.
        unsigned char *next_out = chunk;
        size_t avail_out = sizeof chunk;
        r = BrotliDecoderDecompressStream(s, &avail_in, &next_in, &avail_out, &next_out, 0);
        size_t k = sizeof chunk - avail_out;
        // The length test comes first and keeps memcmp within the n bytes that were read.
        if (total + k > n || memcmp(in + total, chunk, k) != 0) { same = 0; break; }
        total += k;
        // All the input was offered at once, so only a full window is a reason to go on.
        if (r != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) break;
      }
      same = same && r == BROTLI_DECODER_RESULT_SUCCESS && total == n;
      BrotliDecoderDestroyInstance(s);
      printf("q%d w%d: %zu -> %zu bytes, sum %08lx, %s\n", q, lgwin, n, size, checksum(out, size),
             same ? "restored" : "NOT RESTORED");
      bad |= !same;
    }
  }
  printf("version %x\n", BrotliEncoderVersion());
  return bad;
}
