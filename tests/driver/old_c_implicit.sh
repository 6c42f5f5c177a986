#!/usr/bin/env bash
# C90 rules: under -std=c89, -std=gnu89, -ansi and -fpermissive a call of an
# undeclared function declares `int f()` with gcc's warning, and the program
# links and runs; under C99 and later it stays an error.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > p.c <<'SRC'
int main(void) {
  if (twice(21) != 42) return 1;
  return twice(0) + later(3.5) - 3;
}
int twice(int x) { return 2 * x; }
int later(double d) { return (int)d; }
SRC
for opt in -std=c89 -std=gnu89 -ansi -fpermissive; do
  "$vexa" "$opt" -o p p.c 2>err.txt || { cat err.txt; echo "$opt: not compiled"; exit 1; }
  ./p || { echo "$opt: wrong result"; exit 1; }
  [ "$(grep -c "предупреждение: неявное объявление функции 'twice' \[-Wimplicit-function-declaration\]" err.txt)" = 1 ] ||
    { cat err.txt; echo "$opt: not one warning for twice"; exit 1; }
  grep -q "неявное объявление функции 'later'" err.txt || { cat err.txt; echo "$opt: no warning for later"; exit 1; }
done
for opt in -std=c99 -std=c11 -std=gnu17 ""; do
  if "$vexa" $opt -o p p.c 2>err.txt; then echo "${opt:-default}: accepted"; exit 1; fi
  grep -q "неявное объявление функции 'twice'$" err.txt || { cat err.txt; echo "${opt:-default}: no error"; exit 1; }
done
