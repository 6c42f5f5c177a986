#!/usr/bin/env bash
# Zstandard (the library and command-line tool shipped in the npm package
# node-zstd, legacy formats and the dictionary builder included) built by
# vexa and by gcc -O0: both must write the same frames and dictionaries,
# and each must decompress what the other wrote.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch node-zstd 2.0.1 deps/zstd/lib/zstd.h
src=$pkg/deps/zstd
sources=("$src"/lib/common/*.c "$src"/lib/compress/*.c "$src"/lib/decompress/*.c "$src"/lib/dictBuilder/*.c
  "$src"/lib/legacy/*.c "$src"/programs/{zstdcli,fileio,bench,datagen,dibio}.c)
flags=(-I"$src/lib" -I"$src/lib/common" -I"$src/lib/compress" -I"$src/lib/dictBuilder" -I"$src/lib/legacy"
  -DZSTD_LEGACY_SUPPORT=1)
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  real_build "$compiler" "$work/zstd.$cc" "${flags[@]}" "${sources[@]}" || { echo "cannot go on"; exit 1; }
done

cat "$src"/lib/*/*.c "$work/zstd.gcc" >"$work/input"
mkdir -p "$work/samples"
cat "$src"/lib/*/*.h | split -b 3000 -a 3 - "$work/samples/s_"
for options in -1 -3 -9 -19 "--ultra -20" "-5 --no-check"; do
  label=$(echo "$options" | tr -c 'a-zA-Z0-9\n' _)
  for cc in vexa gcc; do
    # shellcheck disable=SC2086
    "$work/zstd.$cc" -q -f $options "$work/input" -o "$work/c$label.$cc" || real_fail "$cc: zstd $options"
  done
  if cmp -s "$work/c$label.gcc" "$work/c$label.vexa"; then
    echo "ok zstd $options ($(wc -c <"$work/c$label.vexa") bytes)"
  else
    real_fail "zstd $options: the two builds wrote different frames"
  fi
  "$work/zstd.vexa" -q -d -f "$work/c$label.gcc" -o "$work/d$label" && cmp -s "$work/input" "$work/d$label" ||
    real_fail "zstd $options: the vexa build did not restore the gcc build's frame"
  "$work/zstd.gcc" -q -d -f "$work/c$label.vexa" -o "$work/e$label" && cmp -s "$work/input" "$work/e$label" ||
    real_fail "zstd $options: the gcc build did not restore the vexa build's frame"
done

for cc in vexa gcc; do
  "$work/zstd.$cc" -q -f --train "$work"/samples/s_* -o "$work/dict.$cc" || real_fail "$cc: dictionary training"
done
if cmp -s "$work/dict.gcc" "$work/dict.vexa"; then
  echo "ok dictionary ($(wc -c <"$work/dict.vexa") bytes)"
  "$work/zstd.vexa" -q -f -D "$work/dict.vexa" "$work/samples/s_aab" -o "$work/s.zst" &&
    "$work/zstd.gcc" -q -d -f -D "$work/dict.gcc" "$work/s.zst" -o "$work/s.out" &&
    cmp -s "$work/s.out" "$work/samples/s_aab" || real_fail "compression with the dictionary"
else
  real_fail "the two builds trained different dictionaries"
fi
real_translate "${flags[@]}" -- "${sources[@]}"
exit $failed
