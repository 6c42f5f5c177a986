#!/usr/bin/env bash
# -E writes gcc's line markers: the main file first, flag 1 on entering an
# included file and 2 on coming back, "3 4" in system headers, a marker
# without flags after #line, blank lines for short gaps and a marker for
# long ones; -P leaves them out. A .i file is compiled without a second
# preprocessing, and its markers give the diagnostics and the .loc lines
# the user's files and lines (what distcc relies on).
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
same() { # description expected-file actual-file
  if ! cmp -s "$2" "$3"; then echo "FAIL $1:"; diff "$2" "$3" || true; fail=1; fi
}

mkdir sys
printf 'int in_sys;\n' >sys/s.h
printf 'int h1;\n#include <s.h>\nint h2;\n' >h.h
cat >m.c <<'T'
#include "h.h"
#define TWO 1 + \
  1
int a = TWO;



int b;










int c;
#line 100 "renamed.c"
int d;
T
cat >want.txt <<'T'
# 1 "m.c"
# 1 "h.h" 1
int h1;
# 1 "sys/s.h" 1 3 4
int in_sys;
# 3 "h.h" 2
int h2;
# 4 "m.c" 2
int a = 1 + 1;



int b;
# 19 "m.c"
int c;
# 100 "renamed.c"
int d;
T
"$vexa" -E -isystem sys m.c >got.txt
same "-E line markers" want.txt got.txt
printf 'int h1;\nint in_sys;\nint h2;\nint a = 1 + 1;\nint b;\nint c;\nint d;\n' >want.txt
"$vexa" -E -P -isystem sys m.c >got.txt
same "-E -P" want.txt got.txt

# gcc reads vexa's markers as its own: the same files and lines reach it.
if command -v gcc >/dev/null; then
  "$vexa" -E -isystem sys m.c -o m.i
  printf 'int in_header;\n' >plain.h
  printf '#include "plain.h"\nint y = "text";\n' >bad.c
  "$vexa" -E bad.c -o bad.i
  gcc -c bad.i -o /dev/null 2>gcc.err || true
  grep -q '^bad.c:2:' gcc.err || { echo "FAIL: gcc did not place the error of bad.i: $(cat gcc.err)"; fail=1; }
fi

# A .i is not preprocessed again: `unix`, a predefined macro, is a name there.
printf '# 1 "orig.c"\nint unix = 3;\nint main(void) { return unix - 3; }\n' >pre.i
"$vexa" pre.i -o pre && ./pre || { echo "FAIL: pre.i did not build or run"; fail=1; }
"$vexa" -x cpp-output -c pre.i -o pre.o || { echo "FAIL: -x cpp-output"; fail=1; }

# Diagnostics and .loc lines of a .i name the original file and line.
printf 'int ok;\n\nint main(void) {\n  return missing;\n}\n' >user.c
"$vexa" -E user.c -o user.i
if "$vexa" -c user.i -o user.o 2>err.txt; then echo "FAIL: user.i compiled"; fail=1; fi
grep -q '^user.c:4: ' err.txt || { echo "FAIL: the error names $(head -1 err.txt)"; fail=1; }
printf 'int f(int x) {\n  int y = x + 1;\n\n  return y * 2;\n}\n' >loc.c
"$vexa" -E loc.c -o loc.i
"$vexa" -S loc.i -o loc.s
grep -q '^  \.file 1 "loc.c"$' loc.s || { echo "FAIL: no .file for loc.c"; fail=1; }
grep -q '^  \.loc 1 4$' loc.s || { echo "FAIL: no .loc for line 4 of loc.c"; fail=1; }
grep -q 'loc\.i' loc.s && { echo "FAIL: the assembly names loc.i"; fail=1; }
exit $fail
