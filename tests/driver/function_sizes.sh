#!/usr/bin/env bash
# Every function is a sized FUNC symbol (.type and .size), so that
# backtrace_symbols() and dladdr() name the vexa function an address lies in
# and nm -S and profilers see how far each one reaches. The Russian main
# defines both names, each sized.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > prog.c <<'SRC'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
int innermost(int x), middle(int x), внешняя(int x);
static int quiet(int x) { return x * 2; }
// An address past the start of the function, in its body: dladdr() names
// a symbol only when the address lies within the symbol's size.
int innermost(int x) {
  void *frames[16];
  int n = backtrace(frames, 16);
  backtrace_symbols_fd(frames, n, STDOUT_FILENO);
  Dl_info info;
  if (!dladdr(frames[1], &info) || !info.dli_sname) return 100;
  printf("dladdr %s\n", info.dli_sname);
  return quiet(x);
}
int middle(int x) { int r = innermost(x + 1); return r; }
int внешняя(int x) { int r = middle(x + 1); return r; }
int main(void) {
  fflush(stdout);
  return внешняя(1) == 6 ? 0 : 1;
}
SRC
"$vexa" -S -o prog.s prog.c
for f in innermost middle внешняя quiet main; do
  grep -qx "  \.type $f, @function" prog.s || { echo "no .type for $f"; exit 1; }
  grep -qx "  \.size $f, \.-$f" prog.s || { echo "no .size for $f"; exit 1; }
done
"$vexa" -rdynamic -o prog prog.c -ldl
./prog > out.txt || { echo "the program failed: $?"; cat out.txt; exit 1; }
for f in innermost middle внешняя main; do
  grep -q "($f+0x" out.txt || { echo "backtrace_symbols does not name $f"; cat out.txt; exit 1; }
done
grep -qx "dladdr middle" out.txt || { echo "dladdr does not name middle"; cat out.txt; exit 1; }

# nm -S: each defined function has a non-zero size.
"$vexa" -c -o prog.o prog.c
for f in innermost middle внешняя quiet main; do
  size=$(nm -S prog.o | awk -v f="$f" '$4 == f && ($3 == "T" || $3 == "t") { print $2 }')
  [ -n "$size" ] && [ $((16#$size)) -gt 0 ] || { echo "nm -S: $f has no size"; nm -S prog.o; exit 1; }
done

cat > ru.си <<'SRC'
цел главн(пусто) { возврат 0; }
SRC
"$vexa" -c -o ru.o ru.си
# readelf garbles non-ASCII names; nm prints them as they are.
nm -S ru.o > ru.nm
for f in main главн; do
  size=$(awk -v f="$f" '$4 == f && $3 == "T" { print $2 }' ru.nm)
  [ -n "$size" ] && [ $((16#$size)) -gt 0 ] || { echo "$f: not a sized function"; cat ru.nm; exit 1; }
done
readelf -sW ru.o | grep -q ' FUNC .* main$' || { echo "main is not a FUNC symbol"; exit 1; }
[ "$(readelf -sW ru.o | grep -c ' FUNC ')" = 2 ] || { echo "main and главн are not both FUNC symbols"; exit 1; }
