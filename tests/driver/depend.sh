#!/usr/bin/env bash
# Dependency rules byte for byte on a small tree: nested quoted headers found
# beside their includer, a guarded header included twice (listed once) and
# an unguarded one (listed twice), a header under an include directory that
# -MMD leaves out, and a header whose name holds a space.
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
  ./inc/a.h \
  ./inc/b.h \
  ./inc/twice.h \
  ./inc/twice.h \
  ./inc/my h.h \
  sys/lib/s.h

T
"$vexa" -M -Isys main.c >got.txt
same "-M" want.txt got.txt

cat >want.txt <<'T'
main.o: \
  main.c \
  ./inc/a.h \
  ./inc/b.h \
  ./inc/twice.h \
  ./inc/twice.h \
  ./inc/my h.h \
  sys/lib/s.h

./inc/a.h:

./inc/b.h:

./inc/twice.h:

./inc/twice.h:

./inc/my\ h.h:

sys/lib/s.h:

T
"$vexa" -M -MP -Isys main.c >got.txt
same "-M -MP" want.txt got.txt

cat >want.txt <<'T'
main.o: \
  main.c \
  ./inc/a.h \
  ./inc/b.h \
  ./inc/twice.h \
  ./inc/twice.h \
  ./inc/my h.h

T
"$vexa" -MMD -MF got.d -Isys -S -o main.s main.c
same "-MMD leaves out the include directory's header" want.txt got.d
[ -s main.s ] || { echo "FAIL: -MMD did not compile"; fail=1; }
exit $fail
