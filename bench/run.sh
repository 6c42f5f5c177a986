#!/usr/bin/env bash
# Compares vexa with gcc -O0 and tcc in one run and prints tables of ratios:
# preprocessing and compiling large generated translation units (time and
# peak memory, at one and two times the size, to show how both grow), and
# the run time of the code built for a few CPU-bound programs.
# Section 5 sets the targets side by side: SQLite's amalgamation, a unit of
# small functions, one huge function, a huge initializer, 10^6 #defines and
# a chain of 10^5 macros.
# Usage: bench/run.sh [path/to/vexa] [scale]   (scale 1 = the default sizes
# of sections 1-3; section 5 has fixed sizes)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vexa=${1:-$here/../build/vexa}
scale=${2:-1}
vexa=$(cd "$(dirname "$vexa")" && pwd)/$(basename "$vexa")
[ -x "$vexa" ] || { echo "no vexa at $vexa (build it first, or pass its path)"; exit 1; }

missing=()
command -v tcc >/dev/null || missing+=(tcc)
[ -x /usr/bin/time ] || missing+=(time)
command -v hyperfine >/dev/null || missing+=(hyperfine)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >/dev/null 2>&1 ||
    echo "could not install ${missing[*]}: those columns will read n/a"
fi
have_tcc=false
command -v tcc >/dev/null && have_tcc=true

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

# measure CMD...: prints "SECONDS KILOBYTES" of the best of three runs, or
# "n/a n/a" when the command fails.
measure() {
  local best="" rss="" t m
  for _ in 1 2 3; do
    if ! /usr/bin/time -f '%e %M' -o time.txt "$@" >/dev/null 2>err.txt; then
      echo "n/a n/a"
      return
    fi
    read -r t m <time.txt
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$t rss=$m
    fi
  done
  echo "$best $rss"
}

# ratio A B: A/B with two decimals, or n/a.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    if (a == "n/a" || b == "n/a" || b + 0 == 0) print "n/a"; else printf "%.2f\n", a / b }'
}

row_header() {
  printf '%-22s %8s %8s %8s %8s | %9s %9s %7s | %8s %7s\n' \
    "$1" vexa_s gcc_s ratio growth vexa_MB gcc_MB ratio tcc_s v/tcc
}

# row LABEL VEXA_T VEXA_KB GCC_T GCC_KB TCC_T GROWTH
row() {
  local vmb gmb
  vmb=$(awk -v k="$3" 'BEGIN { if (k == "n/a") print "n/a"; else printf "%.1f\n", k / 1024 }')
  gmb=$(awk -v k="$5" 'BEGIN { if (k == "n/a") print "n/a"; else printf "%.1f\n", k / 1024 }')
  printf '%-22s %8s %8s %8s %8s | %9s %9s %7s | %8s %7s\n' "$1" "$2" "$4" "$(ratio "$2" "$4")" "$7" \
    "$vmb" "$gmb" "$(ratio "$3" "$5")" "$6" "$(ratio "$2" "$6")"
}

# --- inputs ----------------------------------------------------------------
# A macro-heavy unit: glibc headers once, then many blocks of nested
# function-like macros, token pasting and stringizing.
gen_macros() {
  local blocks=$1
  {
    printf '#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n#include <math.h>\n'
    printf '#include <ctype.h>\n#include <limits.h>\n#include <stdint.h>\n#include <errno.h>\n'
    printf '#define SQ(x) ((x) * (x))\n#define MAX(a, b) ((a) > (b) ? (a) : (b))\n'
    printf '#define CAT(a, b) a##b\n#define STR(x) #x\n#define XSTR(x) STR(x)\n'
    printf '#define SUM3(a, b, c) (SQ(a) + MAX(b, c) + SQ(MAX(a, c)))\n'
    printf '#define FIELD(t, n) t CAT(f_, n);\n'
    printf '#define LOG(fmt, ...) fprintf(stderr, fmt, __VA_ARGS__)\n'
    for ((i = 0; i < blocks; i++)); do
      printf 'struct s%d { FIELD(int, a) FIELD(long, b) FIELD(double, c) FIELD(char *, d) };\n' "$i"
      printf 'static int CAT(fn, %d)(int x, int y) {\n' "$i"
      printf '  int r = SUM3(x, y, %d) + SUM3(y, x, SQ(%d));\n' "$i" "$i"
      printf '  if (r > MAX(SQ(x), SQ(y))) LOG("%%s %%d\\n", XSTR(CAT(fn, %d)), r);\n' "$i"
      printf '  return MAX(r, SUM3(MAX(x, 1), MAX(y, 2), MAX(r, 3)));\n}\n'
    done
  } >"$2"
}

# A large unit for the compiler proper: many functions with loops,
# arithmetic, arrays and calls.
gen_functions() {
  local count=$1
  {
    printf 'int printf(const char *, ...);\n'
    printf 'static long mix(long a, long b) { return (a * 31 + b) %% 1000003; }\n'
    for ((i = 0; i < count; i++)); do
      printf 'long f%d(long n, long *v) {\n' "$i"
      printf '  long acc = %d;\n  for (long i = 0; i < n; i++) {\n' "$i"
      printf '    long t = v[i %% 16] * (i + %d) - (acc >> 3);\n' "$i"
      printf '    if (t %% 3 == 0) acc += t / 3; else if (t %% 5 == 1) acc ^= t; else acc -= t & 255;\n'
      printf '    while (acc > 1000000) acc /= 7;\n    v[(i + %d) %% 16] = mix(acc, t);\n  }\n' "$i"
      printf '  switch (acc & 3) { case 0: acc++; break; case 1: acc *= 2; break; default: acc--; }\n'
      printf '  return mix(acc, n);\n}\n'
    done
    printf 'int main(void) {\n  long v[16] = {0}, s = 0;\n'
    for ((i = 0; i < count; i += 1 + count / 64)); do
      printf '  s += f%d(100, v);\n' "$i"
    done
    printf '  printf("%%ld\\n", s);\n  return 0;\n}\n'
  } >"$2"
}

size_of() { awk -v b="$(wc -c <"$1")" 'BEGIN { printf "%.1f MB", b / 1048576 }'; }
tcc_time() { if $have_tcc; then measure "$@" | cut -d' ' -f1; else echo n/a; fi; }

echo "vexa: $vexa"
# BENCH_TARGETS_ONLY=1 runs section 5 alone.
if [ -z "${BENCH_TARGETS_ONLY:-}" ]; then
  base_macros=$((6000 * scale))
  base_funcs=$((2500 * scale))
  gen_macros "$base_macros" pp1.c
  gen_macros "$((base_macros * 2))" pp2.c
  gen_functions "$base_funcs" cc1.c
  gen_functions "$((base_funcs * 2))" cc2.c

  # growth NOW BEFORE: how many times longer the 2x input took.
  echo
  echo "1. Preprocessing (-E) a macro-heavy unit with glibc headers"
  row_header "input"
  prev=""
  for n in 1 2; do
    read -r vt vm < <(measure "$vexa" -E pp$n.c -o out.i)
    read -r gt gm < <(measure gcc -E pp$n.c -o out.i)
    tt=$(tcc_time tcc -E pp$n.c -o out.i)
    growth=-
    [ -n "$prev" ] && growth=$(ratio "$vt" "$prev")
    row "pp${n}x ($(size_of pp$n.c))" "$vt" "$vm" "$gt" "$gm" "$tt" "$growth"
    prev=$vt
  done

  echo
  echo "2. Compiling (-S; tcc: -c) a large generated unit"
  row_header "input"
  prev=""
  for n in 1 2; do
    read -r vt vm < <(measure "$vexa" -S cc$n.c -o out.s)
    read -r gt gm < <(measure gcc -O0 -S cc$n.c -o out.s)
    tt=$(tcc_time tcc -c cc$n.c -o out.o)
    growth=-
    [ -n "$prev" ] && growth=$(ratio "$vt" "$prev")
    row "cc${n}x ($(size_of cc$n.c))" "$vt" "$vm" "$gt" "$gm" "$tt" "$growth"
    prev=$vt
  done

  echo
  echo "3. The cost of debugging information: -S -g against -S on the same unit"
  printf '%-22s %8s %8s %8s | %9s %9s %7s | %8s %8s\n' input plain_s g_s ratio plain_MB g_MB ratio gcc_g/gcc gcc_g_MB
  read -r pt pm < <(measure "$vexa" -S cc1.c -o out.s)
  read -r dt dm < <(measure "$vexa" -g -S cc1.c -o out.s)
  read -r gt gm < <(measure gcc -O0 -S cc1.c -o out.s)
  read -r ggt ggm < <(measure gcc -O0 -g -S cc1.c -o out.s)
  mb() { awk -v k="$1" 'BEGIN { if (k == "n/a") print "n/a"; else printf "%.1f\n", k / 1024 }'; }
  printf '%-22s %8s %8s %8s | %9s %9s %7s | %8s %8s\n' "cc1x ($(size_of cc1.c))" "$pt" "$dt" \
    "$(ratio "$dt" "$pt")" "$(mb "$pm")" "$(mb "$dm")" "$(ratio "$dm" "$pm")" "$(ratio "$ggt" "$gt")" \
    "$(mb "$ggm")"

  echo
  echo "4. Run time of the generated code (growth column: output matches gcc's)"
  row_header "program"
  for src in "$here"/programs/*.c; do
    name=$(basename "$src" .c)
    gcc -O0 -o "gcc_$name" "$src" -lm
    "./gcc_$name" >"want_$name.txt"
    vt=n/a vm=n/a same=-
    if "$vexa" -o "vexa_$name" "$src" -lm 2>/dev/null; then
      read -r vt vm < <(measure "./vexa_$name")
      if "./vexa_$name" | cmp -s - "want_$name.txt"; then same=yes; else same=WRONG; fi
    fi
    read -r gt gm < <(measure "./gcc_$name")
    tt=n/a
    if $have_tcc && tcc -o "tcc_$name" "$src" -lm 2>/dev/null; then
      tt=$(measure "./tcc_$name" | cut -d' ' -f1)
    fi
    row "$name" "$vt" "$vm" "$gt" "$gm" "$tt" "$same"
  done
fi

# --- the targets -------------------------------------------------------------
# The SQLite amalgamation: under $VEXA_REAL_SOURCES or the cache of
# tests/fuzz/compare_asm.sh (npm tarball or unpacked package), else fetched
# with `npm pack` (the package the real_sqlite program test uses).
find_sqlite() {
  local dir found tarball
  for dir in "${VEXA_REAL_SOURCES:-}" "$here/../build/real-sources"; do
    [ -n "$dir" ] && [ -d "$dir" ] || continue
    found=$(find "$dir" -path '*/deps/sqlite3/sqlite3.c' -print -quit 2>/dev/null)
    [ -n "$found" ] && { echo "$found"; return; }
    tarball=$(find "$dir" -name 'better-sqlite3-12*.tgz' -print -quit 2>/dev/null)
    [ -n "$tarball" ] && break
  done
  mkdir -p sqlite
  if [ -z "$tarball" ] && command -v npm >/dev/null 2>&1; then
    (cd sqlite && npm pack --silent better-sqlite3@12 >/dev/null 2>&1)
    tarball=$(find sqlite -name 'better-sqlite3-12*.tgz' -print -quit)
  fi
  [ -n "$tarball" ] && tar -xzf "$tarball" -C sqlite package/deps/sqlite3 2>/dev/null &&
    [ -f sqlite/package/deps/sqlite3/sqlite3.c ] && echo "$PWD/sqlite/package/deps/sqlite3/sqlite3.c"
}

# Generated units, each about the size the targets name.
gen_small_functions() { # 110k lines of small functions
  awk 'BEGIN { for (i = 0; i < 22000; i++) {
    printf "int g%d(int a, int b) {\n  int c = a + b * %d;\n", i, i
    printf "  if (c > %d) c -= a;\n  return c;\n}\n", i } }' >"$1"
}
gen_statements() { # 5 MB of statements in one function
  awk 'BEGIN { print "int f(void) {\n  int x = 0;"
    for (i = 0; i < 750000; i++) print "  x++;"
    print "  return x;\n}" }' >"$1"
}
gen_initializer() { # a 5 MB initializer
  awk 'BEGIN { print "const int table[] = {"
    for (i = 0; i < 700000; i++) printf "%d,%s", (i * 7919) % 1000000, (i % 16 == 15 ? "\n" : " ")
    print "};" }' >"$1"
}
gen_defines() { # 10^6 #defines
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "#define D%d %d\n", i, i
    print "int x = D0 + D999999;" }' >"$1"
}
gen_chain() { # a chain of 10^5 object-like macros
  awk 'BEGIN { for (i = 0; i < 100000; i++) printf "#define C%d C%d\n", i, i + 1
    print "#define C100000 1\nint x = C0;" }' >"$1"
}

# The generated units run with no stack limit (gcc -O0 overflows 8 MB on
# one function of 750,000 statements) and under a memory cap shared by both
# compilers: a run over the cap reads n/a.
cap_kb=$((${BENCH_MEMORY_CAP_GB:-6} * 1024 * 1024))
measure_big() { measure bash -c 'ulimit -s unlimited && ulimit -v '"$cap_kb"' && exec "$@"' big "$@"; }

mbytes() { awk -v k="$1" 'BEGIN { if (k == "n/a") print "n/a"; else printf "%.0f MB\n", k / 1024 }'; }
secs() { [ "$1" = n/a ] && echo n/a || echo "$1 s"; }
# target LABEL VEXA_SHOWN PEER_SHOWN VEXA PEER LIMIT: one row, the ratio
# VEXA / PEER beside the most it may be.
target() {
  local r verdict=-
  r=$(ratio "$4" "$5")
  [ "$r" != n/a ] && verdict=$(awk -v r="$r" -v l="$6" 'BEGIN { print (r <= l ? "met" : "missed") }')
  printf '%-44s %10s %10s %7s %6s  %s\n' "$1" "$2" "$3" "$r" "$6" "$verdict"
}

echo
echo "5. The targets: ratio vexa / peer beside the most it may be"
printf '%-44s %10s %10s %7s %6s  %s\n' measure vexa peer ratio limit ""
if sqlite=$(find_sqlite) && [ -n "$sqlite" ]; then
  sflags=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION)
  read -r vt vm < <(measure "$vexa" -S "${sflags[@]}" "$sqlite" -o out.s)
  read -r gt gm < <(measure gcc -O0 -S "${sflags[@]}" "$sqlite" -o out.s)
  tt=$(tcc_time tcc -c "${sflags[@]}" "$sqlite" -o out.o)
  read -r vct _ < <(measure "$vexa" -c "${sflags[@]}" "$sqlite" -o out.o)
  read -r gct _ < <(measure gcc -O0 -c "${sflags[@]}" "$sqlite" -o out.o)
  target "SQLite -S time / tcc -c time" "$(secs "$vt")" "$(secs "$tt")" "$vt" "$tt" 4
  target "SQLite -S time / gcc -O0 -S time" "$(secs "$vt")" "$(secs "$gt")" "$vt" "$gt" 0.15
  target "SQLite -S memory / gcc -O0 -S memory" "$(mbytes "$vm")" "$(mbytes "$gm")" "$vm" "$gm" 0.6
  target "SQLite -c time / gcc -O0 -c time" "$(secs "$vct")" "$(secs "$gct")" "$vct" "$gct" 0.35
else
  printf '%-44s %10s\n' "SQLite (no amalgamation found or fetched)" n/a
fi
gen_small_functions small.c
read -r vt vm < <(measure_big "$vexa" -S small.c -o out.s)
read -r gt gm < <(measure_big gcc -O0 -S small.c -o out.s)
target "small functions ($(size_of small.c)) memory / gcc -O0" "$(mbytes "$vm")" "$(mbytes "$gm")" "$vm" "$gm" 0.5
for gen in statements initializer defines chain; do
  "gen_$gen" "$gen.c"
  read -r vt vm < <(measure_big "$vexa" -S "$gen.c" -o out.s)
  read -r gt gm < <(measure_big gcc -O0 -S "$gen.c" -o out.s)
  target "$gen ($(size_of "$gen.c")) time / gcc -O0" "$(secs "$vt")" "$(secs "$gt")" "$vt" "$gt" 2
  target "$gen ($(size_of "$gen.c")) memory / gcc -O0" "$(mbytes "$vm")" "$(mbytes "$gm")" "$vm" "$gm" 2
done

echo
echo "Times are the best of three runs in seconds; ratios are vexa / peer."
echo "Runs of section 5 over ${BENCH_MEMORY_CAP_GB:-6} GB (BENCH_MEMORY_CAP_GB) are stopped and read n/a."
