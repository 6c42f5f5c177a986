#!/usr/bin/env bash
# -E prints digraphs as they were written, and keeps apart the tokens a
# digraph could swallow ("%" then ":" must not come out as "%:").
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > d.c <<'SRC'
%:define COLON :
%:define PCT %
int a<:2:> = <%1, 2%>;
int b = 5 PCT COLON
SRC
"$vexa" -E -P -o d.i d.c
expected='int a<:2:> = <%1, 2%>;
int b = 5 % :'
[ "$(cat d.i)" = "$expected" ] || { echo "unexpected -E output:"; cat d.i; exit 1; }
