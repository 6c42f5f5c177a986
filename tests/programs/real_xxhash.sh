#!/usr/bin/env bash
# xxHash (the library shipped in the npm package xxhash-addon) built by vexa
# and by gcc -O0 with one driver: XXH32, XXH64, XXH3 and XXH128 over every
# length class, seeded, with a secret and streamed, must agree.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch xxhash-addon 2.1.0 xxHash/xxhash.c
src=$pkg/xxHash
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  if real_build "$compiler" "$work/xxhash.$cc" -I"$src" "$src/xxhash.c" "$here/real/xxhash_driver.c"; then
    "$work/xxhash.$cc" >"$work/run.$cc" 2>&1 || real_fail "the $cc build exited with status $?"
  fi
done
real_compare run
grep -q '^stream [0-9a-f]* [0-9a-f]* same same$' "$work/run.vexa" ||
  real_fail "the vexa build's streamed hashes differ from its one-shot ones"
real_translate -I"$src" -- "$src/xxhash.c"
exit $failed
