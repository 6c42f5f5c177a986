#!/usr/bin/env bash
# An IR test: the IR that -emit-ir prints for NAME.c (after lowering, after
# SSA construction, after the passes) must be exactly NAME.ir; the
# verifier runs after every pass, so a broken pass fails here too.
set -euo pipefail
vexa=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$vexa" -S -emit-ir -o "$tmp/out.s" "$src" >"$tmp/got.ir"
diff -u "${src%.c}.ir" "$tmp/got.ir"
