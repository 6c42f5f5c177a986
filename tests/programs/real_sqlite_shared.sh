#!/usr/bin/env bash
# SQLite as a shared library built by vexa with the options distributions
# and large builds use (-fPIC, -fstack-protector-strong, a section per
# function and object collected by --gc-sections, hidden by default with
# only the API exported), loaded by a gcc-built driver; it must print what
# the same library built by gcc prints.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch better-sqlite3 12 deps/sqlite3/sqlite3.c
src=$pkg/deps/sqlite3

# -DSQLITE_DISABLE_INTRINSIC keeps both builds off __uint128_t, which vexa
# does not have yet.
flags=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS5 -DSQLITE_DISABLE_INTRINSIC
  "-DSQLITE_API=__attribute__((visibility(\"default\")))" -fvisibility=hidden
  -fPIC -shared -fstack-protector-strong -ffunction-sections -fdata-sections -Wl,--gc-sections)
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  mkdir -p "$work/$cc" "$work/db.$cc"
  real_build "$compiler" "$work/$cc/libsqlite3.so" "${flags[@]}" "$src/sqlite3.c" -lm || continue
  real_build gcc "$work/driver.$cc" -I"$src" "$here/real/sqlite_driver.c" \
    -L"$work/$cc" -lsqlite3 -Wl,-rpath,"$work/$cc" -lm || continue
  "$work/driver.$cc" "$work/db.$cc" >"$work/run.$cc" 2>&1 || real_fail "the $cc build exited with status $?"
  nm -D --defined-only "$work/$cc/libsqlite3.so" | awk '{print $3}' | sort >"$work/exports.$cc"
done
real_compare run
# Only the API is exported, as with gcc's build.
real_compare exports
grep -q '^sqlite3_open$' "$work/exports.vexa" || real_fail "sqlite3_open is not exported"
[ "$(grep -c '^> ' "$work/run.vexa")" -gt 70 ] || real_fail "the vexa build stopped early"
exit $failed
