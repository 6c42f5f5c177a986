// sieve.c: counts primes below 20 million with the sieve of Eratosthenes,
// several times over; memory-bound byte loops.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
  int n = 20000000;
  char *composite = malloc(n);
  long total = 0;
  for (int round = 0; round < 3; round++) {
    memset(composite, 0, n);
    int count = 0;
    for (int i = 2; i < n; i++) {
      if (composite[i])
        continue;
      count++;
      for (long j = (long)i * i; j < n; j += i)
        composite[j] = 1;
    }
    total += count;
  }
  printf("%ld\n", total);
  free(composite);
  return 0;
}
