#!/usr/bin/env bash
# tree-sitter (the parsing library shipped in the npm package tree-sitter)
# with its C grammar (npm package tree-sitter-c, a 4 MB generated parser),
# built by vexa and by gcc -O0; both parse the same C files, walk, query,
# edit and re-parse them, and must print the same.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch tree-sitter 0.25.1 vendor/tree-sitter/lib/src/lib.c
lib=$pkg/vendor/tree-sitter/lib
real_fetch tree-sitter-c 0.24.1 src/parser.c
grammar=$pkg/src

inputs=("$here/real/sqlite_driver.c" "$here/real/tree_sitter_driver.c" "$lib/src/parser.c" "$lib/src/query.c")
for cc in vexa gcc; do
  compiler=$vexa extra=(-include "$here/real/sync_builtins.h")
  [ $cc = gcc ] && compiler=gcc extra=()
  if real_build "$compiler" "$work/ts.$cc" "${extra[@]}" -I"$lib/include" -I"$lib/src" -I"$grammar" "$lib/src/lib.c" \
    "$grammar/parser.c" "$here/real/tree_sitter_driver.c"; then
    "$work/ts.$cc" "${inputs[@]}" >"$work/run.$cc" 2>&1 || real_fail "the $cc build exited with status $?"
  fi
done
real_compare run
grep -q "captures" "$work/run.vexa" || real_fail "the vexa build printed no query results"
real_translate -include "$here/real/sync_builtins.h" -I"$lib/include" -I"$lib/src" -I"$grammar" -- "$lib/src/lib.c" \
  "$lib/src/parser.c" "$lib/src/query.c" "$grammar/parser.c"
exit $failed
