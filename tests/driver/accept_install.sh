#!/usr/bin/env bash
# `cmake --install` puts vexa and its include folder side by side under the
# prefix, and the installed compiler finds its own headers there: a program
# using <stdbool.h>, <stddef.h> and <stdarg.h> builds from the installed copy.
set -euo pipefail
vexa=$1
build=$(dirname "$vexa")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v cmake >/dev/null || { echo "cmake not found; skipped"; exit 0; }
cd "$tmp"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
fail=0
for f in bin/vexa bin/include/stdarg.h bin/include/stdbool.h bin/include/stddef.h \
  bin/include/stdnoreturn.h bin/include/float.h bin/include/stdalign.h; do
  [ -e "prefix/$f" ] || { echo "FAIL: $f not installed"; fail=1; }
done
cat >p.c <<'C'
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdio.h>
static int sum(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int s = 0;
  for (int i = 0; i < n; i++) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
int main(void) {
  bool ok = sum(3, 1, 2, 3) == 6 && offsetof(struct { char c; int i; }, i) == 4;
  puts(ok ? "installed" : "wrong");
  return !ok;
}
C
# Run from elsewhere so that nothing in the build folder can be found.
(cd / && "$tmp/prefix/bin/vexa" "$tmp/p.c" -o "$tmp/p") || { echo "FAIL: installed vexa did not build"; fail=1; }
[ "$(./p 2>&1)" = installed ] || { echo "FAIL: program printed '$(./p 2>&1)'"; fail=1; }
# The headers came from the installed folder, not from the build folder.
(cd / && "$tmp/prefix/bin/vexa" -M "$tmp/p.c") >deps.txt
grep -q "$tmp/prefix/bin/include/stdarg.h" deps.txt || { echo "FAIL: stdarg.h not from the prefix"; fail=1; }
exit $fail
