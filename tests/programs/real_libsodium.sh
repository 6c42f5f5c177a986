#!/usr/bin/env bash
# libsodium 1.0.16 (shipped in the npm package sodium) built by vexa with
# its portable code paths, except that its helpers and CPU detection take
# their inline-asm paths (cpuid with %rbx swapped by hand, xgetbv, the
# add-with-carry nonce increments): each of its own tests under
# test/default checks its output against the .exp file beside it and must
# pass.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch sodium 3.0.2 deps/libsodium/src/libsodium/include/sodium/version.h.in
# A copy: the version header is generated and the tests write results beside
# themselves.
cp -r "$pkg/deps/libsodium" "$work/libsodium"
src=$work/libsodium
inc=$src/src/libsodium/include
sed -e 's/@VERSION@/1.0.16/; s/@SODIUM_LIBRARY_VERSION_MAJOR@/10/; s/@SODIUM_LIBRARY_VERSION_MINOR@/1/' \
  -e 's/@SODIUM_LIBRARY_MINIMAL_DEF@//' "$inc/sodium/version.h.in" >"$inc/sodium/version.h"

mkdir -p "$work/obj"
built=0
while IFS= read -r f; do
  obj=$work/obj/$(echo "${f#"$src/src/libsodium/"}" | tr / _).o
  asm=()
  case $f in */sodium/utils.c | */sodium/runtime.c) asm=(-DHAVE_AMD64_ASM=1 -DHAVE_CPUID=1 -DHAVE_AVX_ASM=1) ;; esac
  "$vexa" -c "${asm[@]}" -DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1 -DHAVE_SYS_MMAN_H=1 -DHAVE_MMAP=1 -I"$inc/sodium" -I"$inc" \
    "$f" -o "$obj" >"$obj.log" 2>&1 || { real_fail "vexa could not compile ${f#"$src/"}:"; head -5 "$obj.log"; }
  built=$((built + 1))
done < <(find "$src/src/libsodium" -name '*.c' | sort)
ar rcs "$work/libsodium.a" "$work"/obj/*.o || exit 1

passed=0
cd "$src/test/default" || exit 1
for test in *.c; do
  name=${test%.c}
  [ -f "$name.exp" ] || continue
  if ! "$vexa" -DTEST_NAME="\"$name\"" -DTEST_SRCDIR="\".\"" -I. -I../quirks -I"$inc" -I"$inc/sodium" -o "$work/$name" \
    "$test" "$work/libsodium.a" -lpthread >"$work/$name.log" 2>&1; then
    real_fail "vexa could not build the test $name:"
    head -5 "$work/$name.log"
  elif "$work/$name" >"$work/$name.out" 2>&1; then
    passed=$((passed + 1))
  else
    real_fail "libsodium's test $name"
  fi
done
echo "$built files compiled, $passed tests passed"
[ "$passed" -ge 70 ] || real_fail "fewer tests than expected ran"
exit $failed
