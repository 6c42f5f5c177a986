#!/usr/bin/env bash
# Output of -E: under -P one line per source line, single spaces, tokens
# never glued into different ones, string literals as written; without -P
# gcc's line markers; and where the -M family writes its rules, with which
# target.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0

# same LABEL WANT-FILE GOT-FILE
same() {
  if ! diff -u "$2" "$3" >diff.txt; then
    echo "FAIL: $1"; cat diff.txt; fail=1
  fi
}

# --- -E layout ---------------------------------------------------------------
printf '\n\n  int   a  =  1 ;   // trailing comment\n/* only a comment */\n\n\tb\n' >layout.c
printf 'int a = 1 ;\nb\n' >want.txt
"$vexa" -E -P layout.c >got.txt || { echo "FAIL: -E layout.c"; fail=1; }
same "-E layout: no leading newline, one space, comments and blank lines gone" want.txt got.txt

# --- tokens that must stay apart -----------------------------------------------
# Each case: a macro-produced neighbour that, printed without a space, would
# read back as another token. The source puts no space between them.
cat >paste.c <<'EOF'
#define NEG -1
#define E(x) x
#define EMPTY
a=-NEG;
b=E(+)E(+) E(-)E(-) E(&)E(&) E(|)E(|) E(<)E(<) E(<)E(<=) E(>)E(>=) E(=)E(=) E(!)E(=);
c=E(-)E(>) E(#)E(#) E(/)E(*) E(/)E(/) E(.)E(.) E(.)E(5) E(1)E(.) E(0x1e)E(+);
d=E(x)E(y) E(x)E(1) E(1)E(x) E(L)E("s") E(u8)E("s") E(U)E('c');
e=E(-)EMPTY-;
f=E(a)+E(b) E(x)E("s") E(+)E(x) E(1)E(+);
EOF
cat >want.txt <<'EOF'
a=- -1;
b=+ + - - & & | | < < < <= > >= = = ! =;
c=- > # # / * / / . . . 5 1 . 0x1e +;
d=x y x 1 1 x L "s" u8 "s" U 'c';
e=- -;
f=a+b x"s" +x 1+;
EOF
"$vexa" -E -P paste.c >got.txt || { echo "FAIL: -E paste.c"; fail=1; }
same "-E keeps separate tokens separate" want.txt got.txt

# The printed text reads back as the same tokens: a second pass changes
# nothing.
"$vexa" -E -P -x c got.txt >again.txt || { echo "FAIL: -E of the -E output"; fail=1; }
same "-E output is stable" got.txt again.txt

# Tokens that touch in the source touch in the output: the text reads back
# as the same tokens, so it is printed as written. Only a macro's result
# and its neighbour are kept apart.
cat >spelling.c <<'EOF2'
a..b x+++y \u0000z a...b p->q --x-- 1.e+5.
#define E(x) x
#define EMPTY
E(a)..E(b) E(+)+ -EMPTY- E(x)E(y)
EOF2
cat >want.txt <<'EOF2'
a..b x+++y \u0000z a...b p->q --x-- 1.e+5.
a..b + + - - x y
EOF2
"$vexa" -E -P spelling.c >got.txt || { echo "FAIL: -E spelling.c"; fail=1; }
same "-E keeps the spelling of touching tokens" want.txt got.txt

# Adjacent string literals appear as written, each one.
printf 'const char *s = "a" "b"  L"c"\n  "d";\n#define S "m" "n"\nS "o"\n' >strings.c
printf 'const char *s = "a" "b" L"c"\n"d";\n"m" "n" "o"\n' >want.txt
"$vexa" -E -P strings.c >got.txt || { echo "FAIL: -E strings.c"; fail=1; }
same "-E prints every literal of a run" want.txt got.txt

# -o writes the same text to a file; "-" is standard output.
"$vexa" -E -P strings.c -o out.i || { echo "FAIL: -E -o out.i"; fail=1; }
same "-E -o file" want.txt out.i
"$vexa" -E -P strings.c -o - >got.txt || { echo "FAIL: -E -o -"; fail=1; }
same "-E -o -" want.txt got.txt

# --- dependency files -----------------------------------------------------------
# A quoted include is opened beside its includer, listed as gcc lists it: b.h, without "./".
printf '#include "b.h"\nint main(void) { return 0; }\n' >a.c
printf 'int b;\n' >b.h
printf 'a.o: \\\n  a.c \\\n  b.h\n\n' >want.txt
"$vexa" -M a.c >got.txt || { echo "FAIL: -M a.c"; fail=1; }
same "-M to standard output" want.txt got.txt
"$vexa" -M a.c -o deps.txt || { echo "FAIL: -M -o"; fail=1; }
same "-M -o file" want.txt deps.txt
"$vexa" -M -MF dep.mf a.c -o ignored.txt || { echo "FAIL: -M -MF"; fail=1; }
same "-MF wins over -o" want.txt dep.mf
[ ! -e ignored.txt ] || { echo "FAIL: -M -MF also wrote the -o file"; fail=1; }

# Targets: -MT accumulates with one space; -MQ escapes for make.
printf 'x y: \\\n  a.c \\\n  b.h\n\n' >want.txt
"$vexa" -M -MT x -MT y a.c >got.txt || { echo "FAIL: -MT"; fail=1; }
same "-MT twice" want.txt got.txt
printf '$$(OBJ)\\#1\\ a.o: \\\n  a.c \\\n  b.h\n\n' >want.txt
"$vexa" -M -MQ '$(OBJ)#1 a.o' a.c >got.txt || { echo "FAIL: -MQ"; fail=1; }
same "-MQ escapes \$, # and blanks" want.txt got.txt

# -MP adds an empty rule for every file but the first.
printf 'a.o: \\\n  a.c \\\n  b.h\n\nb.h:\n\n' >want.txt
"$vexa" -M -MP a.c >got.txt || { echo "FAIL: -MP"; fail=1; }
same "-MP" want.txt got.txt
# A header name with a blank is escaped for make, as gcc does.
printf 'int s;\n' >'sp ace.h'
printf '#include "sp ace.h"\n' >sp.c
printf 'sp.o: \\\n  sp.c \\\n  sp\\ ace.h\n\nsp\\ ace.h:\n\n' >want.txt
"$vexa" -M -MP sp.c >got.txt || { echo "FAIL: -MP sp.c"; fail=1; }
same "-MP with a blank in a header name" want.txt got.txt

# As gcc: -MD with -o out/x.o writes out/x.d; under -E the target is the
# source's name with ".o" (with -c it is the -o file, see depend.sh).
mkdir -p out
printf 'a.o: \\\n  a.c \\\n  b.h\n\n' >want.txt
"$vexa" -MD -E a.c -o out/x.o >/dev/null || { echo "FAIL: -MD -E"; fail=1; }
[ -f out/x.d ] && same "-MD -o out/x.o writes out/x.d" want.txt out/x.d || { echo "FAIL: -MD wrote no out/x.d"; fail=1; }
[ ! -e x.d ] || { echo "FAIL: -MD wrote x.d"; fail=1; }
"$vexa" -MD -E a.c >/dev/null || { echo "FAIL: -MD -E without -o"; fail=1; }
[ -f a.d ] && same "-MD without -o writes a.d" want.txt a.d || { echo "FAIL: -MD wrote no a.d"; fail=1; }

# -MMD leaves out the system headers but keeps local ones.
printf '#include <stdio.h>\n#include "b.h"\n' >sys.c
printf 'sys.o: \\\n  sys.c \\\n  b.h\n\n' >want.txt
"$vexa" -MMD -MF sys.d -E sys.c >/dev/null || { echo "FAIL: -MMD"; fail=1; }
[ -f sys.d ] && same "-MMD" want.txt sys.d || { echo "FAIL: -MMD wrote no sys.d"; fail=1; }

exit $fail
