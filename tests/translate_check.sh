#!/usr/bin/env bash
# translate_check.sh VEXA FILE [FLAGS...]: FILE translated into Russian C and
# into English C must translate back consistently, and each version must
# compile (with FLAGS and FILE's own folder on the include path) to the same
# code as FILE. Only the data of string literals may differ, where a macro
# turned translated keywords into text with #.
set -uo pipefail
vexa=$1 src=$2
shift 2
dir=$(cd "$(dirname "$src")" && pwd)
name=$(basename "$src")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/ru" "$tmp/en" "$tmp/back"
fail() {
  echo "FAIL $name: $*"
  exit 1
}

# The language standard decides which words are keywords.
std=()
for flag in "$@"; do
  case $flag in -std=*) std+=("$flag") ;; esac
done
"$vexa" "${std[@]}" --translate=ru "$src" -o "$tmp/ru/$name" || fail "--translate=ru failed"
"$vexa" "${std[@]}" --translate=en "$src" -o "$tmp/en/$name" || fail "--translate=en failed"
# Each language's version translates into the other language's version.
"$vexa" "${std[@]}" --translate=en "$tmp/ru/$name" -o "$tmp/back/en" || fail "translating back failed"
"$vexa" "${std[@]}" --translate=ru "$tmp/en/$name" -o "$tmp/back/ru" || fail "translating back failed"
cmp -s "$tmp/back/en" "$tmp/en/$name" || fail "ru then en differs from en"
cmp -s "$tmp/back/ru" "$tmp/ru/$name" || fail "en then ru differs from ru"
# A file written in one language comes back byte for byte.
if cmp -s "$src" "$tmp/en/$name"; then
  cmp -s "$src" "$tmp/back/en" || fail "en -> ru -> en is not the original"
elif cmp -s "$src" "$tmp/ru/$name"; then
  cmp -s "$src" "$tmp/back/ru" || fail "ru -> en -> ru is not the original"
fi

# Compiled from a folder of its own under the same name, so __FILE__ and the
# .file lines of the unit itself are equal.
compile_all() {
  local where=$1 out=$2
  shift 2
  (cd "$where" && "$vexa" -S -I"$dir" "$@" "$name" -o "$out") 2>"$out.err"
}
compile_all "$dir" "$tmp/orig.s" "$@" || fail "the original does not compile: $(head -3 "$tmp/orig.s.err")"
for lang in ru en; do
  compile_all "$tmp/$lang" "$tmp/$lang.s" "$@" ||
    fail "the $lang version does not compile: $(head -3 "$tmp/$lang.s.err")"
  # Line rows keep their lines; their columns move with the words' lengths.
  lines() { grep -v '^ *\.file ' "$1" | sed -E 's/^(  \.loc [0-9]+ [0-9]+) [0-9]+$/\1/'; }
  code() { lines "$1" | grep -v -E '^ *\.(byte|size|zero|ascii|string|align) '; }
  if ! cmp -s <(lines "$tmp/orig.s") <(lines "$tmp/$lang.s"); then
    # Only stringized text may differ: the code and the labels must not.
    cmp -s <(code "$tmp/orig.s") <(code "$tmp/$lang.s") ||
      fail "the $lang version compiles to other code: $(diff <(code "$tmp/orig.s") <(code "$tmp/$lang.s") | head -6)"
  fi
done
exit 0
