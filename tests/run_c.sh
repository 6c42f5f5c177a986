#!/usr/bin/env bash
# Compile one C test program with vexa, link it, run it; pass on exit 0.
# A companion NAME.peer.c is built by the host cc and linked in, so calls
# cross between vexa and gcc code. A first line "// flags: ..." adds options.
set -euo pipefail
vexa=$1 src=$2
dir=$(cd "$(dirname "$src")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
stem=${src%.*}
flags=$(sed -n '1s|^// flags: ||p' "$src")
extra=()
if [ -f "$stem.peer.c" ]; then
  cc -c -O1 -I"$dir" -o "$tmp/peer.o" "$stem.peer.c"
  extra+=("$tmp/peer.o")
fi
# shellcheck disable=SC2086
"$vexa" -I"$dir" $flags -o "$tmp/prog" "$src" "${extra[@]}" -lm -lpthread
"$tmp/prog"
