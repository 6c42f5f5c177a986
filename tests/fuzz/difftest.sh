#!/usr/bin/env bash
# Differential test: random programs from gen.py built by gcc -O0 and by vexa,
# run under timeout; standard output and exit status must agree.
#
#   difftest.sh [-n N] [-s FIRST_SEED] [-j JOBS] [-v VEXA] [-f "VEXA FLAGS"]
#               [-g "GEN FLAGS"] [-t SECONDS] [-o KEEP_DIR] [-q]
#
# Every program that disagrees or fails is kept (source, both outputs, both
# exit statuses, vexa's messages) in KEEP_DIR/seed-N; the folder is printed.
# The last line is the summary; exit status 0 only if every program agreed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
n=100 first=1 jobs=4 vexa=$here/../../build/vexa vflags='' gflags='' limit=10 keep='' quiet=0
while getopts 'n:s:j:v:f:g:t:o:qh' opt; do
  case $opt in
    n) n=$OPTARG ;;
    s) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    v) vexa=$OPTARG ;;
    f) vflags=$OPTARG ;;
    g) gflags=$OPTARG ;;
    t) limit=$OPTARG ;;
    o) keep=$OPTARG ;;
    q) quiet=1 ;;
    *)
      sed -n '2,10s/^# \{0,1\}//p' "$0"
      exit 2
      ;;
  esac
done
case $vexa in
  */*) vexa=$(cd "$(dirname "$vexa")" && pwd)/$(basename "$vexa") ;;
  *) vexa=$(command -v "$vexa") ;;
esac
if [ ! -x "$vexa" ]; then
  echo "difftest: no vexa at $vexa" >&2
  exit 2
fi
[ -n "$keep" ] || keep=$(mktemp -d "${TMPDIR:-/tmp}/difftest.XXXXXX")
mkdir -p "$keep"
keep=$(cd "$keep" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/difftest-work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One seed: prints "SEED VERDICT" and keeps the evidence of anything but agreement.
one() {
  local seed=$1 w=$work/$1 verdict
  mkdir -p "$w"
  verdict=$(
    cd "$w" || exit
    # shellcheck disable=SC2086
    if ! python3 "$here/gen.py" "$seed" $gflags >p.c 2>gen.err; then
      echo generator
      exit
    fi
    # -frounding-math only stops gcc folding 0 - x into -x (and 0 + -x into
    # -x) when x is converted from an integer: for x == +0 that gives -0
    # where IEEE arithmetic gives +0.  At run time the rounding mode is the
    # default one, so no other result changes.
    if ! gcc -O0 -w -frounding-math -o gcc.bin p.c -lm 2>gcc.err; then
      echo gcc-compile
      exit
    fi
    timeout "$limit" ./gcc.bin >gcc.out 2>/dev/null
    echo $? >gcc.rc
    if [ "$(cat gcc.rc)" = 124 ]; then
      echo gcc-timeout
      exit
    fi
    # shellcheck disable=SC2086
    timeout 60 "$vexa" $vflags -o vexa.bin p.c -lm >vexa.err 2>&1
    local rc=$?
    echo $rc >vexa-compile.rc
    if [ $rc != 0 ] || [ ! -x vexa.bin ]; then
      echo vexa-compile
      exit
    fi
    timeout "$limit" ./vexa.bin >vexa.out 2>/dev/null
    echo $? >vexa.rc
    if [ "$(cat vexa.rc)" = 124 ]; then
      echo timeout
    elif cmp -s gcc.out vexa.out && cmp -s gcc.rc vexa.rc; then
      echo agree
    else
      echo disagree
    fi
  )
  if [ "$verdict" != agree ]; then
    rm -f "$w"/*.bin
    rm -rf "$keep/seed-$seed"
    mv "$w" "$keep/seed-$seed"
    echo "$verdict" >"$keep/seed-$seed/verdict"
  else
    rm -rf "$w"
  fi
  echo "$seed $verdict"
}
export -f one
export here work keep vexa vflags gflags limit

results=$work/results
seq "$first" $((first + n - 1)) | xargs -P "$jobs" -I{} bash -c 'one {}' >"$results"
count() { grep -c " $1\$" "$results"; }
agreed=$(count agree) dis=$(count disagree) vc=$(count vexa-compile) to=$(count timeout)
gen=$(($(count generator) + $(count gcc-compile) + $(count gcc-timeout)))
if [ "$quiet" = 0 ]; then
  grep -v ' agree$' "$results" | sort -n | while read -r seed verdict; do
    echo "seed $seed: $verdict ($keep/seed-$seed)"
  done
fi
if [ $((agreed)) = "$n" ]; then
  rmdir "$keep" 2>/dev/null
else
  echo "kept in $keep"
fi
line="$n programs: $agreed agreed, $dis disagreed, $vc vexa failed to compile, $to timed out"
[ "$gen" = 0 ] || line="$line, $gen generator failures (gcc side)"
echo "$line"
[ "$agreed" = "$n" ]
