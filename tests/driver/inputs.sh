#!/usr/bin/env bash
# Inputs by kind and the words build systems pass, as gcc takes them:
# unknown names go to the linker, .S and .sx are preprocessed then
# assembled, -Wa, words, -x assembler-with-cpp and c-header, response files, linker
# words ignored under -c, -save-temps, -fsyntax-only, -pthread, -pie,
# -rdynamic, the accepted flags, the refused ones, and -std=.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
flunk() { echo "FAIL: $*"; fail=1; }

# A versioned shared library and an object named .obj are linker inputs.
printf 'int lib_value(void) { return 42; }\n' >lib.c
"$vexa" -shared -fPIC -o libfoo.so.1.2.3 lib.c
printf 'int obj_value(void) { return 7; }\n' >obj.c
"$vexa" -c obj.c -o obj.obj
printf 'int lib_value(void); int obj_value(void);\nint main(void) { return lib_value() + obj_value() != 49; }\n' >main.c
"$vexa" main.c libfoo.so.1.2.3 obj.obj -Wl,-rpath,"$PWD" -o prog && ./prog || flunk "libfoo.so.1.2.3 and obj.obj"

# .S and .sx: macros, #include and #if act, "# text" lines are comments.
printf '#define RESULT 5\n' >asm.h
cat >five.S <<'T'
#include "asm.h"
# a comment of the assembler, kept away from the preprocessor
  .text
  .globl five
five:
#if RESULT == 5 && defined(__ASSEMBLER__)
  mov $RESULT, %eax
#else
  mov $0, %eax
#endif
  ret
  .section .note.GNU-stack,"",@progbits
T
cp five.S five.sx
cp five.S five.asm
printf 'int five(void);\nint main(void) { return five() != 5; }\n' >use5.c
for src in five.S five.sx "-x assembler-with-cpp five.asm -x none"; do
  rm -f prog
  # shellcheck disable=SC2086
  "$vexa" use5.c $src -o prog && ./prog || flunk "$src"
done
"$vexa" -c five.S -o five.o && nm five.o | grep -q ' T five$' || flunk "-c five.S"
"$vexa" -E five.S | grep -q 'mov \$5, %eax' || flunk "-E five.S"

# -Wa, and -Xassembler words reach `as`, in their order, before the input.
"$vexa" -### -c five.S -o five.o -Wa,--noexecstack,,-I,inc -Xassembler --64 2>err.txt >/dev/null
grep -q '^as -c --noexecstack -I inc --64 .* -o five.o$' err.txt || flunk "-Wa,: $(grep ^as err.txt)"

# -x c-header is checked and preprocessed; it is not made into a .gch.
printf 'struct s { int a; };\n' >h.h
"$vexa" -x c-header -fsyntax-only h.h || flunk "-x c-header -fsyntax-only"
if "$vexa" -x c-header -c h.h 2>err.txt; then flunk "-x c-header -c was accepted"; fi
grep -q "precompiled headers are not supported" err.txt || flunk "-x c-header -c: $(cat err.txt)"

# Response files: quotes, backslashes and nesting, as gcc reads them.
mkdir -p "dir with space"
printf 'int from_dir(void) { return 3; }\n' >"dir with space/d.c"
printf '#ifndef GREETING\n#error\n#endif\nint from_dir(void);\nint main(void) { return from_dir() != 3 || sizeof GREETING != 4; }\n' >resp.c
printf -- '-DGREETING="\\"a b\\"" @inner.rsp\n' >outer.rsp
printf -- "'dir with space/d.c'\n-o resp_prog\n" >inner.rsp
"$vexa" resp.c @outer.rsp && ./resp_prog || flunk "nested response files"
printf -- '-o spaced\\ name\n' >bs.rsp
"$vexa" resp.c "dir with space/d.c" -DGREETING='"a b"' @bs.rsp && [ -x "spaced name" ] || flunk "backslash in a response file"

# Linker words under -c and -S are ignored and are not inputs.
"$vexa" -c obj.c -o b.o -lm -Wl,--as-needed -pthread || flunk "-c with -lm"
"$vexa" -S obj.c -o b.s -lm || flunk "-S with -lm"

# -save-temps keeps each stage under the source's name.
"$vexa" -save-temps use5.c five.S -o prog && ./prog || flunk "-save-temps"
for f in use5.i use5.s use5.o five.s five.o; do [ -e "$f" ] || flunk "-save-temps left no $f"; done
grep -q 'int five(void);' use5.i || flunk "use5.i is not the preprocessed text"

# -fsyntax-only checks and writes nothing.
rm -f a.out obj.o obj.s
"$vexa" -fsyntax-only obj.c || flunk "-fsyntax-only"
[ ! -e a.out ] && [ ! -e obj.o ] && [ ! -e obj.s ] || flunk "-fsyntax-only wrote a file"
printf 'int f(void) { return nope; }\n' >bad.c
if "$vexa" -fsyntax-only bad.c 2>/dev/null; then flunk "-fsyntax-only accepted an error"; fi

# -pthread: _REENTRANT when compiling, -lpthread when linking.
printf '_REENTRANT\n' >r.c
[ "$("$vexa" -E -P -pthread r.c)" = 1 ] || flunk "-pthread does not define _REENTRANT"
"$vexa" -### -pthread obj.o main.c -o p 2>err.txt >/dev/null || true
grep -q '^ld .* -lpthread ' err.txt || flunk "-pthread does not link -lpthread"

# -pie makes a position-independent executable, as Debian's gcc does by
# default; -no-pie after it takes it back; -rdynamic exports the symbols.
"$vexa" -fPIE -pie use5.c five.S -o pie && ./pie || flunk "-pie program"
readelf -h pie | grep -q 'DYN' || flunk "-pie made no DYN file"
"$vexa" -pie -no-pie use5.c five.S -o nopie && readelf -h nopie | grep -q 'EXEC' || flunk "-no-pie"
"$vexa" -### -pie -rdynamic use5.c five.S -o pie 2>err.txt >/dev/null
grep -q '^ld .* -pie -export-dynamic .*/Scrt1.o .*/crtbeginS.o ' err.txt || flunk "-pie line: $(grep ^ld err.txt)"

# The words of distribution and CMake flags are accepted.
"$vexa" -c obj.c -o flags.o -O2 -g -pipe -march=x86-64 -mtune=generic -fomit-frame-pointer \
  -fcf-protection -fcf-protection=full -fstack-clash-protection -fexceptions -flto=auto \
  -fno-plt -pedantic -ansi -fdiagnostics-color=always -fPIE -isystem . -iquote . -fno-strict-overflow \
  -fno-delete-null-pointer-checks -fno-semantic-interposition -ffile-prefix-map=/a=/b ||
  flunk "accepted flags"

# Flags that would change the ABI or promise what vexa does not do.
while IFS='|' read -r word message; do
  if "$vexa" "$word" -c obj.c -o refused.o 2>err.txt; then flunk "$word was accepted"; fi
  [ "$(cat err.txt)" = "<command line>: $word is not supported: $message" ] || flunk "$word: $(cat err.txt)"
  [ ! -e refused.o ] || flunk "$word left an object"
done <<'T'
-m32|vexa targets x86-64 (LP64) only
-fsanitize=address|vexa has no sanitizer instrumentation
--coverage|vexa does not instrument programs for profiles or coverage
-fprofile-arcs|vexa does not instrument programs for profiles or coverage
T

# -ffile-prefix-map rewrites __FILE__ and the line table's names;
# -fmacro-prefix-map only the first, -fdebug-prefix-map only the second.
mkdir -p tree/sub
printf 'const char *name = __FILE__;
' >tree/sub/n.c
prefix_maps() { # words...: __FILE__ as -E prints it, then the .file line
  "$vexa" -E -P "$@" "$PWD/tree/sub/n.c"
  "$vexa" -S "$@" "$PWD/tree/sub/n.c" -o - | grep '^  \.file 1 '
}
[ "$(prefix_maps -ffile-prefix-map="$PWD/tree"=/src)" = 'const char *name = "/src/sub/n.c";
  .file 1 "/src/sub/n.c"' ] || flunk "-ffile-prefix-map: $(prefix_maps -ffile-prefix-map="$PWD/tree"=/src)"
[ "$(prefix_maps -fmacro-prefix-map="$PWD/tree"=. -fdebug-prefix-map="$PWD"=/dbg)" = 'const char *name = "./sub/n.c";
  .file 1 "/dbg/tree/sub/n.c"' ] || flunk "-fmacro-prefix-map, -fdebug-prefix-map"

# __STDC_VERSION__ and __STRICT_ANSI__ follow -std=, as in gcc.
printf '__STDC_VERSION__ __STRICT_ANSI__\n' >std.c
while IFS='|' read -r words want; do
  # shellcheck disable=SC2086
  got=$("$vexa" -E -P $words std.c)
  [ "$got" = "$want" ] || flunk "$words: '$got', want '$want'"
done <<'T'
-std=c89|__STDC_VERSION__ 1
-ansi|__STDC_VERSION__ 1
-std=gnu89|__STDC_VERSION__ __STRICT_ANSI__
-std=c99|199901L 1
-std=gnu99|199901L __STRICT_ANSI__
-std=c11|201112L 1
-std=gnu11|201112L __STRICT_ANSI__
-std=c17|201710L 1
-std=c18|201710L 1
-std=gnu17|201710L __STRICT_ANSI__
-std=c2x|202311L 1
-std=c23|202311L 1
-std=gnu2x|202311L __STRICT_ANSI__
-std=iso9899:1999|199901L 1
-std=c89 -std=gnu11|201112L __STRICT_ANSI__
T
if "$vexa" -std=c42 -E std.c 2>err.txt; then flunk "-std=c42 accepted"; fi
grep -q 'unknown language standard: -std=c42' err.txt || flunk "-std=c42: $(cat err.txt)"
exit $fail
