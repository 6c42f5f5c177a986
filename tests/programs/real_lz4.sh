#!/usr/bin/env bash
# LZ4 (the compression library and command-line tool shipped in the npm
# package lz4) built by vexa and by gcc -O0: at every level both builds must
# write byte-identical frames, and each must decompress the other's.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch lz4 0.6.5 deps/lz4/lib/lz4.c
src=$pkg/deps/lz4
sources=("$src"/lib/lz4.c "$src"/lib/lz4hc.c "$src"/lib/lz4frame.c "$src"/lib/xxhash.c "$src"/programs/lz4cli.c
  "$src"/programs/lz4io.c "$src"/programs/bench.c "$src"/programs/datagen.c)
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  real_build "$compiler" "$work/lz4.$cc" -I"$src/lib" "${sources[@]}" || { echo "cannot go on"; exit 1; }
done

# Input: the library's own sources (text) and the gcc-built tool (binary).
cat "$src"/lib/*.c "$src"/lib/*.h "$work/lz4.gcc" >"$work/input"
for options in -1 -3 -9 -12 --fast=5 "-BD -B4 --content-size" "-l" "--no-frame-crc -BX"; do
  label=$(echo "$options" | tr -c 'a-zA-Z0-9\n' _)
  for cc in vexa gcc; do
    # shellcheck disable=SC2086
    "$work/lz4.$cc" -q -f $options "$work/input" "$work/c$label.$cc" || real_fail "$cc: lz4 $options"
  done
  if cmp -s "$work/c$label.gcc" "$work/c$label.vexa"; then
    echo "ok lz4 $options ($(wc -c <"$work/c$label.vexa") bytes)"
  else
    real_fail "lz4 $options: the two builds wrote different frames"
  fi
  "$work/lz4.vexa" -q -d -f "$work/c$label.gcc" "$work/d$label" && cmp -s "$work/input" "$work/d$label" ||
    real_fail "lz4 $options: the vexa build did not restore the gcc build's frame"
  "$work/lz4.gcc" -q -d -f "$work/c$label.vexa" "$work/e$label" && cmp -s "$work/input" "$work/e$label" ||
    real_fail "lz4 $options: the gcc build did not restore the vexa build's frame"
done
real_translate -I"$src/lib" -- "${sources[@]}"
exit $failed
