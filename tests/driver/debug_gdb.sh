#!/usr/bin/env bash
# Debugging information under -g, seen through gdb: a breakpoint on a
# function stops at its first body line with the arguments shown, `print`
# shows parameters, locals, struct values, members and strings, `ptype` the
# struct, `info locals` the variables of the scopes around the stop,
# `finish` the value returned, `bt` the frames with arguments; the same for
# the Russian-C twin, whose names are Cyrillic. The information passes
# readelf, objdump and (when present) llvm-dwarfdump --verify; -g0 has none,
# -g1 only the functions, -gdwarf-4 is DWARF 4.
set -euo pipefail
vexa=$1
if ! command -v gdb >/dev/null; then
  echo "gdb not installed: skipping"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
export LC_ALL=C.UTF-8

cat > prog.c <<'SRC'
#include <stdio.h>
struct point {
  double x;
  int tag : 4;
  const char *label;
};
static int sq(int v) {
  int r = v * v;
  return r;
}
static double shift(struct point *p, double by) {
  p->x += by;
  return p->x;
}
int main(void) {
  struct point p = {1.5, 3, "привет"};
  const char *word = "hello";
  int total = 0;
  for (int i = 1; i <= 3; i++) {
    int k = sq(i);
    total += k;
  }
  shift(&p, total);
  printf("%s %d %g\n", word, total, p.x);
  return 0;
}
SRC
cat > прог.си <<'SRC'
#включить <stdio.h>
структ точка {
  двойн х;
  цел метка : 4;
  конст символ *имя;
};
стат цел квадрат(цел в) {
  цел р = в * в;
  возврат р;
}
стат двойн сдвиг(структ точка *т, двойн на) {
  т->х += на;
  возврат т->х;
}
цел главн(пусто) {
  структ точка т = {1.5, 3, "привет"};
  конст символ *слово = "мир";
  цел итог = 0;
  для (цел и = 1; и <= 3; и++) {
    цел к = квадрат(и);
    итог += к;
  }
  сдвиг(&т, итог);
  printf("%s %d %g\n", слово, итог, т.х);
  возврат 0;
}
SRC

fail=0
# expect OUTPUT LINE...: every line must occur in the output.
expect() {
  local out=$1
  shift
  for want in "$@"; do
    grep -qF -- "$want" <<<"$out" || { echo "FAIL: missing: $want"; fail=1; }
  done
}

session() { # program, then gdb commands
  local prog=$1
  shift
  local args=()
  for c in "$@"; do args+=(-ex "$c"); done
  # gdb's status is that of its last command; the output is what is checked.
  gdb -batch -nx "${args[@]}" "./$prog" 2>&1 </dev/null || true
}

check() { # source, sq, shift, main, p, word, total, k, i, point, x, tag, label, hello, v, r, by
  local src=$1 sq=$2 shift_fn=$3 main=$4 p=$5 word=$6 total=$7 k=$8 i=$9
  local point=${10} x=${11} tag=${12} label=${13} hello=${14} v=${15} r=${16} by=${17}
  "$vexa" -g -o prog "$src"
  ./prog >/dev/null
  local out
  out=$(session prog "break $sq" run continue continue bt "info locals" finish "info locals" \
    "print $p" "print $p.$x" "print $word" "ptype $p" "break $shift_fn" continue "print *$p" \
    "print $p->$label" finish)
  echo "$out"
  expect "$out" \
    "Breakpoint 1, $sq ($v=1) at $src:8" \
    "8	  " \
    "#0  $sq ($v=3) at $src:8" \
    "in $main () at $src:20" \
    "$r = 4" \
    "Value returned is \$1 = 9" \
    "$k = 0" "$i = 3" "$total = 5" \
    "$p = {$x = 1.5, $tag = 3, $label = 0x" "\"привет\"}" \
    "\$3 = 1.5" \
    "$word = 0x" "\"$hello\"" \
    "type = struct $point {" "    double $x;" "    int $tag : 4;" "    const char *$label;" \
    "Breakpoint 2, $shift_fn ($p=0x" ", $by=14) at $src:12" \
    "Value returned is \$7 = 15.5"
}

check prog.c sq shift main p word total k i point x tag label hello v r by
check прог.си квадрат сдвиг главн т слово итог к и точка х метка имя мир в р на
out=$(session prog "complete break квад")
expect "$out" "break квадрат"

# More kinds of types and storage: an enum with a negative value, a union
# holding a typedef'd struct, a VLA, a static local, a thread-local, a
# two-dimensional array, a realigned frame.
cat > kinds.c <<'SRC'
enum mode { OFF = -1, ON = 7 };
typedef struct pair { short lo, hi; } pair_t;
_Thread_local int per_thread = 11;
static char grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
int sum(int n) {
  int vla[n];
  static int calls;
  _Alignas(64) char wide[64] = "over-aligned";
  for (int i = 0; i < n; i++) vla[i] = i * 10;
  calls++;
  enum mode m = ON;
  union { int whole; pair_t parts; } u = {.whole = 0x20001};
  return vla[n - 1] + m + u.parts.hi + calls + grid[1][2] + per_thread + (wide[0] == 'o');
}
int main(void) { return sum(4) == 30 + 7 + 2 + 1 + 6 + 11 + 1 ? 0 : 1; }
SRC
"$vexa" -g -o kinds kinds.c
./kinds
out=$(session kinds "break 13" run "print vla" "print m" "print u" "print calls" "print grid" \
  "print per_thread" "print (enum mode)-1" "whatis pair_t" "print wide" "print n" "up" "info frame")
expect "$out" "sum (n=4) at kinds.c:13" "\$1 = {0, 10, 20, 30}" "\$2 = ON" \
  "\$3 = {whole = 131073, parts = {lo = 1, hi = 2}}" "\$4 = 1" "\$5 = {\"\\001\\002\\003\", \"\\004\\005\\006\"}" \
  "\$6 = 11" "\$7 = OFF" "type = struct pair" "\$8 = \"over-aligned\"" "\$9 = 4" "in main () at kinds.c:15"

# Qualifiers are part of the type gdb shows, nested as gcc nests them;
# _Atomic is DWARF 5's and, as with gcc, left out of DWARF 4.
cat > quals.c <<'SRC'
#include <string.h>
_Atomic int counter = 1;
const volatile int port = 2;
const void *opaque;
const char *const names[2] = {"a", "b"};
struct box { const int id; volatile char *io; };
int measure(const char *s, int *restrict out) {
  const int n = (int)strlen(s);
  struct box b = {n, 0};
  *out = n + b.id;
  return *out;
}
int main(void) {
  int r;
  return measure("abc", &r) == 6 && counter + port == 3 && names[1][0] == 'b' ? 0 : 1;
}
SRC
for version in 5 4; do
  "$vexa" -gdwarf-$version -o quals quals.c
  ./quals
  out=$(session quals "break measure" run "ptype s" "ptype n" "ptype out" "whatis counter" \
    "ptype port" "whatis opaque" "whatis names" "ptype b")
  expect "$out" "type = const char *" "type = const int" "type = int * restrict" \
    "type = const volatile int" "type = const void *" "type = const char * const[2]" \
    "    const int id;" "    volatile char *io;"
  atomic=$([ $version = 5 ] && echo "_Atomic int" || echo "int")
  grep -qx "type = $atomic" <<<"$out" || { echo "FAIL: DWARF $version: counter is not $atomic"; fail=1; }
done
"$vexa" -g -c -o quals.o quals.c
errs=$(readelf --debug-dump=info quals.o 2>&1 >/dev/null)
[ -z "$errs" ] || { echo "FAIL: readelf on the qualifiers: $errs"; fail=1; }

# A variable declared through a typedef shows the typedef's name, with
# the qualifiers the declaration adds; one whose declarator derives a
# pointer from it shows the underlying type (gcc shows `myint *`).
cat > names.c <<'SRC'
typedef int myint;
typedef myint myint2;
typedef const char *cstr;
typedef struct { int a; } anon_t;
myint g = 3;
static myint2 g2 = 4;
int plain = 5;
int use(myint p, const myint q) {
  myint x = p + q, *px = &x;
  cstr s = "hi";
  anon_t an = {7};
  static myint st = 8;
  int y = (int)sizeof(myint);
  volatile myint vx = 9;
  return x + *px + s[0] + an.a + st + y + vx + g + g2 + plain;
}
int main(void) { return use(1, 2) == 3 + 3 + 'h' + 7 + 8 + 4 + 9 + 3 + 4 + 5 ? 0 : 1; }
SRC
"$vexa" -g -o names names.c
./names
out=$(session names "break 15" run "whatis x" "whatis s" "whatis an" "whatis st" "whatis y" \
  "whatis vx" "whatis g" "whatis g2" "whatis plain" "whatis p" "whatis q" "ptype x" "whatis px")
got=$(grep '^type = ' <<<"$out" | tr '\n' '|')
want='type = myint|type = cstr|type = anon_t|type = myint|type = int|type = volatile myint|'
want+='type = myint|type = myint2|type = int|type = myint|type = const myint|type = int|type = int *|'
[ "$got" = "$want" ] || { echo "FAIL: typedef names: $got"; fail=1; }

# Static locals of one name in two blocks: each is seen in its own block.
cat > statics.c <<'SRC'
int f(int x) {
  static int top = 100;
  if (x) {
    static int count = 1;
    count++;
    return count + top;
  } else {
    static int count = 50;
    count += 3;
    return count + top;
  }
}
int main(void) {
  int a = f(1);
  return a + f(0) == 102 + 153 ? 0 : 1;
}
SRC
"$vexa" -g -o statics statics.c
./statics
out=$(session statics "break 6" "break 10" run "print count" continue "print count" "print top")
expect "$out" "\$1 = 2" "\$2 = 53" "\$3 = 100"

# Stepping visits the lines gcc -O0's code visits: `next` through main and
# `step` into the calls, out through the closing braces.
if command -v gcc >/dev/null; then
  gcc -g -O0 -o prog_gcc prog.c
  "$vexa" -g -o prog prog.c
  for how in next step; do
    cmds=("break main" run)
    for _ in $(seq 30); do cmds+=("$how"); done
    lines() { session "$1" "${cmds[@]}" | grep -E '^[0-9]+	|^[a-z]+ \(' | sed 's/ (.*//; s/	.*//' | tr '\n' ' '; }
    want=$(lines prog_gcc)
    got=$(lines prog); echo "$how: $got"
    [ "$got" = "$want" ] || { echo "FAIL: $how visits $got; gcc's code: $want"; fail=1; }
  done
fi

# The object's information is well formed for the binutils readers and gdb.
"$vexa" -g -c -o prog.o prog.c
for reader in "readelf --debug-dump=info" "objdump --dwarf=info"; do
  # shellcheck disable=SC2086
  errs=$($reader prog.o 2>&1 >/dev/null)
  [ -z "$errs" ] || { echo "FAIL: $reader: $errs"; fail=1; }
done
# Variables say where they were declared: `r` on line 8, `k` on line 20.
info=$(readelf --debug-dump=info prog.o)
while read -r name line; do
  grep -A2 "DW_AT_name *: $name\$" <<<"$info" | grep -q "DW_AT_decl_line *: $line\$" ||
    { echo "FAIL: no declaration line $line for $name"; fail=1; }
done <<<$'r 0x8\nk 0x14'
# A function is declared on the line of its definition's name, not of its
# brace nor of an earlier prototype, at -g1 too (as gcc: 6, 10 and 14).
printf 'static int\nf(int);\nint g(void);\n\nstatic int\nf(int x)\n{\n  return x;\n}\nint g(void) {\n  return f(1);\n}\nint\nmain\n(void)\n{ return g() - 1; }\n' >decl.c
for level in -g -g1; do
  "$vexa" $level -c -o decl.o decl.c
  got=$(readelf --debug-dump=info decl.o | grep -A6 DW_TAG_subprogram |
    sed -n 's/.*DW_AT_name *: \(.*\)/\1/p; s/.*DW_AT_decl_line *: \(.*\)/\1/p' | tr '\n' ' ')
  [ "$got" = "main 0xe g 0xa f 0x6 " ] || { echo "FAIL: $level: function lines: $got"; fail=1; }
done
if command -v llvm-dwarfdump >/dev/null; then
  llvm-dwarfdump --verify prog.o >verify.txt 2>&1 || { cat verify.txt; fail=1; }
  for src in quals.c names.c; do
    for version in 4 5; do
      "$vexa" -gdwarf-$version -c -o check.o $src
      llvm-dwarfdump --verify check.o >verify.txt 2>&1 || { cat verify.txt; fail=1; }
    done
  done
fi
"$vexa" -g -o prog prog.c
out=$(session prog "maint info symtabs")
expect "$out" "debugformat DWARF 5" "producer vexa "

# -gdwarf-4 is DWARF 4 and works as well.
"$vexa" -gdwarf-4 -o prog4 prog.c
out=$(session prog4 "maint info symtabs" "break sq" run "info locals")
expect "$out" "debugformat DWARF 4" "sq (v=1) at prog.c:8" "r = "

# -g1: functions and lines without variables; -g0 after -g: nothing.
"$vexa" -g1 -o prog1 prog.c
out=$(session prog1 "break sq" run "info locals")
expect "$out" "sq () at prog.c:8" "No locals."
"$vexa" -g -g0 -c -o prog0.o prog.c
if readelf -S prog0.o | grep -q debug_info; then
  # The assembler's own line information may name the unit, but then it
  # knows no types.
  out=$(readelf --debug-dump=info prog0.o)
  if grep -q DW_TAG_base_type <<<"$out"; then echo "FAIL: -g0 has types"; fail=1; fi
fi
# -g3 adds the macros: gdb expands them in expressions, knows where each
# was defined (a header's, inside its #include), sees a redefinition after
# #undef, the command line's and the predefined ones.
printf '#define HDR_VAL 42\n#define HDR_F(a, ...) ((a) + HDR_VAL)\n' >h.h
cat > mac.c <<'SRC'
#include "h.h"
#define SQ(x) ((x) * (x))
#define LIMIT 10 /* the first limit */
int main(void) {
  int v = SQ(3) + LIMIT;
#undef LIMIT
#define LIMIT 20
  return v + HDR_F(1, 2) + LIMIT == 82 ? 0 : 1;
}
SRC
"$vexa" -g3 -DFROM_CMD=7 -o mac mac.c
./mac
out=$(session mac "break 8" run "print SQ(4)" "print LIMIT" "print HDR_F(1, 2)" "print FROM_CMD" \
  "info macro HDR_VAL" "print __STDC_VERSION__")
expect "$out" "\$1 = 16" "\$2 = 20" "\$3 = 43" "\$4 = 7" "h.h:1" "included at" "mac.c:1" \
  "\$5 = 201112"
"$vexa" -g3 -c -o mac.o mac.c
errs=$(readelf --debug-dump=macro mac.o 2>&1 >/dev/null)
[ -z "$errs" ] || { echo "FAIL: readelf on the macros: $errs"; fail=1; }
exit $fail
