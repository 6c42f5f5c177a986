#!/usr/bin/env bash
# #include and #include_next through vexa -E: where each form searches,
# chains of same-named headers, computed names, directories that share a
# header's name; and what -E prints as written: literals and numbers.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0

expect() { # description expected-output vexa-arguments...
  local what=$1 want=$2
  shift 2
  local got
  if ! got=$("$vexa" -E -P "$@" 2>&1); then
    echo "FAIL $what: vexa failed: $got"; fail=1; return
  fi
  if [ "$got" != "$want" ]; then
    printf 'FAIL %s\n--- expected\n%s\n--- got\n%s\n' "$what" "$want" "$got"; fail=1
  fi
}

# A chain of three headers of one name: each #include_next goes on after
# the directory where its own file was found, and the chain ends.
mkdir d1 d2 d3
printf 'one\n#include_next <x.h>\n' >d1/x.h
printf 'two\n#include_next <x.h>\n' >d2/x.h
printf 'three\n' >d3/x.h
printf '#include <x.h>\nend\n' >chain.c
expect "include_next chain" $'one\ntwo\nthree\nend' -Id1 -Id2 -Id3 chain.c

# Found by a search in the second directory: #include_next looks in the
# third and later ones only.
printf 'second\n#include_next <y.h>\n' >d2/y.h
printf 'third\n' >d3/y.h
printf '#include <y.h>\n' >second.c
expect "include_next after a search" $'second\nthird' -Id1 -Id2 -Id3 second.c

# A quoted name is looked up beside the including file first; <...> is not.
mkdir sub inc
printf 'sub-local\n' >sub/a.h
printf 'from-path\n' >inc/a.h
printf '#include "a.h"\n#include <a.h>\n' >sub/main.c
expect "quoted versus angle" $'sub-local\nfrom-path' -Iinc sub/main.c

# Absolute names, computed names, a name with spaces.
printf 'absolute\n' >"$tmp/abs.h"
printf '#include "%s"\n#include <%s>\n' "$tmp/abs.h" "$tmp/abs.h" >abs.c
expect "absolute names" $'absolute\nabsolute' abs.c
printf 'spaced\n' >"inc/a b.h"
printf '#define HDR <a.h>\n#define Q "sub/a.h"\n#include HDR\n#include Q\n#include <a b.h>\n' >computed.c
expect "computed and spaced names" $'from-path\nsub-local\nspaced' -Iinc computed.c

# A directory named like the header does not stop the search.
mkdir d1/w.h
printf 'real-w\n' >d2/w.h
printf '#include <w.h>\n' >dir.c
expect "directory skipped" 'real-w' -Id1 -Id2 dir.c

# Guards: skipped while the macro is defined, read again after #undef.
printf '#ifndef G\n#define G\nguarded\n#endif\n' >inc/g.h
printf '#include <g.h>\n#include <g.h>\n#undef G\n#include <g.h>\n' >guard.c
expect "include guard" $'guarded\nguarded' -Iinc guard.c

# Under -E adjacent literals are printed as written, none is lost.
printf 'char *s = "a" "b" L"c";\n' >strings.c
expect "literals not joined under -E" 'char *s = "a" "b" L"c";' strings.c

# Preprocessing numbers that are no C constants are fine when only printed.
printf '#define VERSION 1.2.3\nv VERSION 08 1e\n' >numbers.c
expect "pp-numbers under -E" 'v 1.2.3 08 1e' numbers.c

# #warning goes to standard error and -E still succeeds.
printf '#warning careful\nafter\n' >warn.c
if ! out=$("$vexa" -E -P warn.c 2>warn.err) || [ "$out" != after ] || ! grep -q предупреждение warn.err; then
  echo "FAIL #warning: status, output or message"; fail=1
fi
# A file is known by its identity, not its spelling: #pragma once and the
# include-guard cache hold through another path to the same file, and a
# hard link to it, as with gcc; the file is read (and listed) once.
mkdir idn
printf '#pragma once\nonce\n' >idn/once.h
printf '#ifndef G_H\n#define G_H\nguarded\n#endif\n' >idn/g.h
ln idn/once.h idn/hard.h
printf '#include "idn/once.h"\n#include "./idn/once.h"\n#include "idn/../idn/hard.h"\n#include "idn/g.h"\n#include "./idn/g.h"\nend\n' >ident.c
expect "pragma once and guards by identity" $'once\nguarded\nend' ident.c
got=$("$vexa" -M ident.c)
want=$'ident.o: \\\n  ident.c \\\n  idn/once.h \\\n  idn/g.h'
[ "$got" = "$want" ] || { printf 'FAIL -M lists each file once\n%s\n' "$got"; fail=1; }

exit $fail
