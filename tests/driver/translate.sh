#!/usr/bin/env bash
# --translate=ru|en: the words of the language change, every other byte stays;
# every C file of the test corpus survives the round trip and compiles to the
# same code in both languages.
set -uo pipefail
vexa=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

# A source that touches every context the translator must tell apart.
printf '%s\n' \
  '#include <float.h>' \
  '  #  include "int.h"' \
  '%:define MAX(a, b) ((a) > (b) ? (a) : (b)) /* if */ // while' \
  '#if defined(X) && !defined Y || __LINE__' \
  '#error int must be 32 bits' \
  '#pragma once' \
  '#pragma pack(push, 1) static' \
  '#define STR(x) #x' \
  'static inline int interval(const char *s) {' \
  '  char c = '"'"'i'"'"'; double d = 1e+10, e = 0x1p-3;' \
  '  if (sizeof(long) > 4) return u8"for"[0] + c + __FILE__[0];' \
  '  ret\' \
  'urn main(), _Atomic_x, __func__, 0; }' >"$tmp/in.c"
printf '%s\n' \
  '#включить <float.h>' \
  '  #  включить "int.h"' \
  '%:определить MAX(a, b) ((a) > (b) ? (a) : (b)) /* if */ // while' \
  '#если определено(X) && !определено Y || __ЛИНИЯ__' \
  '#ошибка int must be 32 bits' \
  '#прагма однократно' \
  '#прагма pack(push, 1) static' \
  '#определить STR(x) #x' \
  'стат инлайн цел interval(конст символ *s) {' \
  '  символ c = '"'"'i'"'"'; двойн d = 1e+10, e = 0x1p-3;' \
  '  если (размер(длин) > 4) возврат u8"for"[0] + c + __ФАЙЛ__[0];' \
  '  ret\' \
  'urn main(), _Atomic_x, __func__, 0; }' >"$tmp/want.си"
"$vexa" --translate=ru "$tmp/in.c" >"$tmp/got.си" || fail "--translate=ru exited with $?"
cmp -s "$tmp/want.си" "$tmp/got.си" || {
  fail "--translate=ru output:"
  diff "$tmp/want.си" "$tmp/got.си"
}
"$vexa" --translate=en "$tmp/got.си" -o "$tmp/back.c" || fail "--translate=en -o exited with $?"
cmp -s "$tmp/in.c" "$tmp/back.c" || {
  fail "--translate=en did not give the original back:"
  diff "$tmp/in.c" "$tmp/back.c"
}
# главн and main are both kept as written.
printf 'цел главн(пусто) { возврат 0; }\r\n' >"$tmp/m.си"
printf 'int главн(void) { return 0; }\r\n' >"$tmp/m.want"
"$vexa" --translate=en "$tmp/m.си" | cmp -s - "$tmp/m.want" || fail "главн or the CRLF line end changed"

# Wrong use is a message and status 1.
expect_error() { # message arguments...
  local message=$1
  shift
  if "$vexa" "$@" >"$tmp/out" 2>"$tmp/err"; then
    fail "vexa $* succeeded"
  elif ! grep -qF -- "$message" "$tmp/err"; then
    fail "vexa $*: expected '$message', got: $(cat "$tmp/err")"
  fi
}
expect_error "unknown language for --translate: de" --translate=de "$tmp/in.c"
expect_error "--translate takes exactly one input file" --translate=ru "$tmp/in.c" "$tmp/m.си"
expect_error "cannot open" --translate=ru "$tmp/missing.c"

# The whole C corpus, each file with its own flags.
count=0
for src in "$here"/../c/*.c "$here"/../c/*.си; do
  # shellcheck disable=SC2046
  bash "$here/../translate_check.sh" "$vexa" "$src" $(sed -n '1s|^// flags: ||p' "$src") || failed=1
  count=$((count + 1))
done
echo "$count corpus files translated both ways"
exit $failed
