#!/usr/bin/env bash
# Struct layout against gcc: a few hundred random struct and union
# definitions (bit-fields, packed, aligned, _Alignas, #pragma pack, nested,
# anonymous and array members) must get gcc's sizeof, _Alignof, member
# offsets and bit-field positions; and every field stored through vexa code
# must read back in gcc code and the other way round, byte for byte, in
# objects, arrays and static and automatic initializers.
set -euo pipefail
vexa=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
seed=${LAYOUT_SEED:-20261220}
count=${LAYOUT_COUNT:-300}
python3 "$here/layout_table.py" "$seed" "$count" "$tmp"
cd "$tmp"
gcc -w -Wno-packed-bitfield-compat -Wno-psabi -o table_gcc table.c
"$vexa" -w -o table_vexa table.c 2> stderr.txt
./table_gcc > gcc.txt
./table_vexa > vexa.txt
if ! diff gcc.txt vexa.txt > diff.txt; then
  echo "layouts differ from gcc's (seed $seed; < gcc, > vexa):"
  head -40 diff.txt
  exit 1
fi
gcc -w -Wno-packed-bitfield-compat -Wno-psabi -c -o peer.o access_peer.c
"$vexa" -w -o access access.c peer.o 2>> stderr.txt
# With warnings off as for gcc, nothing to say, the assembler included.
[ -s stderr.txt ] && { echo "vexa printed:"; head stderr.txt; exit 1; }
./access
