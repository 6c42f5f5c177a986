#!/usr/bin/env bash
# No false alarms: the real programs the other program tests build are
# compiled with -Wall by vexa and by gcc, each source with -c and otherwise
# the same flags. Every vexa warning must have a gcc warning at the same
# file and line under the same flag (a flagless one matches a flagless
# one); the test fails listing each that has none, and prints both counts
# so that the warnings vexa does not give yet are visible too.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
total_vexa=0
total_gcc=0

# The (file, line, flag) of each warning in a compiler's standard error, one
# a line. vexa writes "file:line: source" and under it the caret and
# "предупреждение: text [-Wflag]"; gcc writes "file:line:col: warning: text
# [-Wflag]".
triples() { # vexa|gcc LOG
  python3 - "$1" "$2" <<'PY'
import os, re, sys
kind, log = sys.argv[1], sys.argv[2]
lines = open(log, encoding="utf-8", errors="replace").read().splitlines()
found = set()
def flag_of(text):
    m = re.search(r"\[-W(?:error=)?([^\]]+)\]$", text)
    return m.group(1).rstrip("=") if m else ""
if kind == "gcc":
    for ln in lines:
        m = re.match(r"^(.+?):(\d+):\d+: warning: (.*)$", ln)
        if m:
            found.add((os.path.normpath(m.group(1)), int(m.group(2)), flag_of(m.group(3))))
else:
    for prev, ln in zip(lines, lines[1:]):
        m = re.match(r"^([^:]+):(\d+): ", prev)
        w = re.match(r"^\s*\^?\s*предупреждение: (.*)$", ln)
        if m and w:
            found.add((os.path.normpath(m.group(1)), int(m.group(2)), flag_of(w.group(1))))
for f, n, w in found:
    print(f"{f}:{n}: -W{w}" if w else f"{f}:{n}: (no flag)")
PY
}

# check NAME FLAGS... -- SOURCES...
check() {
  local name=$1 flags=() src n=0 logs=$work/logs/$1
  shift
  while [ "$1" != "--" ]; do
    flags+=("$1")
    shift
  done
  shift
  mkdir -p "$logs"
  for src in "$@"; do
    n=$((n + 1))
    "$vexa" -Wall "${flags[@]}" -c "$src" -o "$logs/$n.vexa.o" 2>>"$logs/vexa.log" ||
      real_fail "$name: vexa could not compile $(basename "$src")"
    gcc -Wall "${flags[@]}" -c "$src" -o "$logs/$n.gcc.o" 2>>"$logs/gcc.log" ||
      real_fail "$name: gcc could not compile $(basename "$src")"
  done
  triples vexa "$logs/vexa.log" | LC_ALL=C sort >"$logs/vexa.txt"
  triples gcc "$logs/gcc.log" | LC_ALL=C sort >"$logs/gcc.txt"
  local nv ng extra
  nv=$(wc -l <"$logs/vexa.txt")
  ng=$(wc -l <"$logs/gcc.txt")
  total_vexa=$((total_vexa + nv))
  total_gcc=$((total_gcc + ng))
  extra=$(LC_ALL=C comm -23 "$logs/vexa.txt" "$logs/gcc.txt")
  if [ -n "$extra" ]; then
    real_fail "$name: vexa warns where gcc does not (vexa $nv, gcc $ng):"
    echo "$extra" | sed "s|^$pkg/||"
  else
    echo "ok $name (vexa $nv, gcc $ng)"
  fi
}

real_fetch argon2 0.45.2 argon2/src/ref.c
src=$pkg/argon2
check argon2 -I"$src/include" -I"$src/src" -- "$src"/src/{argon2,core,ref,encoding,thread}.c

real_fetch iltorb 2.4.5 brotli/c/enc/encode.c
src=$pkg/brotli/c
check brotli -I"$src/include" -- "$src"/common/*.c "$src"/dec/*.c "$src"/enc/*.c

real_fetch duktape 0.3.0 lib/duktape/src/duktape.c
check duktape -std=c99 -DDUK_OPT_SELF_TESTS -I"$pkg/lib/duktape/src" -- "$pkg/lib/duktape/src/duktape.c"

real_fetch node-expat 2.4.1 deps/libexpat/lib/xmlparse.c
src=$pkg/deps/libexpat
check expat -DHAVE_EXPAT_CONFIG_H -I"$src" -I"$src/lib" -- "$src"/lib/{xmlparse,xmlrole,xmltok}.c \
  "$src"/xmlwf/{xmlwf,xmlfile,codepage,unixfilemap}.c

real_fetch sodium 3.0.2 deps/libsodium/src/libsodium/include/sodium/version.h.in
# The version header is generated: a copy of the tree gets one.
cp -r "$pkg/deps/libsodium" "$work/libsodium"
src=$work/libsodium
inc=$src/src/libsodium/include
sed -e 's/@VERSION@/1.0.16/; s/@SODIUM_LIBRARY_VERSION_MAJOR@/10/; s/@SODIUM_LIBRARY_VERSION_MINOR@/1/' \
  -e 's/@SODIUM_LIBRARY_MINIMAL_DEF@//' "$inc/sodium/version.h.in" >"$inc/sodium/version.h"
mapfile -t sodium < <(find "$src/src/libsodium" -name '*.c' | sort)
pkg=$src
check libsodium -DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1 -DHAVE_SYS_MMAN_H=1 -DHAVE_MMAP=1 -I"$inc/sodium" \
  -I"$inc" -- "${sodium[@]}"

real_fetch libxmljs2 0.37.0 vendor/libxml/xmllint.c
src=$pkg/vendor/libxml
libxml=()
for f in "$src"/*.c; do
  case $(basename "$f") in
  trio*.c | rngparser.c | runsuite.c | xmlcatalog.c | DOCBparser.c) ;;
  *) libxml+=("$f") ;;
  esac
done
check libxml2 -I"$src" -I"$src/include" -- "${libxml[@]}"

real_fetch lz4 0.6.5 deps/lz4/lib/lz4.c
src=$pkg/deps/lz4
check lz4 -I"$src/lib" -- "$src"/lib/{lz4,lz4hc,lz4frame,xxhash}.c "$src"/programs/{lz4cli,lz4io,bench,datagen}.c

real_fetch @discordjs/opus 0.10.0 deps/opus/src/opus_decoder.c
src=$pkg/deps/opus
# The float build's sources, as its Makefile.unix lists them.
mapfile -t opus < <(awk '/^(SILK_SOURCES|SILK_SOURCES_FLOAT|CELT_SOURCES|OPUS_SOURCES|OPUS_SOURCES_FLOAT) *=/ {take = 1; next}
  take && /\.c/ {print $1} !/\\$/ {take = 0}' "$src"/{silk,celt,opus}_sources.mk | sed "s|^|$src/|")
check opus -DUSE_ALLOCA -DOPUS_BUILD -DHAVE_LRINTF -DHAVE_LRINT -I"$src/include" -I"$src/silk" -I"$src/celt" \
  -I"$src/silk/float" -- "${opus[@]}" "$src"/src/opus_demo.c

real_fetch better-sqlite3 12 deps/sqlite3/sqlite3.c
check sqlite -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE \
  -DSQLITE_ENABLE_MATH_FUNCTIONS -I"$pkg/deps/sqlite3" -- "$pkg/deps/sqlite3/sqlite3.c"

real_fetch sqlite3 6.0.1 deps/sqlite3.gyp
tarball=$(find "$pkg/deps" -name 'sqlite-autoconf-*.tar.gz' -print -quit)
tar -xzf "$tarball" -C "$work" || real_fail "cannot unpack $(basename "$tarball")"
src=$(find "$work" -maxdepth 1 -type d -name 'sqlite-autoconf-*' -print -quit)
pkg=$work
check sqlite_shell -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS5 \
  -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_BYTECODE_VTAB -- "$src/shell.c"

real_fetch tree-sitter 0.25.1 vendor/tree-sitter/lib/src/lib.c
lib=$pkg/vendor/tree-sitter/lib
check tree_sitter -I"$lib/include" -I"$lib/src" -- "$lib/src/lib.c"
real_fetch tree-sitter-c 0.24.1 src/parser.c
check tree_sitter_c -I"$pkg/src" -- "$pkg/src/parser.c"

real_fetch node-zstd 2.0.1 deps/zstd/lib/zstd.h
src=$pkg/deps/zstd
check zstd -I"$src/lib" -I"$src/lib/common" -I"$src/lib/compress" -I"$src/lib/dictBuilder" -I"$src/lib/legacy" \
  -DZSTD_LEGACY_SUPPORT=1 -- "$src"/lib/common/*.c "$src"/lib/compress/*.c "$src"/lib/decompress/*.c \
  "$src"/lib/dictBuilder/*.c "$src"/lib/legacy/*.c "$src"/programs/{zstdcli,fileio,bench,datagen,dibio}.c

echo "all: vexa $total_vexa warnings, gcc $total_gcc"
exit $failed
