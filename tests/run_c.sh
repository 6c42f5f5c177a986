#!/usr/bin/env bash
# Compile one C test program with vexa, link it, run it; pass on exit 0.
# A companion NAME.peer.c is built by the host cc and linked in, so calls
# cross between vexa and gcc code; a peer whose first line is "// peer: clang"
# is built by clang (for what gcc lacks, _BitInt), and without clang the test
# is skipped (status 77). A first line "// flags: ..." adds options, and so
# does a third argument (the corpus run through -fvexa-ir).
set -euo pipefail
vexa=$1 src=$2 more=${3:-}
dir=$(cd "$(dirname "$src")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
stem=${src%.*}
flags=$(sed -n '1s|^// flags: ||p' "$src")
extra=()
if [ -f "$stem.peer.c" ]; then
  peer_cc=(cc)
  if [ "$(sed -n '1p' "$stem.peer.c")" = "// peer: clang" ]; then
    command -v clang >/dev/null || { echo "clang is not installed: skipped"; exit 77; }
    peer_cc=(clang -std=c2x)
  fi
  "${peer_cc[@]}" -c -O1 -I"$dir" -o "$tmp/peer.o" "$stem.peer.c"
  extra+=("$tmp/peer.o")
fi
# shellcheck disable=SC2086
"$vexa" -I"$dir" $flags $more -o "$tmp/prog" "$src" "${extra[@]}" -lm -lpthread
"$tmp/prog"
