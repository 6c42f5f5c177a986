#!/usr/bin/env bash
# Dependency rules byte for byte on a small tree: nested quoted headers found
# beside their includer, a guarded header included twice (listed once) and
# an unguarded one (listed twice), a header whose name holds a space, and
# what -MMD leaves out: headers found through -isystem (and the ones beside
# them), never those found through -I. Then where -MD and -MMD put the file
# and which target it names, as gcc does, also through -Wp,.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
same() { # description expected-file actual-file
  if ! cmp -s "$2" "$3"; then echo "FAIL $1:"; diff "$2" "$3" || true; fail=1; fi
}

mkdir -p inc sys/lib
printf '#include "b.h"\n#include "b.h"\n#include "twice.h"\n#include "twice.h"\n' >inc/a.h
printf '#ifndef B_H\n#define B_H\n#endif\n' >inc/b.h
printf '/* no guard */\n' >inc/twice.h
printf '#pragma once\n' >sys/lib/s.h
printf '#include <lib/s.h>\n#include <lib/s.h>\n' >"inc/my h.h"
printf '#include "inc/a.h"\n#include "inc/my h.h"\nint x;\n' >main.c

cat >want.txt <<'T'
main.o: \
  main.c \
  inc/a.h \
  inc/b.h \
  inc/twice.h \
  inc/twice.h \
  inc/my\ h.h \
  sys/lib/s.h

T
"$vexa" -M -Isys main.c >got.txt
same "-M" want.txt got.txt

cat >want.txt <<'T'
main.o: \
  main.c \
  inc/a.h \
  inc/b.h \
  inc/twice.h \
  inc/twice.h \
  inc/my\ h.h \
  sys/lib/s.h

inc/a.h:

inc/b.h:

inc/twice.h:

inc/twice.h:

inc/my\ h.h:

sys/lib/s.h:

T
"$vexa" -M -MP -Isys main.c >got.txt
same "-M -MP" want.txt got.txt

printf '#include "near.h"\n' >>sys/lib/s.h
printf '/* beside s.h */\n' >sys/lib/near.h
local='main.c \
  inc/a.h \
  inc/b.h \
  inc/twice.h \
  inc/twice.h \
  inc/my\ h.h'
printf 'main.s: \\\n  %s\n\n' "$local" >want.txt
"$vexa" -MMD -MF got.d -isystem sys -S -o main.s main.c
same "-MMD leaves out the -isystem headers" want.txt got.d
[ -s main.s ] || { echo "FAIL: -MMD did not compile"; fail=1; }
printf 'main.s: \\\n  %s \\\n  sys/lib/s.h \\\n  sys/lib/near.h\n\n' "$local" >want.txt
"$vexa" -MMD -MF got.d -Isys -S -o main.s main.c
same "-MMD keeps the -I headers" want.txt got.d
printf 'main.o: \\\n  %s\n\n' "$local" >want.txt
"$vexa" -MM -isystem sys main.c >got.txt
same "-MM" want.txt got.txt

# -MD with -c -o build/f1.o writes build/f1.d for the target build/f1.o;
# without -o, main.d here for main.o.
mkdir build
printf 'build/f1.o: \\\n  %s\n\n' "$local" >want.txt
"$vexa" -MMD -isystem sys -c main.c -o build/f1.o
same "-MMD -o build/f1.o" want.txt build/f1.d
[ ! -e f1.d ] && [ ! -e main.d ] || { echo "FAIL: -MMD wrote a stray file here"; fail=1; }
printf 'main.o: \\\n  %s\n\n' "$local" >want.txt
"$vexa" -MMD -isystem sys -c main.c
same "-MMD without -o" want.txt main.d
rm -f main.d

# The same for a .S file, and under -save-temps (its compile step starts
# from the .i, which lists nothing).
printf '#include "inc/b.h"\n  .text\n' >asm.S
printf 'build/asm.o: \\\n  asm.S \\\n  inc/b.h\n\n' >want.txt
"$vexa" -MMD -c asm.S -o build/asm.o
same "-MMD on a .S" want.txt build/asm.d
printf 'build/f3.o: \\\n  %s\n\n' "$local" >want.txt
"$vexa" -save-temps -MMD -isystem sys -c main.c -o build/f3.o
same "-MMD -save-temps" want.txt build/f3.d

# -Wp,-MD,FILE and -Wp,-MMD,FILE name the file; the target is the source's
# name. Other preprocessor words in -Wp, act as on the command line.
printf 'main.o: \\\n  %s\n\n' "$local" >want.txt
"$vexa" -c main.c -o build/f2.o -Wp,-MMD,build/f2.dep,-isystem,sys
same "-Wp,-MMD,FILE" want.txt build/f2.dep
printf '#ifndef FROM_WP\n#error\n#endif\n' >wp.c
"$vexa" -c wp.c -o build/wp.o -Wp,-MD,build/wp.dep,-DFROM_WP || { echo "FAIL: -Wp,-D"; fail=1; }
printf 'wp.o: \\\n  wp.c\n\n' >want.txt
same "-Wp,-MD,FILE" want.txt build/wp.dep
if "$vexa" -c wp.c -Wp,-fno-such 2>err.txt; then echo "FAIL: -Wp,-fno-such accepted"; fail=1; fi
grep -q "unknown preprocessor option" err.txt || { echo "FAIL: -Wp,-fno-such: $(cat err.txt)"; fail=1; }
exit $fail
