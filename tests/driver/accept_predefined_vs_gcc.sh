#!/usr/bin/env bash
# The target description that headers test without a guard: each macro
# expands to exactly gcc's text for x86-64, while __GNUC__ stays undefined
# and __SIZEOF_LONG_DOUBLE__ keeps vexa's own value.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v gcc >/dev/null || { echo "gcc not found; skipped"; exit 0; }
cd "$tmp"

names=(__BYTE_ORDER__ __ORDER_LITTLE_ENDIAN__ __ORDER_BIG_ENDIAN__ __ORDER_PDP_ENDIAN__
  __CHAR_BIT__ __SCHAR_MAX__ __SHRT_MAX__ __INT_MAX__ __LONG_MAX__ __LONG_LONG_MAX__
  __WCHAR_MAX__ __SIZE_MAX__ __PTRDIFF_MAX__ __INTMAX_MAX__ __UINTMAX_MAX__
  __INTPTR_MAX__ __UINTPTR_MAX__ __INT8_TYPE__ __INT16_TYPE__ __INT32_TYPE__
  __INT64_TYPE__ __UINT8_TYPE__ __UINT16_TYPE__ __UINT32_TYPE__ __UINT64_TYPE__
  __INTPTR_TYPE__ __UINTPTR_TYPE__ __PTRDIFF_TYPE__ __WCHAR_TYPE__ __WINT_TYPE__
  __INTMAX_TYPE__ __UINTMAX_TYPE__ __CHAR16_TYPE__ __CHAR32_TYPE__)
# One line per macro, "NAME" and its expansion, so a difference names it.
for n in "${names[@]}"; do printf '"%s" %s\n' "$n" "$n"; done >m.c
"$vexa" -E m.c >vexa.txt
gcc -E -P m.c | grep -v '^$' >gcc.txt
fail=0
diff -u gcc.txt vexa.txt || { echo "FAIL: expansions differ from gcc's (- gcc, + vexa)"; fail=1; }

printf '__GNUC__ __SIZEOF_LONG_DOUBLE__\n' >own.c
got=$("$vexa" -E own.c)
[ "$got" = "__GNUC__ 8" ] || { echo "FAIL: vexa's own choices: $got"; fail=1; }
exit $fail
