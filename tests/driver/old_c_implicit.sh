#!/usr/bin/env bash
# C90 rules: under -std=c89, -std=gnu89, -ansi and -fpermissive a call of an
# undeclared function declares `int f()`, and a declaration without a type
# is an int, each with gcc's warning, and the program links and runs; under
# C99 and later both stay errors.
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

# Implicit int: every place gcc names, each warned once where gcc points.
cat > q.c <<'SRC'
static x;
const y = 3;
f(a, b) { return a + b; }
g(a, b) int a; { return a * b; }
h(void) { register i; auto j = 2; static k; i = 4; return i + j + k; }
main() { unsigned u = 5; return f(1, 2) + g(2, 3) + h() + x + y + u - 23; }
SRC
cat > want.txt <<'TXT'
q.c:1:8 тип по умолчанию int в объявлении 'x'
q.c:2:7 тип по умолчанию int в объявлении 'y'
q.c:3:1 тип возвращаемого значения по умолчанию int
q.c:3:1 тип 'a' по умолчанию int
q.c:3:1 тип 'b' по умолчанию int
q.c:4:1 тип возвращаемого значения по умолчанию int
q.c:4:1 тип 'b' по умолчанию int
q.c:5:1 тип возвращаемого значения по умолчанию int
q.c:5:20 тип по умолчанию int в объявлении 'i'
q.c:5:28 тип по умолчанию int в объявлении 'j'
q.c:5:42 тип по умолчанию int в объявлении 'k'
q.c:6:1 тип возвращаемого значения по умолчанию int
TXT
# "FILE:LINE: source" then a caret line; the caret's column is counted from
# the start of the source text.
where() {
  awk '/^q\.c:[0-9]+: / { split($0, h, ": "); file_line = h[1]; prefix = length(h[1]) + 2; next }
       /\^ предупреждение: / { col = index($0, "^") - prefix; msg = $0; sub(/.*\^ предупреждение: /, "", msg);
         sub(/ \[-Wimplicit-int\]$/, "", msg); print file_line ":" col " " msg }' "$1"
}
for opt in -std=c89 -std=gnu89 -ansi -fpermissive; do
  "$vexa" "$opt" -o q q.c 2>err.txt || { cat err.txt; echo "$opt: implicit int not compiled"; exit 1; }
  ./q || { echo "$opt: implicit int: wrong result"; exit 1; }
  [ "$(grep -c '\[-Wimplicit-int\]$' err.txt)" = 12 ] || { cat err.txt; echo "$opt: not 12 warnings"; exit 1; }
  where err.txt | diff -u want.txt - || { echo "$opt: implicit int warnings differ"; exit 1; }
done
for opt in -std=c99 -std=gnu17 ""; do
  if "$vexa" $opt -o q q.c 2>err.txt; then echo "${opt:-default}: implicit int accepted"; exit 1; fi
  grep -q "тип по умолчанию int в объявлении 'x'$" err.txt || { cat err.txt; echo "${opt:-default}: no error"; exit 1; }
done
