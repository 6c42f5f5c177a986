#!/usr/bin/env bash
# Subprocess command lines shown by -###: the compiler-proper child, the
# assembler and the linker, word for word, with the placement of -l, -Wl,,
# -L, -s, -shared and -static. -### still runs every command.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0

# The host directories, found the way the driver finds them (glob in byte
# order, as glob(3) does in the C locale).
export LC_ALL=C
if [ -e /usr/lib/x86_64-linux-gnu/crti.o ]; then L=/usr/lib/x86_64-linux-gnu; else L=/usr/lib64; fi
G=
for pattern in /usr/lib/gcc/x86_64-linux-gnu/*/crtbegin.o /usr/lib/gcc/x86_64-pc-linux-gnu/*/crtbegin.o \
  /usr/lib/gcc/x86_64-redhat-linux/*/crtbegin.o; do
  [ -e "$pattern" ] && G=$(dirname "$pattern") # the last match in byte order wins
done
[ -n "$G" ] || { echo "FAIL: no gcc support directory on this host"; exit 1; }
SEARCH="-L/usr/lib/x86_64-linux-gnu -L/usr/lib64 -L/lib64 -L/usr/lib/x86_64-linux-gnu -L/usr/lib/x86_64-pc-linux-gnu -L/usr/lib/x86_64-redhat-linux -L/usr/lib -L/lib"
DYN="-dynamic-linker /lib64/ld-linux-x86-64.so.2"
LIBS="-lc -lgcc --as-needed -lgcc_s --no-as-needed"
# libatomic, where GCC installed it, comes first, linked only as needed.
[ -e "$G/libatomic.so" ] && LIBS="--as-needed -latomic --no-as-needed $LIBS"
SLIBS="--start-group -lgcc -lgcc_eh -lc --end-group"
[ -e "$G/libatomic.a" ] && SLIBS="-latomic $SLIBS"

# check NAME WANT GOT
check() {
  if [ "$2" != "$3" ]; then
    printf 'FAIL: %s\n  want: %s\n  got:  %s\n' "$1" "$2" "$3"
    fail=1
  fi
}

# line PREFIX: the first line of err.txt that starts with PREFIX.
line() { grep -m1 "^$1" err.txt || true; }

cat >main.s <<'EOF'
  .text
  .globl main
main:
  call helper
  mov $0, %eax
  ret
  .section .note.GNU-stack,"",@progbits
EOF
cat >helper.s <<'EOF'
  .text
  .globl helper
helper:
  ret
  .section .note.GNU-stack,"",@progbits
EOF
as -o main.o main.s
as -o helper.o helper.s

# Linking objects: the full line, into a.out by default.
"$vexa" -### main.o helper.o 2>err.txt || { echo "FAIL: linking two objects"; cat err.txt; fail=1; }
check "link of objects" \
  "ld -o a.out -m elf_x86_64 --eh-frame-hdr $L/crt1.o $L/crti.o $G/crtbegin.o -L$G $SEARCH $DYN main.o helper.o $LIBS $G/crtend.o $L/crtn.o" \
  "$(line ld)"
[ -x a.out ] && ./a.out || { echo "FAIL: a.out missing or failing"; fail=1; }

# -L directories come before the default ones, in their order; -s and
# -Xlinker go before every input; -l and -Wl, pieces keep their places
# among the inputs.
"$vexa" -### main.o -lc -Wl,-rpath,/opt/x,,--no-undefined helper.o -L /nowhere -s -L/elsewhere \
  -Xlinker -znow -o prog 2>err.txt || { echo "FAIL: link with linker words"; cat err.txt; fail=1; }
check "linker word placement" \
  "ld -o prog -m elf_x86_64 --eh-frame-hdr $L/crt1.o $L/crti.o $G/crtbegin.o -L/nowhere -L/elsewhere -L$G $SEARCH $DYN -s -znow main.o -lc -rpath /opt/x --no-undefined helper.o $LIBS $G/crtend.o $L/crtn.o" \
  "$(line ld)"

# An assembly input: "as -c IN -o TMP", and TMP is what gets linked.
"$vexa" -### main.s helper.o -o prog 2>err.txt || { echo "FAIL: assemble and link"; cat err.txt; fail=1; }
as_line=$(line as)
obj=${as_line##* }
check "assembler line" "as -c main.s -o $obj" "$as_line"
[[ $obj == /tmp/vexa-?????? ]] || { echo "FAIL: temporary object name: $obj"; fail=1; }
check "link of a temporary object" \
  "ld -o prog -m elf_x86_64 --eh-frame-hdr $L/crt1.o $L/crti.o $G/crtbegin.o -L$G $SEARCH $DYN $obj helper.o $LIBS $G/crtend.o $L/crtn.o" \
  "$(line ld)"
[ -e "$obj" ] && { echo "FAIL: temporary object $obj left behind"; fail=1; }

# A shared library: no crt1.o, the S variants, -shared among the extras,
# and still the dynamic linker.
"$vexa" -### -shared helper.s -o libh.so 2>err.txt || { echo "FAIL: -shared"; cat err.txt; fail=1; }
obj=$(line as); obj=${obj##* }
check "shared library link" \
  "ld -o libh.so -m elf_x86_64 --eh-frame-hdr $L/crti.o $G/crtbeginS.o -L$G $SEARCH $DYN -shared $obj $LIBS $G/crtendS.o $L/crtn.o" \
  "$(line ld)"

# Static: no dynamic linker, the libraries grouped. Whether the host has the
# static libraries does not matter to the command line.
"$vexa" -### -static main.o helper.o -o sprog 2>err.txt || true
check "static link" \
  "ld -o sprog -m elf_x86_64 --eh-frame-hdr $L/crt1.o $L/crti.o $G/crtbegin.o -L$G $SEARCH -static main.o helper.o $SLIBS $G/crtend.o $L/crtn.o" \
  "$(line ld)"

# The compiler-proper child gets every word of the parent plus -cc1 and the
# file; under -E or -M no -cc1-output.
printf 'int x;\n' >a.c
"$vexa" -### -E a.c -DX=1 >/dev/null 2>err.txt || { echo "FAIL: -### -E"; cat err.txt; fail=1; }
check "child line under -E" "$vexa -### -E a.c -DX=1 -cc1 -cc1-input a.c" "$(line "$vexa")"
"$vexa" -### -M a.c >/dev/null 2>err.txt || { echo "FAIL: -### -M"; cat err.txt; fail=1; }
check "child line under -M" "$vexa -### -M a.c -cc1 -cc1-input a.c" "$(line "$vexa")"
# Under -S and -c the child writes the output name or a temporary file (the
# compilation itself may fail while the compiler proper is incomplete).
"$vexa" -### -S dir/../a.c >/dev/null 2>err.txt || true
check "child line under -S" "$vexa -### -S dir/../a.c -cc1 -cc1-input dir/../a.c -cc1-output a.s" "$(line "$vexa")"
"$vexa" -### -c a.c >/dev/null 2>err.txt || true
child=$(line "$vexa")
[[ $child == "$vexa -### -c a.c -cc1 -cc1-input a.c -cc1-output /tmp/vexa-"?????? ]] ||
  { echo "FAIL: child line under -c: $child"; fail=1; }

# Without a link step, linker words and objects are not handed to ld, and an
# existing a.out is left alone.
echo keep >a.out
"$vexa" -### -c main.s -lm helper.o -Wl,-s 2>err.txt || { echo "FAIL: -c with linker words"; cat err.txt; fail=1; }
check "no link under -c" "" "$(line ld)"
check "as under -c" "as -c main.s -o main.o" "$(line as)"
check "a.out untouched" keep "$(cat a.out)"
"$vexa" -### -S main.s -lm helper.o 2>err.txt || { echo "FAIL: -S with an assembly input"; fail=1; }
check "nothing at all under -S for assembly" "" "$(cat err.txt)"
"$vexa" -### -E a.c -lm >/dev/null 2>err.txt || { echo "FAIL: -E with -lm"; fail=1; }
check "no link under -E" "" "$(line ld)"
"$vexa" -### -M a.c helper.o >/dev/null 2>err.txt || { echo "FAIL: -M with an object"; fail=1; }
check "no link under -M" "" "$(line ld)"
check "a.out still untouched" keep "$(cat a.out)"

exit $fail
