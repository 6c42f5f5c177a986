#!/usr/bin/env bash
# Unwind tables: every function carries call-frame notes, so glibc's
# backtrace() walks through vexa frames (a plain one, one realigned for an
# over-aligned local, one that called alloca), and a C++ exception thrown
# from a callback crosses a vexa frame to its handler. The notes are gone
# with -fno-asynchronous-unwind-tables (unless -g keeps them for the
# debugger) and back with -funwind-tables.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > prog.c <<'SRC'
#include <execinfo.h>
#include <alloca.h>
#include <stdio.h>
#include <string.h>
int level3(int x), level2(int x), level1(int x), main(int argc, char **argv);
// Each return address lies a little past the start of its caller, and the
// walk goes on into the C library that called main (whose name a static
// program does not keep for backtrace_symbols).
static int depth(void) {
  void *frames[32];
  int (*callers[])(int) = {level3, level2, level1, (int (*)(int))main};
  int n = backtrace(frames, 32);
  if (n < 8) return 0;
  int found = 0;
  for (int i = 0; i < 4; i++) {
    long d = (char *)frames[i + 1] - (char *)callers[i];
    found += d > 0 && d < 1024;
  }
  char **names = backtrace_symbols(frames, n);
  for (int i = 5; i < n; i++)
    if (strstr(names[i], "__libc_start_main")) return found + 1;
  return found;
}
int level3(int x) { char *p = alloca(x); p[0] = 1; return depth() + p[0] - 1; }
int level2(int x) { _Alignas(64) char big[64]; big[0] = 0; return level3(x) + big[0]; }
int level1(int x) { return level2(x + 1); }
int main(int argc, char **argv) {
  int found = level1(5);
  printf("%d\n", found);
  return found == 5 || (argc > 1 && found == 4) ? 0 : 1;
}
SRC
"$vexa" -S -o prog.s prog.c
starts=$(grep -c '^  \.cfi_startproc$' prog.s)
ends=$(grep -c '^  \.cfi_endproc$' prog.s)
[ "$starts" -ge 5 ] && [ "$starts" = "$ends" ] || { echo "cfi start/end: $starts/$ends"; exit 1; }
"$vexa" -o prog prog.c
./prog || { echo "backtrace() did not see every vexa frame"; exit 1; }
"$vexa" -static -o sprog prog.c
./sprog static || { echo "backtrace() in a static program did not see every vexa frame"; exit 1; }

for flags in "-fno-asynchronous-unwind-tables" "-fno-asynchronous-unwind-tables -fno-unwind-tables"; do
  # shellcheck disable=SC2086
  "$vexa" -S $flags -o off.s prog.c
  if grep -q '\.cfi_' off.s; then echo "call-frame notes with $flags"; exit 1; fi
done
# With -g and no unwind tables the notes go to .debug_frame, as with gcc.
"$vexa" -c -g -fno-asynchronous-unwind-tables -o dbg.o prog.c
sections=$(readelf -S dbg.o)
grep -q '\.debug_frame' <<<"$sections" || { echo "-g without unwind tables: no .debug_frame"; exit 1; }
if grep -q '\.eh_frame' <<<"$sections"; then echo "-g without unwind tables: .eh_frame"; exit 1; fi
"$vexa" -S -fno-asynchronous-unwind-tables -funwind-tables -o on.s prog.c
cmp -s on.s prog.s || { echo "-funwind-tables does not give the notes back"; exit 1; }

if command -v g++ >/dev/null; then
  cat > walk.c <<'SRC'
void walk(int n, void (*visit)(int)) {
  for (int i = 0; i < n; i++) visit(i);
}
SRC
  cat > main.cpp <<'SRC'
#include <cstdio>
extern "C" void walk(int n, void (*visit)(int));
static void visit(int i) { if (i == 2) throw i; }
int main() {
  try { walk(5, visit); } catch (int i) { std::printf("caught %d\n", i); return i == 2 ? 0 : 1; }
  return 1;
}
SRC
  "$vexa" -c -o walk.o walk.c
  g++ -o cxx main.cpp walk.o
  ./cxx || { echo "the exception did not cross the vexa frame"; exit 1; }
fi
