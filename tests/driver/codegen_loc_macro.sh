#!/usr/bin/env bash
# Line information for code made by macro expansion: the `.loc` lines of a
# function name only the file where the macro was invoked (a system header's
# macro such as setjmp, and a macro from a header of the program's own), and
# gdb steps over a line holding a macro call onto the next source line.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > twice.h <<'SRC'
#define TWICE(x) \
  ((x) * 2)
#define CALL_SQUARE(v) square(v)
SRC
cat > prog.c <<'SRC'
#include <setjmp.h>
#include "twice.h"
static jmp_buf env;
static int square(int v) { return v * v; }
int main(void) {
  volatile int n = 3;
  int r = setjmp(env);
  n = TWICE(n);
  n = CALL_SQUARE(n);
  if (r == 0) longjmp(env, 1);
  return r == 1 && n == 5184 ? 0 : 1;
}
SRC
"$vexa" -S -o prog.s prog.c
user=$(sed -n 's/^  \.file \([0-9]*\) "prog\.c"$/\1/p' prog.s)
[ -n "$user" ] || { echo "no .file line for prog.c"; exit 1; }
# The .loc lines of main's text, from its label to its return label.
locs=$(sed -n '/^main:$/,/^\.L\.return\.main:$/s/^  \.loc \([0-9]*\) .*/\1/p' prog.s | sort -u)
[ "$locs" = "$user" ] || { echo "main's .loc lines name files: $locs (expected $user)"; exit 1; }
# Each macro call is placed on its invocation line.
for line in 7 8 9; do
  grep -q "^  \.loc $user $line [0-9]*\$" prog.s || { echo "no .loc for line $line"; exit 1; }
done

"$vexa" -o prog prog.c
./prog
if ! command -v gdb >/dev/null; then
  echo "gdb not installed: skipping the debugger check"
  exit 0
fi
out=$(gdb -batch -nx -ex 'break prog.c:7' -ex run -ex 'info line *$pc' -ex next \
  -ex 'info line *$pc' -ex next -ex 'info line *$pc' ./prog 2>&1 </dev/null)
echo "$out"
grep -q 'Line 7 of "prog.c"' <<<"$out" || { echo "did not stop at line 7"; exit 1; }
grep -q 'Line 8 of "prog.c"' <<<"$out" || { echo "next from line 7 did not reach line 8"; exit 1; }
grep -q 'Line 9 of "prog.c"' <<<"$out" || { echo "next from line 8 did not reach line 9"; exit 1; }
if grep -q '\.h"' <<<"$out"; then
  echo "gdb stepped into a header"
  exit 1
fi
