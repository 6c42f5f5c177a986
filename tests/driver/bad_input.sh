#!/usr/bin/env bash
# Input that is not plain C text: NUL bytes, a directory, a closed standard
# input, bytes that are no UTF-8 in a skipped group, a very long line, a flat
# chain of ten thousand operands. Each gets a diagnostic or compiles; none is
# read as an empty or truncated file.
set -uo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0

# expect LABEL WANT-STATUS WANT-STDERR-FILE COMMAND...
expect() {
  local label=$1 want_status=$2 want=$3
  shift 3
  "$@" 2>got.txt
  local status=$?
  if [ "$status" != "$want_status" ]; then
    echo "FAIL: $label: exit status $status, expected $want_status"; cat got.txt; fail=1
  elif ! diff -u "$want" got.txt; then
    echo "FAIL: $label: standard error differs"; fail=1
  fi
}

# --- NUL bytes ---------------------------------------------------------------
# A NUL is a blank with one warning per run; the text after it is compiled.
printf 'int main(void) { return 0; }\0 }}}} int y = ;\n' >nul_rest.c
cat >want.txt <<'EOF'
nul_rest.c:1: int main(void) { return 0; }  }}}} int y = ;
                                          ^ предупреждение: нулевые символы пропущены
nul_rest.c:1: int main(void) { return 0; }  }}}} int y = ;
                                            ^ имя переменной опущено
EOF
expect "the text after a NUL is compiled" 1 want.txt "$vexa" -c nul_rest.c -o nul.o

printf 'int a\0;\nint b;\0\0 int c; \0\n/* \0 */ // \0\nint main(void) { return a + b + c; }\n' >nul_ok.c
cat >want.txt <<'EOF'
nul_ok.c:1: int a ;
                 ^ предупреждение: нулевые символы пропущены
nul_ok.c:2: int b;   int c;  
                  ^ предупреждение: нулевые символы пропущены
nul_ok.c:2: int b;   int c;  
                            ^ предупреждение: нулевые символы пропущены
EOF
expect "NULs warn once per run, not in comments, status 0" 0 want.txt "$vexa" -o nul_ok nul_ok.c
[ -x nul_ok ] && ./nul_ok || { echo "FAIL: the program with NULs does not run"; fail=1; }

# Inside a literal a NUL cannot be kept; it must not become another byte.
printf 'const char *s = "a\0b";\n' >nul_str.c
cat >want.txt <<'EOF'
nul_str.c:1: const char *s = "a b";
                               ^ нулевой символ в литерале
EOF
expect "a NUL inside a literal is an error" 1 want.txt "$vexa" -c nul_str.c -o nul.o

# --- directories and standard input ---------------------------------------------
mkdir dir.c sub
printf 'dir.c: это каталог\n' >want.txt
expect "a directory as the input" 1 want.txt "$vexa" -c dir.c -o dir.o
printf '#include "sub"\n' >inc_dir.c
cat >want.txt <<'EOF'
inc_dir.c:1: #include "sub"
                      ^ sub: не удалось открыть файл: это каталог
EOF
expect "a directory reached by #include" 1 want.txt "$vexa" -c inc_dir.c -o dir.o
printf -- '-: Bad file descriptor\n' >want.txt
expect "a closed standard input" 1 want.txt "$vexa" -E - <&-
printf 'int x;\n' >want.txt
: >empty.txt
"$vexa" -E -P - <want.txt >got.txt 2>err.txt && diff -q want.txt got.txt >/dev/null ||
  { echo "FAIL: -E - reads standard input"; fail=1; }

# --- bytes that are no UTF-8 ----------------------------------------------------
# Skipped like any text in a group that is not taken, as gcc does; where
# they are compiled they are still an error.
printf '#if 0\nbad \xff\xfe \xc3 x\xe2\x82 "\xff" L"\xfe" '"'"'\xff'"'"'\n#endif\nint main(void) { return 0; }\n' >utf8_skipped.c
expect "invalid UTF-8 in #if 0" 0 empty.txt "$vexa" -o utf8_skipped utf8_skipped.c
printf 'int x = L"\xff"[0];\n' >utf8_live.c
{ printf 'utf8_live.c:1: int x = L"\xff"[0];\n'
  printf '%25s^ некорректная UTF-8 последовательность\n' ''; } >want.txt
expect "invalid UTF-8 in a wide literal that is compiled" 1 want.txt "$vexa" -c utf8_live.c -o u.o

# --- a very long line ---------------------------------------------------------
# The quoted line is a window around the caret, not megabytes twice over.
python3 -c "print('int a[] = {' + '1,' * 2500000 + '@};')" >long.c
"$vexa" -c long.c -o long.o 2>got.txt
status=$?
size=$(wc -c <got.txt)
if [ "$status" != 1 ] || [ "$size" -gt 1000 ] || ! grep -q '^long.c:1: \.\.\.1,1,.*@};$' got.txt; then
  echo "FAIL: an error on a 5 MB line: status $status, $size bytes"; head -c 600 got.txt; fail=1
fi

# --- a flat chain -------------------------------------------------------------
# Ten thousand operands of + and of *: a chain, not ten thousand levels.
python3 -c "
n = 10000
print('int one = 1;')
print('int main(void) { int a = 1;')
print('  if ((' + '+'.join(['a'] * n) + ') != %d) return 1;' % n)
print('  if ((' + ' * '.join(['one'] * n) + ') != 1) return 2;')
print('  return (' + ' - '.join(['a'] * n) + ') != %d; }' % (2 - n))" >chain.c
"$vexa" -o chain chain.c 2>got.txt && ./chain || { echo "FAIL: a chain of 10^4 operands"; head -c 300 got.txt; fail=1; }

# --- out of memory ------------------------------------------------------------
# A diagnostic and status 1, never a crash. The address sanitizer reserves
# more address space than the limit allows, so its build skips this.
if grep -q __asan_init "$vexa"; then
  echo "sanitizer build: the out-of-memory case is skipped"
else
  python3 -c "print('int a[] = {' + '1,' * 3000000 + '};')" >big.c
  (ulimit -v 200000; "$vexa" -S big.c -o big.s) 2>got.txt
  status=$?
  if [ "$status" != 1 ] || [ "$(cat got.txt)" != "недостаточно памяти" ] || [ -e big.s ]; then
    echo "FAIL: out of memory: status $status"; head -c 300 got.txt; fail=1
  fi
fi

exit $fail
