#!/usr/bin/env bash
# The options and pragmas that decide which warnings are shown and which
# become errors. Each case gives the flags, the exit status and the
# warnings as "line:kind:flag"; a warning made an error fails the
# compilation and leaves no output file, a plain one changes nothing.
set -uo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat >a.c <<'C'
#warning first
int f(int x) { return x / 0; }
int g(int x) { return x << 40; }
C
cat >p.c <<'C'
int f(int x) { return x / 0; }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdiv-by-zero"
int g(int x) { return x / 0; }
#pragma GCC diagnostic warning "-Wunknown-to-vexa"
#pragma GCC diagnostic pop
int h(int x) { return x / 0; }
#pragma GCC diagnostic error "-Wdiv-by-zero"
int k(int x) { return x / 0; }
C

# Reduces stderr to "line:kind:flag" words, one per warning.
summary() {
  sed -n 's/^[^:]*:\([0-9]*\): .*/\1/p; s/^ *\^ \(предупреждение\|ошибка\): .*\[\(-W[^]]*\)\]$/\1:\2/p' |
    paste -sd' ' | sed 's/ \(предупреждение\|ошибка\)/:\1/g; s/предупреждение/w/g; s/ошибка/e/g'
}

fail=0
check() {
  local file=$1 flags=$2 want_status=$3 want=$4 status=0
  rm -f out.s
  # shellcheck disable=SC2086
  "$vexa" $flags -S -o out.s "$file" 2>err.txt || status=$?
  local got
  got=$(summary <err.txt)
  if [ "$status" != "$want_status" ] || [ "$got" != "$want" ]; then
    echo "FAIL $file [$flags]: status $status (want $want_status), warnings '$got' (want '$want')"
    cat err.txt
    fail=1
  fi
  if [ "$status" = 0 ] && [ ! -s out.s ]; then echo "FAIL $file [$flags]: no output"; fail=1; fi
  if [ "$status" != 0 ] && [ -e out.s ]; then echo "FAIL $file [$flags]: output left"; fail=1; fi
}

all='1:w:-Wcpp 2:w:-Wdiv-by-zero 3:w:-Wshift-count-overflow'
check a.c "" 0 "$all"
check a.c "-Wall -Wextra" 0 "$all"
check a.c "-w" 0 ""
check a.c "-Wno-div-by-zero" 0 '1:w:-Wcpp 3:w:-Wshift-count-overflow'
check a.c "-Wno-cpp -Wall" 0 '2:w:-Wdiv-by-zero 3:w:-Wshift-count-overflow'
check a.c "-Werror" 1 '1:e:-Werror=cpp 2:e:-Werror=div-by-zero 3:e:-Werror=shift-count-overflow'
check a.c "-Werror=div-by-zero" 1 '1:w:-Wcpp 2:e:-Werror=div-by-zero 3:w:-Wshift-count-overflow'
check a.c "-Werror -Wno-error=cpp -Wno-error=shift-count-overflow" 1 \
  '1:w:-Wcpp 2:e:-Werror=div-by-zero 3:w:-Wshift-count-overflow'
check a.c "-Werror -Wno-error" 0 "$all"
check a.c "-Wno-div-by-zero -Werror=div-by-zero" 1 \
  '1:w:-Wcpp 2:e:-Werror=div-by-zero 3:w:-Wshift-count-overflow'
check a.c "-Wsome-flag-vexa-lacks -Wno-other" 0 "$all"
check p.c "" 1 '1:w:-Wdiv-by-zero 7:w:-Wdiv-by-zero 9:e:-Werror=div-by-zero'
check p.c "-w" 0 ""
# -Wformat stands for the format checks with the three that act only beside
# it; -Wunused-but-set-parameter needs -Wextra with -Wall or -Wunused.
cat >f.c <<'C'
int printf(const char *, ...);
void f(long n) {
  printf("%d", n);
  printf("x", n);
  printf("");
#pragma GCC diagnostic ignored "-Wformat"
  printf("%d", n);
}
void g(int n) { n = 1; }
C
fmt='3:w:-Wformat= 4:w:-Wformat-extra-args 5:w:-Wformat-zero-length'
check f.c "" 0 ""
check f.c "-Wall" 0 "$fmt"
check f.c "-Wformat" 0 "$fmt"
check f.c "-Wformat=2" 0 "$fmt"
check f.c "-Wall -Wno-format" 0 ""
check f.c "-Wall -Wformat=0" 0 ""
check f.c "-Wformat-extra-args" 0 ""
check f.c "-Wall -Wno-format-extra-args" 0 '3:w:-Wformat= 5:w:-Wformat-zero-length'
check f.c "-Wall -Werror=format" 1 \
  '3:e:-Werror=format= 4:w:-Wformat-extra-args 5:w:-Wformat-zero-length'
check f.c "-Wall -Wextra" 0 "$fmt 9:w:-Wunused-but-set-parameter"
check f.c "-Wextra" 0 ""
check f.c "-Wunused -Wextra" 0 '9:w:-Wunused-but-set-parameter'
# With -E the pragma acts on the preprocessor's own warnings.
printf '#pragma GCC diagnostic ignored "-Wcpp"\n#warning hidden\n' >e.c
"$vexa" -E e.c >/dev/null 2>err.txt || { echo "FAIL -E: status $?"; fail=1; }
[ ! -s err.txt ] || { echo "FAIL -E: $(cat err.txt)"; fail=1; }
exit $fail
