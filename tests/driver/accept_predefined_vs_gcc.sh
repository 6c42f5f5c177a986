#!/usr/bin/env bash
# The target description that headers test without a guard: each macro
# expands to exactly gcc's text for x86-64. vexa claims GNU C 4.2.1, names
# itself with its own macros, and sizes long double as it really is.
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
"$vexa" -E -P m.c >vexa.txt
gcc -E -P m.c | grep -v '^$' >gcc.txt
fail=0
diff -u gcc.txt vexa.txt || { echo "FAIL: expansions differ from gcc's (- gcc, + vexa)"; fail=1; }

printf '__GNUC__ __GNUC_MINOR__ __GNUC_PATCHLEVEL__ __GNUC_STDC_INLINE__ __vexa__ __SIZEOF_LONG_DOUBLE__\n' >own.c
got=$("$vexa" -E -P own.c)
[ "$got" = "4 2 1 1 1 16" ] || { echo "FAIL: vexa's own choices: $got"; fail=1; }
printf 'int main(void) { return !(__SIZEOF_LONG_DOUBLE__ == sizeof(long double) && __vexa_major__ >= 0 &&\n'\
'  sizeof __VERSION__ > 1 && (__vexa_major__ | __vexa_minor__ | __vexa_patchlevel__) >= 0); }\n' >own.c
"$vexa" own.c -o own && ./own || { echo "FAIL: __VERSION__ or vexa's version macros"; fail=1; }
exit $fail
