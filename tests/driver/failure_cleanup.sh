#!/usr/bin/env bash
# What the driver leaves when a run goes wrong: it never writes an output
# over an input, removes a stale output of a failed step, names the program
# that a signal killed, and on SIGINT, SIGTERM or SIGHUP stops its child,
# removes its temporary files and dies by the same signal.
set -uo pipefail
vexa=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0

printf 'int main(void) { return 0; }\n' >ok.c
printf 'int x = ;\n' >bad.c

# --- -o equal to an input --------------------------------------------------------
# Compared by identity: another spelling or a hard link is the same file.
ln ok.c link.c
cp ok.c keep.c
for args in "-S ok.c -o ok.c" "-c ok.c -o ./ok.c" "ok.c -o ok.c" "-E ok.c -o ok.c" \
  "-E ok.c -o link.c" "-c ok.c -o $tmp/ok.c" "-M ok.c -o ok.c"; do
  # shellcheck disable=SC2086
  "$vexa" $args 2>err.txt
  status=$?
  if [ "$status" != 1 ] || ! grep -qx "input file 'ok.c' is the same as output file" err.txt ||
    ! cmp -s ok.c keep.c; then
    echo "FAIL: vexa $args: status $status, the source survived: $(cmp -s ok.c keep.c && echo yes || echo no)"
    cat err.txt; fail=1; cp keep.c ok.c
  fi
done
# An object given as the output of its own link.
"$vexa" -c ok.c -o ok.o && cp ok.o ok.o.keep
"$vexa" ok.o -o ok.o 2>err.txt
if [ $? != 1 ] || ! cmp -s ok.o ok.o.keep; then echo "FAIL: linking ok.o into ok.o"; fail=1; fi
# An output that merely shares a name's spelling elsewhere is no input.
mkdir -p out
"$vexa" -S ok.c -o out/ok.c || { echo "FAIL: -S -o out/ok.c"; fail=1; }

# --- stale outputs of a failed step ------------------------------------------------
for args in "-S bad.c -o bad.s" "-S bad.c" "-c bad.c -o bad.o" "-E missing.c -o bad.i"; do
  out=${args##* }
  [ "${args#-S bad.c}" = "" ] && out=bad.s
  echo stale >"$out"
  # shellcheck disable=SC2086
  "$vexa" $args 2>/dev/null && { echo "FAIL: vexa $args succeeded"; fail=1; }
  [ -e "$out" ] && { echo "FAIL: vexa $args left the stale $out"; fail=1; }
done
# A device is no file to remove, and an earlier input's output stays.
"$vexa" -S bad.c -o /dev/null 2>/dev/null
[ -c /dev/null ] || { echo "FAIL: /dev/null is gone"; fail=1; }
rm -f ok.o
"$vexa" -c ok.c bad.c 2>/dev/null
[ -e ok.o ] || { echo "FAIL: the output of the input before the failing one was removed"; fail=1; }

# --- a program killed by a signal ------------------------------------------------
# An assembler that crashes, found first on PATH.
mkdir fake
printf '#!/bin/sh\nkill -SEGV $$\n' >fake/as
chmod +x fake/as
PATH=$tmp/fake:$PATH "$vexa" ok.c -o prog 2>err.txt
status=$?
want="vexa: fatal error: Segmentation fault signal terminated program as"
if [ "$status" != 1 ] || [ "$(cat err.txt)" != "$want" ]; then
  echo "FAIL: a crashing as: status $status"; cat err.txt; fail=1
fi
# The compiler proper is the driver's own program path: started under the
# name of a script that kills itself, the driver runs that script as -cc1.
printf '#!/bin/sh\nkill -SEGV $$\n' >crashing-cc1
chmod +x crashing-cc1
bash -c 'exec -a ./crashing-cc1 "$0" -c ok.c -o ok.o' "$vexa" 2>err.txt
status=$?
want="vexa: internal compiler error: Segmentation fault signal terminated program ./crashing-cc1 -cc1"
if [ "$status" != 1 ] || [ "$(cat err.txt)" != "$want" ]; then
  echo "FAIL: a crashing compiler proper: status $status"; cat err.txt; fail=1
fi

# --- signals to the driver alone ---------------------------------------------------
# The assembler hangs; the driver gets the signal while it waits. Its child
# must be gone afterwards and no temporary file of the run may remain.
printf '#!/bin/sh\necho $$ >as.pid\nexec sleep 60\n' >fake/as
for sig in TERM HUP INT; do
  rm -f as.pid
  # set -m: a background job of a script would otherwise ignore SIGINT.
  set -m
  PATH=$tmp/fake:$PATH "$vexa" -### ok.c -o prog 2>err.txt &
  driver=$!
  set +m
  for _ in $(seq 100); do [ -s as.pid ] && break; sleep 0.1; done
  kill -s "$sig" "$driver"
  wait "$driver"
  status=$?
  want=$((128 + $(kill -l "$sig")))
  [ "$status" = "$want" ] || { echo "FAIL: SIG$sig: driver status $status, expected $want"; fail=1; }
  if [ -s as.pid ] && kill -0 "$(cat as.pid)" 2>/dev/null; then
    echo "FAIL: SIG$sig: the assembler outlived the driver"; kill "$(cat as.pid)"; fail=1
  fi
  names=$(grep -o '/tmp/vexa-[A-Za-z0-9]\{6\}' err.txt | sort -u)
  [ -n "$names" ] || { echo "FAIL: SIG$sig: no temporary file named by -###"; fail=1; }
  for f in $names; do
    [ -e "$f" ] && { echo "FAIL: SIG$sig: $f left behind"; rm -f "$f"; fail=1; }
  done
done

exit $fail
