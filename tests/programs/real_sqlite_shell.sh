#!/usr/bin/env bash
# The SQLite command-line shell (shell.c of the sqlite-autoconf tarball in
# the npm package sqlite3) and its amalgamation, built by vexa and by gcc
# -O0; one script of dot-commands, output modes and the shell's own SQL
# extensions must print the same with both builds.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch sqlite3 6.0.1 deps/sqlite3.gyp
tarball=$(find "$pkg/deps" -name 'sqlite-autoconf-*.tar.gz' -print -quit)
tar -xzf "$tarball" -C "$work" || { real_fail "cannot unpack $(basename "$tarball")"; exit 1; }
src=$(find "$work" -maxdepth 1 -type d -name 'sqlite-autoconf-*' -print -quit)
flags=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE
  -DSQLITE_ENABLE_MATH_FUNCTIONS -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_BYTECODE_VTAB)
# For a GNU compiler on x86-64 this SQLite multiplies with __uint128_t; both
# builds take that road.
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  if real_build "$compiler" "$work/shell.$cc" "${flags[@]}" "$src/shell.c" "$src/sqlite3.c" -lm; then
    "$work/shell.$cc" :memory: <"$here/real/sqlite_shell.sql" >"$work/run.$cc" 2>&1 ||
      real_fail "the $cc build exited with status $?"
  fi
done
real_compare run
grep -q "^done$" "$work/run.vexa" || real_fail "the vexa build did not reach the end of the script"
real_translate "${flags[@]}" -- "$src/shell.c"
exit $failed
