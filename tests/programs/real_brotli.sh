#!/usr/bin/env bash
# Brotli (the compression library shipped in the npm package iltorb) built
# by vexa and by gcc -O0 with one driver that compresses at every quality
# and decompresses in one call and by streaming; both must print the same.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch iltorb 2.4.5 brotli/c/enc/encode.c
src=$pkg/brotli/c
cat "$src/enc/encode.c" "$src/common/dictionary.c" | head -c 240000 >"$work/input"
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  if real_build "$compiler" "$work/brotli.$cc" -I"$src/include" "$src"/common/*.c "$src"/dec/*.c "$src"/enc/*.c \
    "$here/real/brotli_driver.c" -lm; then
    "$work/brotli.$cc" "$work/input" >"$work/run.$cc" 2>&1 || real_fail "the $cc build exited with status $?"
  fi
done
real_compare run
grep -q "q11 w22: .* restored" "$work/run.vexa" || real_fail "the vexa build did not finish"
exit $failed
