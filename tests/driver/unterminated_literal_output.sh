#!/usr/bin/env bash
# A literal without its closing quote is printed by -E as written, wherever
# it stands, and the run succeeds; compiling the same text fails.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

cat >open.c <<'C'
#define Q it's
Q here
x = "open; /* not a comment
#if 0
don't
#endif
y = 1_000;
C
cat >want.txt <<'C'
it's here
x = "open; /* not a comment
y = 1_000;
C
"$vexa" -E -P open.c >got.txt
diff -u want.txt got.txt

if "$vexa" -S -o open.s open.c 2>err.txt; then
  echo "FAIL: compiling an unterminated literal succeeded"; exit 1
fi
grep -q 'незакрытый символьный литерал' err.txt
