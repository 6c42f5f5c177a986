#!/usr/bin/env bash
# Run vexa on one diagnostics fixture in a fresh folder and compare standard
# error byte for byte with NAME.err. The exit status must be 1 (or the one in
# NAME.status) and no output file may be left behind after a failure.
# NAME.flags holds extra options; other files named NAME.* are copied along.
set -uo pipefail
vexa=$1 src=$2
stem=${src%.*}
name=$(basename "$src")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$src" "$tmp/"
flags=""
[ -f "$stem.flags" ] && flags=$(cat "$stem.flags")
want_status=1
[ -f "$stem.status" ] && want_status=$(cat "$stem.status")
cd "$tmp"
# shellcheck disable=SC2086
"$vexa" $flags -S -o out.s "$name" 2>stderr.txt
status=$?
fail=0
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"; fail=1
fi
if ! diff -u "$stem.err" stderr.txt; then
  echo "standard error differs from $stem.err"; fail=1
fi
if [ "$want_status" != 0 ] && [ -e out.s ]; then
  echo "an output file was left behind"; fail=1
fi
exit $fail
