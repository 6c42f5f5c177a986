#!/usr/bin/env bash
# Stores to _Atomic objects are sequentially consistent as gcc makes them:
# xchg for 1, 2, 4 and 8 bytes, libatomic's generic calls for structs of
# other sizes and for long double, whose loads go through libatomic too,
# also where a struct is passed or returned as a whole.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
check() { # function, pattern that its body must hold
  sed -n "/^$1:/,/^  ret/p" a.s | grep -qE -- "$2" || { echo "$1: no $2"; fail=1; }
}
cat > a.c <<'SRC'
struct S { long a, b, c; };
struct P { int a, b; };
_Atomic int x;
_Atomic double d;
_Atomic struct S s;
_Atomic struct P p;
_Atomic long double z;
void store_int(int v) { x = v; }
void store_double(double v) { d = v; }
void store_pair(struct P v) { p = v; }
void store_big(struct S v) { s = v; }
struct S load_big(void) { struct S v = s; return v; }
void store_ld(long double v) { z = v; }
long double load_ld(void) { return z; }
long sum(struct S v);
long pass_big(void) { return sum(s); }
struct S return_big(void) { return s; }
SRC
"$vexa" -S -o a.s a.c
check store_int 'xchg %r11d, \(%rdi\)'
check store_double 'xchg %r11, \(%rdi\)'
check store_pair 'xchg %r11, \(%rdi\)'
check store_big 'call __atomic_store@PLT'
check load_big 'call __atomic_load@PLT'
check store_ld 'call __atomic_store@PLT'
check load_ld 'call __atomic_load@PLT'
check pass_big 'call __atomic_load@PLT'
check return_big 'call __atomic_load@PLT'
exit $fail
