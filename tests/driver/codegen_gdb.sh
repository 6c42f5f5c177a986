#!/usr/bin/env bash
# Line information: gdb stops at a breakpoint set on a source line of a
# vexa-built program and reports the right source line there.
set -euo pipefail
vexa=$1
if ! command -v gdb >/dev/null; then
  echo "gdb not installed: skipping"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > prog.c <<'SRC'
int twice(int x) {
  int y = x * 2;
  return y;
}
int main(void) {
  int total = 0;
  for (int i = 0; i < 3; i++)
    total += twice(i);
  return total == 6 ? 0 : 1;
}
SRC
"$vexa" -o prog prog.c
./prog
out=$(gdb -batch -nx -ex 'break prog.c:3' -ex run -ex 'info line *$pc' ./prog 2>&1 </dev/null)
echo "$out"
grep -q 'Breakpoint 1 at' <<<"$out" || { echo "no breakpoint was set"; exit 1; }
grep -q 'Line 3 of "prog.c"' <<<"$out" || { echo "did not stop at line 3"; exit 1; }
