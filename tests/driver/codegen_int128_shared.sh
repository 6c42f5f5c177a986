#!/usr/bin/env bash
# A shared library built by vexa whose 128-bit division and floating
# conversions call libgcc: it links (libgcc's helpers go into the library)
# and gives, from a gcc-built program, the answers of the same code built
# by gcc.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v gcc >/dev/null || { echo "gcc not found; skipped"; exit 0; }
cd "$tmp"
cat > lib.c <<'SRC'
typedef unsigned __int128 u128;
u128 NAME(u128 a, u128 b, double *d) {
  *d = (double)(__int128)a / 3;
  return a / (b | 1) + a % (b | 1) + (u128)(long double)b;
}
SRC
cat > main.c <<'SRC'
#include <stdio.h>
typedef unsigned __int128 u128;
u128 vexa_f(u128 a, u128 b, double *d);
u128 gcc_f(u128 a, u128 b, double *d);
int main(void) {
  u128 a = ((u128)0x0123456789abcdefULL << 64) | 0xfedcba9876543210ULL, b = 1000000007;
  for (int i = 0; i < 40; i++, a = a * 3 + 1, b = b * 5 + 7) {
    double d1, d2;
    if (vexa_f(a, b, &d1) != gcc_f(a, b, &d2) || d1 != d2) {
      printf("FAIL: differs at step %d\n", i);
      return 1;
    }
  }
  return 0;
}
SRC
"$vexa" -fPIC -shared -DNAME=vexa_f lib.c -o libvexa_f.so
gcc -fPIC -shared -DNAME=gcc_f lib.c -o libgcc_f.so
gcc main.c -L. -lvexa_f -lgcc_f -o main
LD_LIBRARY_PATH=. ./main
