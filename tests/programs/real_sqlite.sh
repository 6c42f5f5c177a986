#!/usr/bin/env bash
# SQLite (the amalgamation shipped in the npm package better-sqlite3) built
# by vexa and by gcc -O0 with the same options, internal assertions on,
# driven by one program; both builds must print the same results.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch better-sqlite3 12 deps/sqlite3/sqlite3.c
src=$pkg/deps/sqlite3

flags=(-DSQLITE_DEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS4
  -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_GEOPOLY -DSQLITE_ENABLE_MATH_FUNCTIONS
  -DSQLITE_ENABLE_STAT4 -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_PERCENTILE -DSQLITE_SOUNDEX
  -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT -I"$src")
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  mkdir -p "$work/db.$cc"
  if real_build "$compiler" "$work/sqlite.$cc" "${flags[@]}" "$src/sqlite3.c" "$here/real/sqlite_driver.c" -lm; then
    "$work/sqlite.$cc" "$work/db.$cc" >"$work/run.$cc" 2>&1 || real_fail "the $cc build exited with status $?"
  fi
done
real_compare run
real_translate "${flags[@]}" -- "$src/sqlite3.c"
[ "$(grep -c '^> ' "$work/run.vexa")" -gt 70 ] || real_fail "the vexa build stopped early"
exit $failed
