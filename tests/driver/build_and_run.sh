#!/usr/bin/env bash
# Real runs of the driver on assembly inputs: programs that run, objects in
# the current directory, a shared library used by a gcc-built program, and
# failures that end with status 1, their message and no temporary file left.
set -euo pipefail
vexa=$1
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
flunk() { echo "FAIL: $*"; fail=1; }

# The README's assembly example links against the C library and runs.
"$vexa" "$examples/hello.s" -o hello || flunk "building examples/hello.s"
[ "$(./hello)" = "Hello, world!" ] || flunk "hello printed '$(./hello)'"

# Without -o the program is a.out.
"$vexa" "$examples/hello.s" || flunk "building into a.out"
[ "$(./a.out)" = "Hello, world!" ] || flunk "a.out does not run"

# -c writes the object into the current directory, not beside the source.
mkdir -p sub
cp "$examples/hello.s" sub/greet.s
"$vexa" -c sub/greet.s || flunk "-c sub/greet.s"
[ -f greet.o ] && [ ! -e sub/greet.o ] || flunk "-c did not write greet.o here"
"$vexa" greet.o -o from_object && [ "$(./from_object)" = "Hello, world!" ] || flunk "linking greet.o"
# -S leaves an assembly input alone and writes nothing.
"$vexa" -S sub/greet.s || flunk "-S on an assembly file"
[ ! -e greet.s ] || flunk "-S wrote greet.s"

# A shared library made from assembly, called from a program gcc built.
cat >answer.s <<'EOF'
  .text
  .globl vexa_answer
  .type vexa_answer, @function
vexa_answer:
  lea 40(%rdi), %eax
  ret
  .section .note.GNU-stack,"",@progbits
EOF
printf 'int vexa_answer(int);\nint main(void) { return vexa_answer(2) == 42 ? 0 : 1; }\n' >use.c
"$vexa" -shared answer.s -o libanswer.so || flunk "-shared answer.s"
gcc -o use use.c -L. -lanswer -Wl,-rpath,"$tmp" || flunk "gcc could not link libanswer.so"
./use || flunk "the program using libanswer.so failed"

# Linker words given with -Wl, reach ld: -rpath lets the program find the
# library without any environment.
gcc -c -o use.o use.c
"$vexa" use.o -L. -lanswer -Wl,-rpath,"$tmp" -o use2 || flunk "linking with -L, -l and -Wl,"
./use2 || flunk "use2 failed"

# The C examples, in English and in Russian C, through the whole pipeline.
"$vexa" "$examples/hello.c" -o hello_c || flunk "building examples/hello.c"
[ "$(./hello_c)" = "Hello, world!" ] || flunk "hello.c printed '$(./hello_c)'"
"$vexa" "$examples/привет.си" -o privet || flunk "building examples/привет.си"
[ "$(./privet)" = "Привет, мир!" ] || flunk "привет.си printed '$(./privet)'"

# C inputs under -S and -c land in the current directory; -MD writes the
# rule beside them while compiling.
mkdir -p csrc
printf 'int twice(int x) { return 2 * x; }\n' >csrc/two.c
printf 'int twice(int);\nint main(void) { return twice(21) == 42 ? 0 : 1; }\n' >csrc/main.рс
"$vexa" -S csrc/two.c csrc/main.рс || flunk "-S on two C files"
[ -s two.s ] && [ -s main.s ] && [ ! -e csrc/two.s ] || flunk "-S did not write two.s and main.s here"
"$vexa" -c -MD csrc/two.c || flunk "-c -MD csrc/two.c"
[ -s two.o ] && [ -f two.d ] || flunk "-c -MD did not write two.o and two.d"
printf 'two.o: \\\n  csrc/two.c\n\n' | cmp -s - two.d || flunk "two.d: $(cat two.d)"
"$vexa" two.o csrc/main.рс -o twice || flunk "linking an object with a C input"
./twice || flunk "the program built from two.o and main.рс failed"
"$vexa" -S csrc/two.c -o /dev/full 2>err.txt && flunk "-S -o /dev/full succeeded"
grep -qx 'cannot write output file: /dev/full: No space left on device' err.txt ||
  flunk "-S -o /dev/full message: $(cat err.txt)"

# A compile error in the second of two inputs stops the driver with status
# 1; the first input's output stays.
rm -f two.s
printf 'int broken( {\n' >csrc/bad.c
status=0; "$vexa" -S csrc/two.c csrc/bad.c 2>err.txt || status=$?
[ $status = 1 ] || flunk "compile error gave status $status"
[ -s two.s ] || flunk "the first input's assembly was not kept"
[ ! -e bad.s ] || flunk "a failed compilation left bad.s"

# temps_gone LABEL: every /tmp/vexa-* name that -### printed in err.txt is
# gone, and at least one was printed (so the check is not vacuous).
temps_gone() {
  local names
  names=$(grep -o '/tmp/vexa-[A-Za-z0-9]\{6\}' err.txt | sort -u || true)
  [ -n "$names" ] || { flunk "$1: no temporary file was shown"; return; }
  for f in $names; do
    [ ! -e "$f" ] || flunk "$1: $f was left behind"
  done
}

# Failures: status 1 and the temporaries removed.
printf '  this is not an instruction\n' >bad.s
status=0; "$vexa" -### bad.s -o never 2>err.txt || status=$?
[ $status = 1 ] || flunk "assembler error gave status $status"
temps_gone "assembler error"
[ ! -e never ] || flunk "a failed assembly produced an executable"

printf '  .text\n  .globl lonely\nlonely:\n  ret\n' >lonely.s
status=0; "$vexa" -### lonely.s -o never 2>err.txt || status=$?
[ $status = 1 ] || flunk "link without main gave status $status"
temps_gone "link error"

status=0; "$vexa" -### csrc/bad.c -o never 2>err.txt || status=$?
[ $status = 1 ] || flunk "compile error gave status $status"
temps_gone "compile error"

status=0; "$vexa" -### nosuch.c -o never 2>err.txt || status=$?
[ $status = 1 ] || flunk "missing C input gave status $status"
grep -q 'nosuch.c' err.txt || flunk "missing C input: no message naming it"
temps_gone "missing C input"

# A program that cannot be started: the child reports it and the driver
# fails, still cleaning up.
status=0; PATH=/nonexistent "$vexa" -### "$examples/hello.s" 2>err.txt || status=$?
[ $status = 1 ] || flunk "missing assembler gave status $status"
grep -qx 'exec failed: as: No such file or directory' err.txt || flunk "no exec failure message"
temps_gone "missing assembler"

# With a private, empty /tmp (a user and mount namespace, where the host
# allows one) every run, failing or not, must leave /tmp empty: this also
# covers failures before any subprocess, which -### cannot show.
private_tmp() {
  unshare --user --map-root-user --mount bash -c \
    'mount -t tmpfs tmpfs /tmp || exit 99; "$@" >/dev/null 2>&1; ls -A /tmp' _ "$@"
}
# The tmpfs hides everything under /tmp, a checkout there included, so the
# runs use copies of vexa, its headers and the examples in the working
# folder, which stays reachable through relative names.
mkdir priv
cp "$vexa" priv/vexa
mkdir -p priv/lib/vexa
cp -r "$(dirname "$vexa")/lib/vexa/include" priv/lib/vexa/include
cp "$examples/hello.s" "$examples/hello.c" priv/
if private_tmp true >/dev/null 2>&1; then
  while IFS='|' read -r label words; do
    # shellcheck disable=SC2086
    left=$(private_tmp priv/vexa $words)
    [ -z "$left" ] || flunk "$label left in /tmp: $left"
  done <<EOF
successful link|priv/hello.s -o ok_prog
successful C build|priv/hello.c -o ok_c
assembler error|bad.s -o never
link error|lonely.s -o never
compile error|csrc/bad.c -o never
compile error under -c|-c csrc/bad.c
unknown option|-fno-such-option bad.s
unknown extension|file.unknown
missing input|nosuch.c
EOF
  [ -x ok_prog ] && [ -x ok_c ] || flunk "the runs in a private /tmp did not build"
else
  echo "note: no private /tmp on this host; temporary files checked through -### only"
fi

# A full device is a write error, never a silent success.
printf 'int x;\n' >x.c
status=0; "$vexa" -E x.c -o /dev/full 2>err.txt || status=$?
[ $status = 1 ] || flunk "-E -o /dev/full gave status $status"
grep -qx 'cannot write output file: /dev/full: No space left on device' err.txt ||
  flunk "-E -o /dev/full message: $(cat err.txt)"
status=0; "$vexa" -E x.c >/dev/full 2>err.txt || status=$?
[ $status = 1 ] || flunk "-E to a full standard output gave status $status"
status=0; "$vexa" -M -MF /dev/full x.c 2>err.txt || status=$?
[ $status = 1 ] || flunk "-M -MF /dev/full gave status $status"
# A regular file that could not be written in full is removed, not left
# truncated: a 4 KiB file size limit makes the writes fail (with SIGXFSZ
# ignored, write reports EFBIG instead of killing the process).
for ((i = 0; i < 2000; i++)); do echo "int f$i(int a) { return a * $i; }"; done >big.c
for mode in -E -S; do
  status=0
  (ulimit -f 4; trap '' XFSZ; exec "$vexa" $mode big.c -o big.out) 2>err.txt || status=$?
  [ $status = 1 ] || flunk "$mode past the file size limit gave status $status"
  grep -qx 'cannot write output file: big.out: File too large' err.txt ||
    flunk "$mode past the file size limit: $(cat err.txt)"
  [ ! -e big.out ] || flunk "$mode left a truncated big.out"
done

status=0; "$vexa" -E x.c -o no/such/dir/x.i 2>err.txt || status=$?
[ $status = 1 ] || flunk "unwritable -E output gave status $status"
grep -qx 'cannot open output file: no/such/dir/x.i: No such file or directory' err.txt ||
  flunk "open failure message: $(cat err.txt)"

exit $fail
