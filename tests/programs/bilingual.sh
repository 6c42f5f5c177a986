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
  if ! "$tmp/$name" >"$tmp/$name.out" 2>&1; then
    fail "$(basename "$src") exited with status $?:"
    cat "$tmp/$name.out"
    return 1
  fi
}

run ru "$csrc/russian.си"
run en "$csrc/russian_twin.c"
if [ -s "$tmp/ru.out" ] && [ -s "$tmp/en.out" ]; then
  if cmp -s "$tmp/ru.out" "$tmp/en.out"; then
    echo "ok   russian.си and russian_twin.c print the same $(wc -l <"$tmp/ru.out") lines"
  else
    fail "russian.си and russian_twin.c print different text (- Russian, + English):"
    diff -u "$tmp/ru.out" "$tmp/en.out"
  fi
fi
if gcc -std=gnu11 -o "$tmp/gcc_en" "$csrc/russian_twin.c" && "$tmp/gcc_en" >"$tmp/gcc_en.out" &&
  [ -s "$tmp/ru.out" ]; then
  cmp -s "$tmp/ru.out" "$tmp/gcc_en.out" || {
    fail "vexa's russian.си and gcc's russian_twin.c print different text:"
    diff -u "$tmp/gcc_en.out" "$tmp/ru.out"
  }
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
