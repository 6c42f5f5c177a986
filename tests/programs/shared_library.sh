#!/usr/bin/env bash
# A shared library built by vexa (-shared -fPIC) is loaded by a program
# built by gcc; the output must equal that of the same pair built by gcc.
set -uo pipefail
vexa=$1
here=$(cd "$(dirname "$0")" && pwd)/shlib
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/gcc" "$tmp/vexa"
gcc -std=gnu11 -shared -fPIC -o "$tmp/gcc/libt.so" "$here/lib.c" || exit 1
gcc -std=gnu11 -o "$tmp/gcc/prog" "$here/main.c" -L"$tmp/gcc" -lt -Wl,-rpath,"$tmp/gcc" || exit 1
"$tmp/gcc/prog" >"$tmp/want" || exit 1
if ! "$vexa" -shared -fPIC -o "$tmp/vexa/libt.so" "$here/lib.c"; then
  echo "FAIL vexa could not build the shared library"
  exit 1
fi
gcc -std=gnu11 -o "$tmp/vexa/prog" "$here/main.c" -L"$tmp/vexa" -lt -Wl,-rpath,"$tmp/vexa" || exit 1
if ! "$tmp/vexa/prog" >"$tmp/got"; then
  echo "FAIL the program exited with an error using vexa's library"
  cat "$tmp/got"
  exit 1
fi
if ! cmp -s "$tmp/want" "$tmp/got"; then
  echo "FAIL output differs (- gcc library, + vexa library):"
  diff -u "$tmp/want" "$tmp/got"
  exit 1
fi
echo "ok   vexa-built shared library: $(wc -l <"$tmp/got") lines as with gcc's"
