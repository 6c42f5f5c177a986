#!/usr/bin/env bash
# Assembly text of many megabytes is kept in memory in several pieces and
# written whole: the file is complete (it ends with the stack note), the
# same on every run, and the program built from it runs. A line longer than
# the printer's line buffer (a long asm statement) arrives intact.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

long_comment=$(printf '#%.0s' $(seq 3000))
{
  echo 'int printf(const char *, ...);'
  for ((i = 0; i < 3500; i++)); do
    echo "long f$i(long n) { long a = $i; for (long i = 0; i < n; i++) { a = a * 3 + i; if (a > 100000) a %= 977; } return a; }"
  done
  echo "void marker(void) { __asm__(\"$long_comment\"); }"
  echo 'int main(void) { long s = 0;'
  for ((i = 0; i < 3000; i += 97)); do echo "  s += f$i(50);"; done
  echo '  marker(); printf("%ld\n", s); return 0; }'
} >big.c

fail=0
"$vexa" -S -o one.s big.c
"$vexa" -S -o two.s big.c
size=$(wc -c <one.s)
[ "$size" -gt $((9 * 1024 * 1024)) ] || { echo "FAIL: only $size bytes of assembly"; fail=1; }
cmp -s one.s two.s || { echo "FAIL: two runs gave different assembly"; fail=1; }
[ "$(tail -n 1 one.s)" = '  .section .note.GNU-stack,"",@progbits' ] ||
  { echo "FAIL: the assembly does not end with the stack note: $(tail -n 1 one.s)"; fail=1; }
grep -qx "  $long_comment" one.s || { echo "FAIL: the long asm line is not intact"; fail=1; }

if command -v cc >/dev/null; then
  cc -o want big.c
  "$vexa" -o got big.c
  [ "$(./got)" = "$(./want)" ] || { echo "FAIL: output $(./got), expected $(./want)"; fail=1; }
fi
exit $fail
