#!/usr/bin/env bash
# Pragmas under -E: every pragma the compiler acts on prints back on a line of
# its own, _Pragma ones too (a compile of the -E output elsewhere must still
# see them); those done at -E time (once, poison, push_macro, system_header)
# do not. #pragma message prints its note; _Pragma("once") guards a header;
# a header that says #pragma GCC system_header leaves -MMD's list.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > p.c <<'SRC'
#define DO(x) _Pragma(#x)
#define NAME hidden
int a; _Pragma("weak a") int b;
#pragma GCC visibility push(NAME)
#pragma GCC diagnostic ignored   "-Wall"
#pragma redefine_extname f g
#pragma GCC poison x
DO(pack(1)) struct s { char c; };
#pragma once
#pragma omp parallel for
SRC
"$vexa" -E -P -o p.i p.c
expected='int a;
#pragma weak a
int b;
#pragma GCC visibility push(NAME)
#pragma GCC diagnostic ignored "-Wall"
#pragma redefine_extname f g
#pragma pack(1)
struct s { char c; };
#pragma omp parallel for'
[ "$(cat p.i)" = "$expected" ] || { echo "unexpected -E output:"; cat p.i; exit 1; }
# With line markers the text after a _Pragma goes back to its line.
"$vexa" -E -o m.i p.c
grep -qx '# 3 "p.c"' m.i || { echo "no marker after _Pragma:"; cat m.i; exit 1; }

cat > msg.c <<'SRC'
#define V "3"
#pragma message("version " V)
_Pragma("message \"from _Pragma\"")
int x;
SRC
"$vexa" -c -o msg.o msg.c 2>err.txt
grep -q 'замечание: #pragma message: version 3$' err.txt || { cat err.txt; echo "no note"; exit 1; }
grep -q 'замечание: #pragma message: from _Pragma$' err.txt || { cat err.txt; echo "no note from _Pragma"; exit 1; }

mkdir inc
cat > inc/once.h <<'SRC'
_Pragma("once")
struct once { int x; };
SRC
cat > inc/sys.h <<'SRC'
#pragma GCC system_header
int sys_value;
SRC
cat > main.c <<'SRC'
#include "once.h"
#include "once.h"
#include "sys.h"
int main(void) { struct once o = {3}; return o.x - 3 + sys_value; }
SRC
"$vexa" -Iinc -MMD -MF main.d -o main main.c
./main
grep -q once.h main.d || { cat main.d; echo "once.h missing from -MMD"; exit 1; }
if grep -q sys.h main.d; then cat main.d; echo "a system header in -MMD"; exit 1; fi
