#!/usr/bin/env bash
# Command-line parsing: usage, exit statuses and the exact error messages of
# the option parser and of input classification, and the hash map self-test.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
usage='vexa [ -o <path> ] <file>'

# expect STATUS STDOUT STDERR -- ARGS...: run vexa and compare all three.
expect() {
  local want_status=$1 want_out=$2 want_err=$3
  shift 4
  local status=0
  "$vexa" "$@" >out.txt 2>err.txt || status=$?
  local got_out got_err
  got_out=$(cat out.txt) got_err=$(cat err.txt)
  if [ "$status" != "$want_status" ] || [ "$got_out" != "$want_out" ] || [ "$got_err" != "$want_err" ]; then
    echo "FAIL: vexa $*"
    echo "  status $status (want $want_status)"
    echo "  stdout: $got_out"
    echo "  want:   $want_out"
    echo "  stderr: $got_err"
    echo "  want:   $want_err"
    fail=1
  fi
}

# The self-test's output is read by scripts: exact bytes, status 0, no input.
"$vexa" -hashmap-test >out.txt 2>err.txt || { echo "FAIL: -hashmap-test exited $?"; fail=1; }
printf 'Testing hashmap...\nAll hashmap tests passed!\n' >want.txt
cmp -s out.txt want.txt || { echo "FAIL: -hashmap-test output:"; cat out.txt; fail=1; }
[ -s err.txt ] && { echo "FAIL: -hashmap-test wrote to stderr"; fail=1; }

expect 1 '' 'no input files' --
expect 0 '' "$usage" -- --help
expect 0 '' "$usage" -- --help nosuch.c
expect 1 '' 'unknown argument: -fno-pie' -- -fno-pie x.c
expect 1 '' 'unknown argument: -cS' -- -cS x.c
expect 1 '' 'unknown argument: --frobnicate' -- --frobnicate
# A name of no known kind goes to the linker, as in gcc.
expect 1 '' 'ld: cannot find notes.txt: No such file or directory' -- notes.txt
expect 1 '' '<command line>: unknown argument for -x: fortran' -- -x fortran a.c
expect 1 '' '<command line>: unknown argument for -x: pascal' -- -xpascal a.c
# Debug levels and DWARF versions are refused as gcc refuses them; gcc's
# other -g words are accepted.
expect 1 '' "<command line>: debug output level '7' is too high" -- -g7 a.c
expect 1 '' "<command line>: debug output level '10' is too high" -- -ggdb10 a.c
expect 1 '' "<command line>: debug output level '99999999999999999999' is too high" -- -g99999999999999999999 a.c
expect 1 '' "<command line>: unrecognized debug output level 'foo'" -- -gfoo a.c
expect 1 '' "<command line>: unrecognized debug output level 'x'" -- -ggdbx a.c
expect 1 '' "<command line>: dwarf version 6 is not supported" -- -gdwarf-6 a.c
expect 1 '' "<command line>: dwarf version 1 is not supported" -- -gdwarf-1 a.c
expect 1 '' 'unknown argument: -gdwarf4' -- -gdwarf4 a.c
printf 'int x;\n' >g.c
for opt in -g03 -ggdb1 -gsplit-dwarf -gno-column-info -gz=zlib -gdwarf-2 -gdwarf-3 -gdwarf-04; do
  "$vexa" "$opt" -c -o g.o g.c || { echo "FAIL: $opt refused"; fail=1; }
done
# -gdwarf-2 and -gdwarf-3 give the oldest version written, 4.
"$vexa" -gdwarf-2 -c -o g.o g.c
readelf --debug-dump=info g.o | grep -q 'Version: *4$' || { echo "FAIL: -gdwarf-2 is not DWARF 4"; fail=1; }
expect 1 '' "cannot specify '-o' with '-c,' '-S' or '-E' with multiple files" -- -c a.s b.s -o x.o
expect 1 '' "cannot specify '-o' with '-c,' '-S' or '-E' with multiple files" -- -S a.c b.c -lm -o x.s

# An option that needs a word is the last word: usage and status 1, whether
# it is checked up front (-o, -I, ...) or only when reached (-D, -U, -L, -MQ).
for opt in -o -I -idirafter -include -x -MF -MT -Xlinker -D -U -L -MQ -cc1-input -cc1-output; do
  expect 1 '' "$usage" -- x.c "$opt"
done
# A missing argument is found before anything else is applied.
expect 1 '' "$usage" -- --help -o
# "-o -c" takes -c as the output name, not as an option.
printf 'int x;\n' >a.c
"$vexa" -E a.c -o -c >/dev/null 2>&1 && [ -f ./-c ] || { echo "FAIL: -o -c did not write a file named -c"; fail=1; }

# The compiler proper needs its input named.
expect 1 '' '-cc1 needs an input file given with -cc1-input' -- -cc1 a.c

# Options accepted and ignored, joined and separate forms.
printf 'int v = V;\n' >v.c
expect 0 'int v = 1;' '' -- -O2 -Wall -g3 -std=c11 -w -m64 -ffreestanding -fno-builtin -fno-omit-frame-pointer -fno-stack-protector -fno-strict-aliasing -mno-red-zone -fcommon -fno-common -fpic -fPIC -DV -E -P v.c
expect 0 'int v = 2;' '' -- -D V=2 -E -P v.c
expect 0 'int v = B=C;' '' -- -DV=B=C -E -P v.c
expect 0 'int v = ;' '' -- -DV= -E -P v.c
expect 0 'int v = V;' '' -- -DV -UV -E -P v.c
expect 0 'int v = 1;' '' -- -UV -DV -E -P v.c
expect 0 'int v = V;' '' -- -DV -U V -E -P v.c
# -E makes every input C, whatever its name.
cp v.c v.txt
expect 0 'int v = 3;' '' -- -DV=3 -E -P v.txt
expect 0 'int v = 3;' '' -- -DV=3 -x c -E -P v.txt

# -I dir and -Idir, and -idirafter after every -I directory.
mkdir -p one two after
printf 'int from_one;\n' >one/h.h
printf 'int from_two;\n' >two/h.h
printf 'int from_after;\n' >after/h.h
printf '#include "h.h"\n' >inc.c
expect 0 'int from_one;' '' -- -I one -Itwo -E -P inc.c
expect 0 'int from_two;' '' -- -idirafter after -Itwo -E -P inc.c
expect 0 'int from_after;' '' -- -idirafter after -E -P inc.c
# A forced include found in the current directory comes before the search.
printf 'int forced;\n' >f.h
printf 'int other;\n' >one/f.h
expect 0 $'int forced;\nint v = 1;' '' -- -I one -include f.h -DV -E -P v.c
expect 1 '' '-include: nosuch.h: No such file or directory' -- -include nosuch.h -E v.c

exit $fail
