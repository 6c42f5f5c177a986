#!/usr/bin/env bash
# Builds every program under src/ with vexa and with gcc, runs both and
# compares standard output and exit status byte for byte.
set -uo pipefail
vexa=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for src in "$here"/src/*.c; do
  name=$(basename "$src" .c)
  if ! gcc -std=gnu11 -O0 -o "$tmp/$name.gcc" "$src" -lm; then
    echo "FAIL $name: gcc could not build it"
    failed=1
    continue
  fi
  if ! "$vexa" -o "$tmp/$name.vexa" "$src" -lm 2>"$tmp/$name.err"; then
    echo "FAIL $name: vexa could not build it:"
    head -20 "$tmp/$name.err"
    failed=1
    continue
  fi
  "$tmp/$name.gcc" >"$tmp/$name.want" 2>&1
  want_status=$?
  "$tmp/$name.vexa" >"$tmp/$name.got" 2>&1
  got_status=$?
  if [ "$want_status" != "$got_status" ]; then
    echo "FAIL $name: exit status $got_status, gcc's build gives $want_status"
    failed=1
  fi
  if ! cmp -s "$tmp/$name.want" "$tmp/$name.got"; then
    echo "FAIL $name: output differs from gcc's build (- gcc, + vexa):"
    diff -u "$tmp/$name.want" "$tmp/$name.got" | head -40
    failed=1
    continue
  fi
  [ "$want_status" = "$got_status" ] && echo "ok   $name ($(wc -l <"$tmp/$name.want") lines)"
done
exit $failed
