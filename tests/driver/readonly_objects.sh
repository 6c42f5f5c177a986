#!/usr/bin/env bash
# Stores into read-only objects are errors, each naming what is read-only
# as gcc does (a variable, a member, a member of a const object, or memory
# reached through a pointer), with the caret under the operator; a const
# object may still be initialized, and what is not const stays writable.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
pre='struct S { int a; const int b; struct { const int c; } in; };
const struct S cs; struct S s, t; const struct S *cp; const int k = 1; const int arr[2];
struct W { const int w; } w1, w2; int *const fixed = 0;'
fail=0
# body|caret column|message
while IFS='|' read -r body col msg; do
  printf '%s\nvoid f(const char *q) { %s }\n' "$pre" "$body" >t.c
  if "$vexa" -c t.c -o t.o 2>err.txt; then
    echo "accepted: $body"; fail=1; continue
  fi
  want="t.c:4:"
  if ! grep -qF "$msg" err.txt || ! head -1 err.txt | grep -q "^$want"; then
    echo "wrong message for: $body"; cat err.txt; fail=1; continue
  fi
  # The caret line repeats the "t.c:4: " header's width in spaces.
  got=$(sed -n 2p err.txt | awk '{ print index($0, "^") - length("t.c:4: ") }')
  [ "$got" = "$col" ] || { echo "caret at column $got, not $col: $body"; cat err.txt; fail=1; }
done <<'CASES'
k = 2;|27|^ присваивание переменной только для чтения 'k'
k++;|26|^ инкремент переменной только для чтения 'k'
--k;|25|^ декремент переменной только для чтения 'k'
k += 3;|27|^ присваивание переменной только для чтения 'k'
s.b = 2;|29|^ присваивание члена только для чтения 'b'
s.in.c++;|31|^ инкремент члена только для чтения 'c'
s.in = t.in;|30|^ присваивание члена только для чтения 'in'
cs.a = 1;|30|^ присваивание члена 'a' в объекте только для чтения
cp->a = 3;|31|^ присваивание члена 'a' в объекте только для чтения
w1 = w2;|28|^ присваивание переменной только для чтения 'w1'
fixed = 0;|31|^ присваивание переменной только для чтения 'fixed'
q[0] = 'x';|30|^ присваивание в памяти только для чтения
*q = 0;|28|^ присваивание в памяти только для чтения
arr[1] = 5;|32|^ присваивание в памяти только для чтения
CASES
# What may be written: the initializations, a pointer to const itself, a
# non-const member, and through a cast that drops the qualifier.
cat >ok.c <<'SRC'
struct S { int a; const int b; };
int main(void) {
  const int k = 4;
  const char *q = "ab";
  q++;
  struct S s = {1, 2};
  s.a = 3;
  const struct S c = s;
  int x = 0;
  const int *p = &x;
  *(int *)p = 5;
  const int v[2] = {k, c.b};
  return (k + s.a + x + v[1] + (q[0] == 'b')) == 15 ? 0 : 1;
}
SRC
"$vexa" -o ok ok.c && ./ok || { echo "valid stores refused or wrong"; fail=1; }
exit $fail
