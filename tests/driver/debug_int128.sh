#!/usr/bin/env bash
# Under -g the 128-bit integers are base types of 16 bytes that gdb names
# and prints as gcc's own: `__int128` and `__int128 unsigned`, full values.
set -euo pipefail
vexa=$1
if ! command -v gdb >/dev/null; then
  echo "gdb not installed: skipping"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
export LC_ALL=C.UTF-8
cat > prog.c <<'SRC'
typedef unsigned __int128 u128;
u128 big = (u128)1 << 100;
__int128 neg = -((__int128)1 << 70) - 1;
int main(void) { return (int)(big >> 127) + (int)(neg >> 127) + 1; }
SRC
"$vexa" -g prog.c -o prog
gdb -batch -ex "ptype big" -ex "ptype neg" -ex "print big" -ex "print neg" -ex "print sizeof(neg)" \
  ./prog >out.txt 2>&1
cat >want.txt <<'TXT'
type = __int128 unsigned
type = __int128
$1 = 1267650600228229401496703205376
$2 = -1180591620717411303425
$3 = 16
TXT
if ! diff -u want.txt out.txt; then
  echo "FAIL: gdb's view of the 128-bit types differs"
  exit 1
fi
