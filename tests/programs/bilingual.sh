#!/usr/bin/env bash
# The same program in Russian C and in English C must print the same text,
# also the same as gcc's build of the English one; and compiling a file
# twice must give byte-identical assembly.
set -uo pipefail
vexa=$1
here=$(cd "$(dirname "$0")" && pwd)
csrc=$here/../c
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

run() { # name source -> prints the program's output into $tmp/name.out
  local name=$1 src=$2
  if ! "$vexa" -o "$tmp/$name" "$src" 2>"$tmp/$name.err"; then
    fail "vexa could not build $(basename "$src"):"
    head -20 "$tmp/$name.err"
    return 1
  fi
  "$tmp/$name" >"$tmp/$name.out" 2>&1
  local status=$?
  if [ "$status" != 0 ]; then
    fail "$(basename "$src") exited with status $status:"
    cat "$tmp/$name.out"
    return 1
  fi
}

# Pairs of the same program: Russian source, English source.
same_output() { # ru_source en_source
  local ru=$1 en=$2 rn en_name
  rn=$(basename "$ru")
  en_name=$(basename "$en")
  run "ru_$rn" "$ru" || return
  run "en_$en_name" "$en" || return
  if cmp -s "$tmp/ru_$rn.out" "$tmp/en_$en_name.out"; then
    echo "ok   $rn and $en_name print the same $(wc -l <"$tmp/ru_$rn.out") lines"
  else
    fail "$rn and $en_name print different text (- Russian, + English):"
    diff -u "$tmp/ru_$rn.out" "$tmp/en_$en_name.out"
  fi
}
same_output "$csrc/russian.си" "$csrc/russian_twin.c"
same_output "$here/../../examples/числа_фибоначчи.си" "$here/../../examples/fibonacci.c"
ru_out=$tmp/ru_russian.си.out
if [ -s "$ru_out" ] && gcc -std=gnu11 -o "$tmp/gcc_en" "$csrc/russian_twin.c" &&
  "$tmp/gcc_en" >"$tmp/gcc_en.out"; then
  if cmp -s "$ru_out" "$tmp/gcc_en.out"; then
    echo "ok   gcc's build of russian_twin.c prints the same text"
  else
    fail "vexa's russian.си and gcc's russian_twin.c print different text:"
    diff -u "$tmp/gcc_en.out" "$ru_out"
  fi
fi

# Deterministic output: two compilations of one file, byte for byte.
for src in "$csrc/russian.си" "$csrc/russian_twin.c" "$here/src/json.c" "$here/src/numeric.c"; do
  name=$(basename "$src")
  if "$vexa" -S -o "$tmp/a.s" "$src" 2>"$tmp/s.err" && "$vexa" -S -o "$tmp/b.s" "$src" 2>>"$tmp/s.err"; then
    if cmp -s "$tmp/a.s" "$tmp/b.s"; then
      echo "ok   $name compiles to the same assembly twice"
    else
      fail "$name: two compilations give different assembly"
      diff "$tmp/a.s" "$tmp/b.s" | head -20
    fi
  else
    fail "$name: vexa -S failed:"
    head -20 "$tmp/s.err"
  fi
done
exit $failed
