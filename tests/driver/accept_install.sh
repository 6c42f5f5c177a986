#!/usr/bin/env bash
# `cmake --install` puts vexa in bin/ and its headers in lib/vexa/include
# under the prefix, and the installed compiler finds its own headers there
# however it is started: by its path, through PATH, and through a symlink
# (cc -> vexa) in another folder. A program using <stdbool.h>, <stddef.h>
# and <stdarg.h> builds from the installed copy.
set -euo pipefail
vexa=$1
build=$(dirname "$vexa")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v cmake >/dev/null || { echo "cmake not found; skipped"; exit 0; }
cd "$tmp"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
fail=0
inc=lib/vexa/include
for f in bin/vexa $inc/stdarg.h $inc/stdbool.h $inc/stddef.h $inc/stdnoreturn.h $inc/float.h \
  $inc/stdalign.h; do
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
[ ! -e prefix/bin/include ] || { echo "FAIL: headers installed in bin/"; fail=1; }
# The headers came from the installed folder, not from the build folder.
(cd / && "$tmp/prefix/bin/vexa" -M "$tmp/p.c") >deps.txt
grep -q "$tmp/prefix/$inc/stdarg.h" deps.txt || { echo "FAIL: stdarg.h not from the prefix"; fail=1; }

mkdir links
ln -s "$tmp/prefix/bin/vexa" links/cc
for how in "vexa:$tmp/prefix/bin" "cc:$tmp/links"; do
  name=${how%%:*} dir=${how#*:}
  rm -f p
  (cd / && PATH="$dir:$PATH" "$name" "$tmp/p.c" -o "$tmp/p") ||
    { echo "FAIL: $name through PATH did not build"; fail=1; }
  [ "$(./p 2>&1)" = installed ] || { echo "FAIL: $name through PATH: '$(./p 2>&1)'"; fail=1; }
  (cd / && PATH="$dir:$PATH" "$name" -M "$tmp/p.c") >deps.txt
  grep -q "$tmp/prefix/$inc/stddef.h" deps.txt || { echo "FAIL: $name: stddef.h not from the prefix"; fail=1; }
done
exit $fail
