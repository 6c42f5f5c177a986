#!/usr/bin/env bash
# The assembly text itself: .file lines first, data directives for each kind
# of global, compact output for huge zero-filled objects, both labels for
# главн, label numbering from 1, the non-executable stack note last, and
# byte-identical output on a second compilation.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
expect() { # file, exact line
  grep -qxF -- "$2" "$1" || { echo "$1: missing line: $2"; fail=1; }
}

cat > defs.h <<'SRC'
int from_header;
SRC
cat > data.c <<'SRC'
#include "defs.h"
int x;
static char buf[100];
char s[3] = "ab";
char c = 200;
int a[4];
int *p = &a[1];
_Thread_local int t = 1;
_Thread_local int u;
extern int e;
static char huge[64 << 20];
char mostly_zero[1 << 24] = {1, 2};
long zeros_init[4] = {0};
int f(int v) { if (v) return 1; else return 2; }
int главн(void) { return f(huge[5] + mostly_zero[1] - 2); }
SRC
"$vexa" -S -o data.s data.c
"$vexa" -S -o again.s data.c
cmp data.s again.s || { echo "two compilations differ"; fail=1; }

# The .file lines come first, numbered in load order.
head -n 2 data.s > head.txt
printf '  .file 1 "data.c"\n  .file 2 "defs.h"\n' > want.txt
if ! diff -u want.txt head.txt; then
  # The header may be named as opened relative to the includer's folder.
  head -n 2 data.s | grep -q '^  \.file 2 ".*defs\.h"$' && head -n 1 data.s | grep -qx '  .file 1 "data.c"' \
    || { echo ".file lines are not first"; fail=1; }
fi
[ "$(tail -n 1 data.s)" = '  .section .note.GNU-stack,"",@progbits' ] \
  || { echo "stack note is not the last line"; fail=1; }

expect data.s '  .globl x'
expect data.s '  .comm x, 4, 4'
expect data.s '  .local buf'
expect data.s '  .comm buf, 100, 16'
expect data.s '  .size s, 3'
expect data.s '  .byte -56'
expect data.s '  .quad a+4'
expect data.s '  .section .tdata,"awT",@progbits'
expect data.s '  .section .tbss,"awT",@nobits'
expect data.s '  .comm huge, 67108864, 16'
expect data.s '  .zero 16777214'
expect data.s '  .globl main'
expect data.s 'main:'
expect data.s 'главн:'
grep -q '^e:' data.s && { echo "extern e was defined"; fail=1; }
# s = "ab" keeps its exact bytes.
grep -A3 '^s:$' data.s | tail -n 3 | tr -d ' ' | tr '\n' ' ' | grep -qx '.byte97 .byte98 .byte0 ' \
  || { echo "bytes of s are wrong"; fail=1; }
# An all-zero initializer needs no bytes at all.
grep -B4 '^zeros_init:$' data.s | grep -qx '  .bss' || { echo "zeros_init is not in .bss"; fail=1; }
# Zero-filled objects carry a type and size too: a program that copies one
# from a shared library needs both.
grep -B4 '^zeros_init:$' data.s | grep -qx '  .size zeros_init, 32' || { echo "zeros_init has no .size"; fail=1; }
grep -B4 '^zeros_init:$' data.s | grep -qx '  .type zeros_init, @object' || { echo "zeros_init has no .type"; fail=1; }
# Numbered labels start at 1.
first=$(grep -oE '\.L\.[a-z]+\.[0-9]+' data.s | head -n 1)
[ "${first##*.}" = 1 ] || { echo "first numbered label is $first"; fail=1; }
# Huge objects cost a handful of lines, not one per byte.
[ "$(wc -l < data.s)" -lt 2000 ] || { echo "data.s has $(wc -l < data.s) lines"; fail=1; }

"$vexa" -fno-common -S -o nocommon.s data.c
expect nocommon.s '  .bss'
expect nocommon.s 'x:'
expect nocommon.s '  .zero 4'
grep -q '\.comm' nocommon.s && { echo "-fno-common still emits .comm"; fail=1; }

# Empty structs and unions: size 0 as gcc gives them, a byte each so that
# defined objects stay apart, and no ".zero 0" for the assembler to warn of.
cat > empty.c <<'SRC'
struct E {} e1 = {}, e2;
union U {} u;
static struct E s1 = {};
_Thread_local struct E t;
SRC
"$vexa" -fno-common -c -o empty.o empty.c 2> empty.txt
[ -s empty.txt ] && { echo "empty objects:"; cat empty.txt; fail=1; }
"$vexa" -fno-common -S -o empty.s empty.c
expect empty.s '  .size e1, 0'
expect empty.s '  .size u, 0'
grep -qx '  .zero 0' empty.s && { echo "empty objects get .zero 0"; fail=1; }

# The program links without an executable-stack warning and runs.
"$vexa" -o data data.c 2> link.txt
grep -i 'executable stack' link.txt && fail=1
set +e
./data
status=$?
set -e
[ "$status" = 2 ] || { echo "program exited with $status"; fail=1; }
exit $fail
