#!/usr/bin/env bash
# The line rows of the assembly: a row is written only when code follows it
# and it differs from the row in force, so no two `.loc` lines follow each
# other and no `.loc` repeats the one before it; each function opens with the
# row of its opening brace (line and column) before its unwind notes, and
# its epilogue has the closing brace's row; statements carry columns.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > prog.c <<'SRC'
#define ADD(a, b) ((a) + (b))
static int pick(int x) { if (x > 2) return ADD(x, 1); else return x * 2; }
int main(void)
{
  int s = 0, t = 1;
  for (int i = 0; i < 5; i++) { s += pick(i); t = ADD(t,
                                                    s); }
  do s--; while (s > 100);
  return s + t > 0 ? 0 : 1;
}
SRC
"$vexa" -S -o prog.s prog.c
fail=0
awk '
  /^  \.loc / { if (prev_loc) { print "FAIL: two .loc lines in a row: " $0; bad = 1 }
                if ($0 == last) { print "FAIL: .loc repeated: " $0; bad = 1 }
                last = $0; prev_loc = 1; next }
  { prev_loc = 0 }
  END { exit bad }' prog.s || fail=1
# Each function: label, the opening brace row, then .cfi_startproc.
grep -A2 -x 'pick:' prog.s | sed -n 2p | grep -qx '  \.loc 1 2 24' || { echo "FAIL: pick's opening row"; fail=1; }
grep -A2 -x 'main:' prog.s | sed -n 2p | grep -qx '  \.loc 1 4 1' || { echo "FAIL: main's opening row"; fail=1; }
grep -A2 -x 'pick:' prog.s | sed -n 3p | grep -qx '  \.cfi_startproc' || { echo "FAIL: pick's unwind notes"; fail=1; }
grep -A1 -x '\.L\.return\.main:' prog.s | grep -qx '  \.loc 1 10 1' || { echo "FAIL: main's closing row"; fail=1; }
grep -A1 -x '\.L\.return\.pick:' prog.s | grep -qx '  \.loc 1 2 74' || { echo "FAIL: pick's closing row"; fail=1; }
# The two statements of the loop body on line 6 start rows of their own.
for col in 33 47; do
  grep -qx "  \.loc 1 6 $col" prog.s || { echo "FAIL: no row at 6:$col"; fail=1; }
done
"$vexa" -o prog prog.c
./prog || { echo "FAIL: the program"; fail=1; }
exit $fail
