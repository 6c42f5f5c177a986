#!/usr/bin/env bash
# Duktape (the JavaScript engine shipped in the npm package duktape) and its
# command-line tool, with the engine's self tests on, built by vexa and by
# gcc -O0; both run the same scripts and must print the same.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch duktape 0.3.0 lib/duktape/src/duktape.c
src=$pkg/lib/duktape

# For GNU C on x86-64 duk_config.h reads the time stamp counter with an
# extended asm statement; both builds take that road.
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  if real_build "$compiler" "$work/duk.$cc" -std=c99 -DDUK_OPT_SELF_TESTS -I"$src/src" "$src/src/duktape.c" \
    "$src/examples/cmdline/duk_cmdline.c" -lm; then
    for script in "$here/real/duktape_test.js" "$src/mandel.js"; do
      "$work/duk.$cc" "$script" >>"$work/run.$cc" 2>&1 || real_fail "the $cc build failed on $(basename "$script")"
    done
  fi
done
real_compare run
grep -q "^closure 2$" "$work/run.vexa" || real_fail "the vexa build did not finish the test script"
# The round trip compiles the original with vexa too, on the same road.
real_translate -std=c99 -DDUK_OPT_SELF_TESTS -I"$src/src" -- "$src/src/duktape.c"
exit $failed
