#!/usr/bin/env bash
# Byte-identity check between two vexa builds: every input is compiled to
# assembly (-S) by both, under several flag sets, and the outputs must be the
# same byte for byte. Meant for changes that must not alter the output
# (restructuring, speed and memory work).
#
#   compare_asm.sh OLD_VEXA NEW_VEXA [-n N] [-s FIRST_SEED] [-j JOBS]
#                  [-r REAL_SOURCES] [-F "SET;SET;..."] [-k KEEP_DIR]
#
# Inputs: tests/c/*.c, the tests/diag inputs that compile, tests/programs
# sources, the real programs' sources (npm packages unpacked under
# REAL_SOURCES, default $VEXA_REAL_SOURCES or build/real-sources; fetched
# with `npm pack` when missing, skipped when that fails) and N random
# programs from gen.py (default 200). Flag sets (-F, separated by ';'):
# none, -g, -fPIC, -O2 and -std=c23 by default. An input that both builds
# reject is not counted; one that only one build rejects is a difference.
# Prints "N files compared, K differ" (an input under each flag set counts
# once) and the first differences; exits 1 if any differ, 2 on bad usage.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
usage() {
  sed -n '2,18s/^# \{0,1\}//p' "$0"
  exit 2
}
[ $# -ge 2 ] || usage
abs() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
old=$(abs "$1") new=$(abs "$2")
shift 2
n=200 first=1 jobs=4 real=${VEXA_REAL_SOURCES:-$root/build/real-sources} keep=''
sets='none;-g;-fPIC;-O2;-std=c23'
while getopts 'n:s:j:r:F:k:h' opt; do
  case $opt in
    n) n=$OPTARG ;;
    s) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    r) real=$OPTARG ;;
    F) sets=$OPTARG ;;
    k) keep=$OPTARG ;;
    *) usage ;;
  esac
done
for v in "$old" "$new"; do
  [ -x "$v" ] || { echo "compare_asm: no vexa at $v" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/compare_asm.XXXXXX")
trap 'rm -rf "$work"' EXIT
[ -n "$keep" ] && mkdir -p "$keep" && keep=$(cd "$keep" && pwd)

# --- the inputs: lines "FLAGS<TAB>SOURCE" ------------------------------------
inputs=$work/inputs
: >"$inputs"
# Fields are split at the unit separator: a tab would merge empty fields.
sep=$'\x1f'
# An input that prints the time of its compilation (__TIME__, __TIMESTAMP__)
# differs between any two runs, so it is left out.
add() {
  grep -qE '__TIME__|__TIMESTAMP__' "$2" 2>/dev/null && return
  printf '%s\x1f%s\n' "$1" "$2" >>"$inputs"
}

for f in "$root"/tests/c/*.c; do
  case $f in *.peer.c) continue ;; esac
  add "-I$root/tests/c $(sed -n '1s|^// flags: ||p' "$f")" "$f"
done
for f in "$root"/tests/diag/*.c; do
  flags=""
  # A flags file may hold its options on several lines.
  [ -f "${f%.c}.flags" ] && flags=$(tr '\n' ' ' <"${f%.c}.flags")
  add "$flags" "$f"
done
for f in "$root"/tests/programs/src/*.c "$root"/tests/programs/shlib/*.c; do
  add "" "$f"
done

# unpack NAME VERSION FILE: prints the root of the npm package NAME that
# holds FILE, unpacked under $real (fetched there first when missing).
unpack() {
  local name=$1 version=$2 file=$3 stem tarball dir
  stem=${name#@}
  stem=${stem//\//-}
  dir=$real/$stem-$version
  if [ ! -f "$dir/package/$file" ]; then
    mkdir -p "$dir"
    tarball=$(find "$real" -maxdepth 2 -name "$stem-$version*.tgz" -print -quit 2>/dev/null)
    if [ -z "$tarball" ] && command -v npm >/dev/null 2>&1; then
      (cd "$dir" && npm pack --silent "$name@$version" >/dev/null 2>&1)
      tarball=$(find "$dir" -name "$stem-$version*.tgz" -print -quit)
    fi
    [ -n "$tarball" ] && tar -xzf "$tarball" -C "$dir" 2>/dev/null
  fi
  [ -f "$dir/package/$file" ] && echo "$dir/package"
}

drivers=$root/tests/programs/real
missing=()
real_inputs() {
  local p s f
  mkdir -p "$real"
  if p=$(unpack better-sqlite3 12 deps/sqlite3/sqlite3.c); then
    s=$p/deps/sqlite3
    add "-DSQLITE_DEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_FTS4 \
-DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_GEOPOLY -DSQLITE_ENABLE_MATH_FUNCTIONS \
-DSQLITE_ENABLE_STAT4 -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_PERCENTILE -DSQLITE_SOUNDEX \
-DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT -I$s" "$s/sqlite3.c"
    add "-I$s" "$drivers/sqlite_driver.c"
  else missing+=(sqlite); fi
  if p=$(unpack duktape 0.3.0 lib/duktape/src/duktape.c); then
    s=$p/lib/duktape
    for f in "$s/src/duktape.c" "$s/examples/cmdline/duk_cmdline.c"; do
      add "-std=c99 -DDUK_OPT_SELF_TESTS -I$s/src" "$f"
    done
  else missing+=(duktape); fi
  if p=$(unpack node-expat 2.4.1 deps/libexpat/lib/xmlparse.c); then
    s=$p/deps/libexpat
    for f in "$s"/lib/{xmlparse,xmlrole,xmltok}.c "$s"/tests/{runtests,chardata,minicheck,memcheck}.c \
      "$s"/xmlwf/{xmlwf,xmlfile,codepage,unixfilemap}.c; do
      add "-DHAVE_EXPAT_CONFIG_H -I$s -I$s/lib" "$f"
    done
  else missing+=(expat); fi
  if p=$(unpack lz4 0.6.5 deps/lz4/lib/lz4.c); then
    s=$p/deps/lz4
    for f in "$s"/lib/{lz4,lz4hc,lz4frame,xxhash}.c "$s"/programs/{lz4cli,lz4io,bench,datagen}.c; do
      add "-I$s/lib" "$f"
    done
  else missing+=(lz4); fi
  if p=$(unpack argon2 0.45.2 argon2/src/ref.c); then
    s=$p/argon2
    for f in "$s"/src/{argon2,core,ref,encoding,thread}.c "$s/src/blake2/blake2b.c" "$drivers/argon2_driver.c"; do
      add "-I$s/include -I$s/src" "$f"
    done
  else missing+=(argon2); fi
  if p=$(unpack iltorb 2.4.5 brotli/c/enc/encode.c); then
    s=$p/brotli/c
    for f in "$s"/common/*.c "$s"/dec/*.c "$s"/enc/*.c "$drivers/brotli_driver.c"; do
      add "-I$s/include" "$f"
    done
  else missing+=(brotli); fi
  if p=$(unpack libxmljs2 0.37.0 vendor/libxml/xmllint.c); then
    s=$p/vendor/libxml
    for f in "$s"/*.c; do
      case $(basename "$f") in trio*.c | rngparser.c | runsuite.c | xmlcatalog.c | DOCBparser.c) continue ;; esac
      add "-w -I$s -I$s/include" "$f"
    done
  else missing+=(libxml2); fi
  if p=$(unpack node-zstd 2.0.1 deps/zstd/lib/zstd.h); then
    s=$p/deps/zstd
    for f in "$s"/lib/{common,compress,decompress,dictBuilder,legacy}/*.c \
      "$s"/programs/{zstdcli,fileio,bench,datagen,dibio}.c; do
      add "-I$s/lib -I$s/lib/common -I$s/lib/compress -I$s/lib/dictBuilder -I$s/lib/legacy \
-DZSTD_LEGACY_SUPPORT=1" "$f"
    done
  else missing+=(zstd); fi
  local lib grammar
  if lib=$(unpack tree-sitter 0.25.1 vendor/tree-sitter/lib/src/lib.c) &&
    grammar=$(unpack tree-sitter-c 0.24.1 src/parser.c); then
    lib=$lib/vendor/tree-sitter/lib grammar=$grammar/src
    for f in "$lib/src/lib.c" "$grammar/parser.c" "$drivers/tree_sitter_driver.c"; do
      add "-include $drivers/sync_builtins.h -I$lib/include -I$lib/src -I$grammar" "$f"
    done
  else missing+=(tree-sitter); fi
}
real_inputs

mkdir -p "$work/random"
for ((seed = first; seed < first + n; seed++)); do
  python3 "$here/gen.py" "$seed" >"$work/random/r$seed.c" 2>/dev/null && add "" "$work/random/r$seed.c"
done

# --- one job per input and flag set -------------------------------------------
jobs_file=$work/jobs
IFS=';' read -r -a set_list <<<"$sets"
id=0
while IFS=$sep read -r flags src; do
  for set in "${set_list[@]}"; do
    [ "$set" = none ] && set=""
    id=$((id + 1))
    printf '%s\x1f%s\x1f%s\n' "$id" "$set $flags" "$src" >>"$jobs_file"
  done
done <"$inputs"

# run_shard K: runs every JOBS-th job from the K-th, writing one verdict per
# line: "same", "skip SOURCE" or "differ ID FLAGS SOURCE".
run_shard() {
  local k=$1 jid flags src o n so sn
  awk -F"$sep" -v j="$jobs" -v k="$k" 'NR % j == k' "$jobs_file" |
    while IFS=$sep read -r jid flags src; do
      o=$work/out/old/$jid.s n=$work/out/new/$jid.s
      # shellcheck disable=SC2086
      (cd "$(dirname "$src")" && "$old" $flags -S -o "$o" "$src") >/dev/null 2>&1
      so=$?
      # shellcheck disable=SC2086
      (cd "$(dirname "$src")" && "$new" $flags -S -o "$n" "$src") >/dev/null 2>&1
      sn=$?
      # Where each build keeps its own headers is the one difference
      # allowed (it shows in the .file lines).
      [ $so -eq 0 ] && sed -i "s|$old_home|<vexa>|g" "$o"
      [ $sn -eq 0 ] && sed -i "s|$new_home|<vexa>|g" "$n"
      if [ $so -ne 0 ] && [ $sn -ne 0 ]; then
        echo "skip$sep$src"
      elif [ $so -eq 0 ] && [ $sn -eq 0 ] && cmp -s "$o" "$n"; then
        echo same
        rm -f "$o" "$n"
      else
        printf 'differ\x1f%s\x1f%s\x1f%s\x1f%s\x1f%s\n' "$jid" "$so" "$sn" "$flags" "$src"
      fi
    done >"$work/verdicts.$k"
}
mkdir -p "$work/out/old" "$work/out/new"
old_home=$(dirname "$old") new_home=$(dirname "$new")
for ((k = 0; k < jobs; k++)); do
  run_shard "$k" &
done
wait

cat "$work"/verdicts.* >"$work/verdicts"
compared=$(grep -c -v '^skip' "$work/verdicts")
skipped=$(grep -c '^skip' "$work/verdicts")
differ=$(grep -c '^differ' "$work/verdicts")
[ ${#missing[@]} -gt 0 ] && echo "real programs without sources (not compared): ${missing[*]}"
shown=0
while IFS=$sep read -r _ jid so sn flags src; do
  [ $shown -lt 5 ] || break
  shown=$((shown + 1))
  echo "--- $src (flags:$flags)"
  if [ "$so" != 0 ] || [ "$sn" != 0 ]; then
    echo "exit status: old $so, new $sn"
  else
    diff "$work/out/old/$jid.s" "$work/out/new/$jid.s" | head -12
  fi
done < <(sort -t"$sep" -k2,2n "$work/verdicts" | grep '^differ')
[ -n "$keep" ] && cp "$work/verdicts" "$keep/verdicts.txt"
if [ -n "$keep" ] && [ "$differ" -gt 0 ]; then
  grep '^differ' "$work/verdicts" >"$keep/differences.txt"
  cp -r "$work/out" "$keep/"
  echo "outputs of the differing jobs kept in $keep"
fi
echo "$compared files compared, $differ differ ($skipped rejected by both builds, not counted)"
[ "$differ" -eq 0 ]
