#!/usr/bin/env bash
# Builds every program under src/ with gcc and with vexa (plain and with
# -fPIC), runs them and compares standard output and exit status byte for
# byte.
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
  "$tmp/$name.gcc" >"$tmp/$name.want" 2>&1
  want_status=$?
  for mode in plain pic; do
    flags=()
    [ "$mode" = pic ] && flags=(-fPIC)
    exe=$tmp/$name.$mode
    if ! "$vexa" "${flags[@]}" -o "$exe" "$src" -lm 2>"$exe.err"; then
      echo "FAIL $name ($mode): vexa could not build it:"
      head -20 "$exe.err"
      failed=1
      continue
    fi
    "$exe" >"$exe.got" 2>&1
    got_status=$?
    if [ "$want_status" != "$got_status" ]; then
      echo "FAIL $name ($mode): exit status $got_status, gcc's build gives $want_status"
      failed=1
    elif ! cmp -s "$tmp/$name.want" "$exe.got"; then
      echo "FAIL $name ($mode): output differs from gcc's build (- gcc, + vexa):"
      diff -u "$tmp/$name.want" "$exe.got" | head -40
      failed=1
    else
      echo "ok   $name ($mode, $(wc -l <"$exe.got") lines)"
    fi
  done
done
exit $failed
