#!/usr/bin/env bash
# The search order of gcc: a quoted name beside its includer, then -iquote,
# -I, -isystem, vexa's and the system directories, -idirafter; <name> skips
# the first two. Each directory holds a same-named header that says where it is.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0

for d in quote user sys after; do
  mkdir -p $d
  printf '#define WHERE "%s"\n' $d >$d/where.h
  printf '#define IN_%s 1\n' $d >$d/only_$d.h
done
# stdio.h in -idirafter must lose to the system's.
printf '#error idirafter searched too early\n' >after/stdio.h
cat >t.c <<'T'
#include <stdio.h>
#include "only_after.h"
#include "only_sys.h"
#ifdef QUOTED
#include "where.h"
#else
#include <where.h>
#endif
int main(void) { puts(WHERE); return !(IN_after && IN_sys); }
T
run() { # expected, then words
  want=$1
  shift
  rm -f prog
  "$vexa" "$@" t.c -o prog 2>err.txt || { echo "FAIL: $*: $(cat err.txt)"; fail=1; return; }
  got=$(./prog) || { echo "FAIL: $*: the program failed"; fail=1; }
  [ "$got" = "$want" ] || { echo "FAIL: $*: found $got, want $want"; fail=1; }
}
all=(-idirafter after -isystem sys -I user -iquote quote)
run quote -DQUOTED "${all[@]}"
run user "${all[@]}"
run user -DQUOTED -idirafter after -isystem sys -I user
run sys -DQUOTED -idirafter after -isystem sys
run sys -idirafter after -isystemsys -iquotequote
exit $fail
