#!/usr/bin/env bash
# A program written with the Russian directives preprocesses exactly like
# its English twin: the two -E outputs are byte-identical.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

cat >en.h <<'C'
#pragma once
int from_header = 1;
C
cat >ru.h <<'C'
#прагма однократно
int from_header = 1;
C
cat >en.c <<'C'
#include "en.h"
#include "en.h"
#define SQUARE(x) ((x) * (x))
#define LIMIT 10
#if defined(LIMIT) && LIMIT > 5
int big = SQUARE(LIMIT);
#elif defined LIMIT
int small;
#else
int none;
#endif
#ifdef SQUARE
int has_square;
#endif
#ifndef MISSING
int no_missing;
#endif
#undef LIMIT
#ifdef LIMIT
int still;
#endif
#line 50 "renamed.c"
const char *where = __FILE__; int line = __LINE__;
#pragma weak ignored
#
#include_next <stddef.h>
size_t n;
C
sed -e 's/#include_next/#включить_след/; s/#include "en.h"/#включить "ru.h"/' \
    -e 's/#define/#определить/; s/#if defined(LIMIT)/#если определено(LIMIT)/' \
    -e 's/#elif defined/#иначеесли определено/; s/#else/#иначе/; s/#endif/#конецесли/' \
    -e 's/#ifdef/#еслиопр/; s/#ifndef/#еслинеопр/; s/#undef/#отменить/' \
    -e 's/#line/#строка/; s/#pragma/#прагма/' en.c >ru.c
if grep -q '^#[a-z]' ru.c; then
  echo "the twin still holds English directives:"; grep '^#[a-z]' ru.c; exit 1
fi
"$vexa" -E -P -o en.i en.c
"$vexa" -E -P -o ru.i ru.c
if ! cmp -s en.i ru.i; then
  echo "Russian and English twins preprocess differently:"; diff en.i ru.i; exit 1
fi
grep -q 'int big = ((10) \* (10));' en.i
[ "$(grep -c from_header en.i)" = 1 ]
grep -q 'const char \*where = "renamed.c"; int line = 50;' en.i
