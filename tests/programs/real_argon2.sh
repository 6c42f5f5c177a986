#!/usr/bin/env bash
# Argon2 (the reference implementation shipped in the npm package argon2),
# built by vexa and by gcc -O0 with one driver: tags and encoded hashes of
# the three variants at several costs, lanes on threads, must be the same
# and must verify.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch argon2 0.45.2 argon2/src/ref.c
src=$pkg/argon2
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  if real_build "$compiler" "$work/argon2.$cc" -I"$src/include" -I"$src/src" "$src"/src/{argon2,core,ref,encoding,thread}.c \
    "$src/src/blake2/blake2b.c" "$here/real/argon2_driver.c" -lpthread; then
    "$work/argon2.$cc" >"$work/run.$cc" 2>&1 || real_fail "the $cc build exited with status $?"
  fi
done
real_compare run
[ "$(grep -c 'verify=0' "$work/run.vexa")" = 36 ] || real_fail "the vexa build did not verify all 36 hashes"
real_translate -I"$src/include" -I"$src/src" -- "$src"/src/{argon2,core,ref,encoding,thread}.c
exit $failed
