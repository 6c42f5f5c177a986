#!/usr/bin/env bash
# Regression corpus of the mutation fuzzer: every input under the folder once
# crashed the compiler. Each must now be compiled (exit 0) or rejected with a
# diagnostic (exit 1): no signal, no other status, no sanitizer report.
#   check_crashes.sh VEXA [FOLDER]
set -uo pipefail
vexa=$1
dir=${2:-$(cd "$(dirname "$0")" && pwd)/crashes}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0 count=0
for src in "$dir"/*; do
  [ -f "$src" ] || continue
  case $src in *.c | *.си | *.h) ;; *) continue ;; esac
  count=$((count + 1))
  timeout 60 "$vexa" -S -o "$tmp/out.s" "$src" >/dev/null 2>"$tmp/err"
  status=$?
  if [ $status != 0 ] && [ $status != 1 ]; then
    echo "FAIL $(basename "$src"): exit status $status"
    head -20 "$tmp/err"
    failed=1
  elif grep -q -e AddressSanitizer -e LeakSanitizer -e 'runtime error:' "$tmp/err"; then
    echo "FAIL $(basename "$src"): sanitizer report"
    head -30 "$tmp/err"
    failed=1
  fi
done
if [ $count = 0 ]; then
  echo "no inputs in $dir"
  exit 77
fi
echo "$count inputs checked"
exit $failed
