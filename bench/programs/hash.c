// hash.c: builds strings, hashes them with FNV-1a and counts them in an
// open-addressing table; byte loops, calls and pointer chasing.
#include <stdio.h>
#include <string.h>

// This must stay a power of two, because the probe wraps with & (TABLE_SIZE - 1), and above the
// 30011 possible keys, because only an empty slot ends the search for a new key.
#define TABLE_SIZE (1 << 16)

static char keys[TABLE_SIZE][16];
static int counts[TABLE_SIZE];

static unsigned hash(const char *s) {
  unsigned h = 2166136261u;
  for (; *s; s++) {
    h ^= (unsigned char)*s;
    h *= 16777619u;
  }
  return h;
}

static void count(const char *s) {
  unsigned i = hash(s) & (TABLE_SIZE - 1);
  while (keys[i][0] && strcmp(keys[i], s) != 0)
    i = (i + 1) & (TABLE_SIZE - 1);
  if (!keys[i][0])
    strcpy(keys[i], s);
  counts[i]++;
}

int main(void) {
  char buf[16];
  for (int round = 0; round < 300; round++) {
    for (int i = 0; i < 40000; i++) {
      int v = (i * 7919 + round) % 30011;
      int n = 0;
      // The leading 'k' keeps the key non-empty even for v = 0, as an empty first byte marks a
      // free slot.
      buf[n++] = 'k';
      while (v > 0) {
        buf[n++] = (char)('a' + v % 26);
        v /= 26;
      }
      buf[n] = '\0';
      count(buf);
    }
  }
  long distinct = 0, total = 0;
  for (int i = 0; i < TABLE_SIZE; i++) {
    if (keys[i][0])
      distinct++;
    total += counts[i];
  }
  printf("%ld %ld\n", distinct, total);
  return 0;
}
