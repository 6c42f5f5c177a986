#!/usr/bin/env bash
# Symbols and sections in the object files vexa writes: .type and .size on
# every object (a program copying a zero-initialised variable of a shared
# library sees the library's own), visibility, sections of their own for
# --gc-sections, #pragma weak, file-scope asm, direct addressing of local
# symbols under -fPIC, and the stack protector.
set -uo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0
check() { # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then echo "FAIL $1"; fail=1; fi
}

# --- Zero-initialised objects of a shared library, copied into a program.
cat > lib.c <<'SRC'
int zc = 0;
int zt;
long za[4] = {0};
static int zs;
int get(void) { return zc; }
long sum(void) { return zt + za[3] + zs; }
SRC
cat > prog.c <<'SRC'
#include <stdio.h>
extern int zc, zt;
extern long za[4];
int get(void);
long sum(void);
int main(void) {
  zc = 0x1111;
  zt = 0x2222;
  za[3] = 0x3333;
  printf("%x %x %lx\n", zc, get(), sum());
  return 0;
}
SRC
mkdir gcc vexa
gcc -shared -fPIC -o gcc/libsymt.so lib.c || exit 1
gcc -o gcc/prog prog.c -Lgcc -lsymt -Wl,-rpath,"$tmp/gcc" || exit 1
./gcc/prog > want || exit 1
for common in -fcommon -fno-common; do
  "$vexa" $common -shared -fPIC -o vexa/libsymt.so lib.c 2> ld.txt || { echo "FAIL library $common"; fail=1; }
  "$vexa" $common -o vexa/prog prog.c -Lvexa -lsymt -Wl,-rpath,"$tmp/vexa" 2>> ld.txt ||
    { echo "FAIL program $common"; fail=1; }
  check "ld warns about $common objects: $(cat ld.txt)" test ! -s ld.txt
  ./vexa/prog > got
  check "copied variables differ from gcc's with $common" cmp -s want got
done
check "zc has no size in the library" \
  sh -c "readelf -sW vexa/libsymt.so | grep -E ' 4 OBJECT +GLOBAL .* zc$' > /dev/null"

# --- Visibility: the attribute, -fvisibility and #pragma GCC visibility.
cat > vis.c <<'SRC'
__attribute__((visibility("hidden"))) int hidden_attr(void) { return 1; }
__attribute__((visibility("protected"))) int protected_attr(void) { return 2; }
__attribute__((visibility("default"))) int default_attr(void) { return 3; }
int plain(void) { return 4; }
int hidden_var __attribute__((visibility("hidden"))) = 5;
#pragma GCC visibility push(hidden)
int pushed(void) { return 6; }
#pragma GCC visibility pop
int after_pop(void) { return hidden_attr() + pushed() + plain() + protected_attr(); }
SRC
exported() { nm -D --defined-only "$1" | awk '{print $3}' | grep -v '^_' | sort | tr '\n' ' '; }
"$vexa" -shared -fPIC -o vis.so vis.c || exit 1
check "visibility attribute: $(exported vis.so)" \
  test "$(exported vis.so)" = "after_pop default_attr plain protected_attr "
"$vexa" -fvisibility=hidden -shared -fPIC -o vish.so vis.c || exit 1
check "-fvisibility=hidden: $(exported vish.so)" \
  test "$(exported vish.so)" = "default_attr protected_attr "
printf 'int default_attr(void);\nint main(void) { return default_attr() - 3; }\n' > usevis.c
gcc -o usevis usevis.c vish.so -Wl,-rpath,"$tmp" || exit 1
check "a gcc program cannot call the library's default function" ./usevis
"$vexa" -fPIC -S -o vis.s vis.c
# Hidden definitions cannot be preempted and are reached directly; default
# and protected ones go through the GOT, as gcc reaches them.
check "a hidden function is called through the GOT" grep -q 'lea hidden_attr(%rip)' vis.s
check "a pushed hidden function is called through the GOT" grep -q 'lea pushed(%rip)' vis.s
check "a default function is called directly" grep -q 'plain@GOTPCREL' vis.s
check "a protected function is called directly" grep -q 'protected_attr@GOTPCREL' vis.s

# --- -fPIC: local labels and static functions are addressed directly.
cat > pic.c <<'SRC'
static int helper(int x) { return x + 1; }
static int counter;
const char *name(void) { return "literal"; }
int run(int x) { counter++; return helper(x) + counter; }
SRC
"$vexa" -fPIC -S -o pic.s pic.c
check "a local symbol goes through the GOT under -fPIC" sh -c "! grep -E '(\.L\.\.|helper|counter)[0-9]*@GOTPCREL' pic.s"
"$vexa" -fPIC -c -o pic.o pic.c
check "local labels became symbols" sh -c "! readelf -sW pic.o | grep -q '\.L\.\.'"

# --- -ffunction-sections, -fdata-sections and --gc-sections; used, retain.
cat > gc.c <<'SRC'
int unused_function(void) { return 1; }
int unused_data = 2;
int unused_bss;
__attribute__((retain, used)) static int retained(void) { return 3; }
__attribute__((used)) static int used_only(void) { return 4; }
int needed(void) { return 5; }
int main(void) { return needed() - 5; }
SRC
"$vexa" -ffunction-sections -fdata-sections -fno-common -S -o gc.s gc.c
check "no section of its own for a function" grep -q '^  .section .text.unused_function,"ax",@progbits$' gc.s
check "no section of its own for data" grep -q '^  .section .data.unused_data,"aw",@progbits$' gc.s
check "no section of its own for bss" grep -q '^  .section .bss.unused_bss,"aw",@nobits$' gc.s
check "retain does not mark the section" grep -q '^  .section .text.retained,"axR",@progbits$' gc.s
check "a used static function is not emitted" grep -q '^used_only:$' gc.s
"$vexa" -ffunction-sections -fdata-sections -fno-common -o gc gc.c -Wl,--gc-sections || exit 1
check "the program fails" ./gc
syms=$(nm gc)
check "--gc-sections kept an unused function" sh -c "! echo '$syms' | grep -qw unused_function"
check "--gc-sections kept unused data" sh -c "! echo '$syms' | grep -qw unused_data"
check "--gc-sections dropped a retained function" sh -c "echo '$syms' | grep -qw retained"
check "--gc-sections dropped a needed function" sh -c "echo '$syms' | grep -qw needed"

# --- Symbol versions, and the sections of noinit and persistent.
cat > ver.c <<'SRC'
__attribute__((symver("vget@VEXA_1"))) int vget_old(void) { return 1; }
__attribute__((symver("vget@@VEXA_2"))) int vget_new(void) { return 2; }
int cleared __attribute__((noinit));
int kept __attribute__((persistent)) = 3;
SRC
printf 'VEXA_1 { global: vget_old; vget_new; cleared; kept; local: *; };\nVEXA_2 {} VEXA_1;\n' > ver.map
"$vexa" -shared -fPIC -o ver.so ver.c -Wl,--version-script=ver.map || exit 1
gcc -shared -fPIC -o verg.so ver.c -Wl,--version-script=ver.map || exit 1
versions() { readelf --dyn-syms -W "$1" | awk '$7 != "UND" && $8 ~ /@/ {print $8}' | sort | tr '\n' ' '; }
got=$(versions ver.so)
check "symbol versions differ from gcc's: $got" test "$got" = "$(versions verg.so)"
check "no default version vget@@VEXA_2: $got" sh -c "echo '$got' | grep -q 'vget@@VEXA_2'"
"$vexa" -S -o ver.s ver.c
check "noinit is not in .noinit" sh -c "grep -A5 '.section .noinit,' ver.s | grep -q '^cleared:'"
check "persistent is not in .persistent" sh -c "grep -A5 '.section .persistent,' ver.s | grep -q '^kept:'"

# --- #pragma weak, file-scope asm, returns_twice.
cat > weak.c <<'SRC'
int defined_nowhere(void);
#pragma weak defined_nowhere
int real(void) { return 7; }
#pragma weak other_name = real
int other_name(void);
asm(".data\n.globl asm_word\nasm_word: .long 40\n.text");
asm(".globl asm_alias\n.set asm_alias, asm_word");
extern int asm_word, asm_alias;
int main(void) {
  if (defined_nowhere) return 1;
  if (other_name() != 7) return 2;
  return &asm_alias == &asm_word && asm_alias == 40 ? 0 : 3;
}
SRC
"$vexa" -o weak weak.c || exit 1
check "#pragma weak or file-scope asm" ./weak
"$vexa" -E -o weak.i weak.c
check "-E drops #pragma weak" grep -q '^#pragma weak other_name = real' weak.i
"$vexa" -E -o vis.i vis.c
check "-E drops #pragma GCC visibility" grep -q '^#pragma GCC visibility push' vis.i
# A call of a returns_twice function gets a shadow region in the frame for
# the temporaries pending across it, as a call of setjmp does.
frame() { printf '%s\nint use(int a) { return a + save(); }\n' "$1" > twice.c
  "$vexa" -S -o - twice.c | grep -m1 -o 'sub \$[0-9]*, %rsp' | tr -dc 0-9; }
check "returns_twice reserves no shadows" \
  test "$(frame 'int save(void) __attribute__((returns_twice));')" -gt "$(frame 'int save(void);')"

# --- The stack protector.
cat > smash.c <<'SRC'
#include <stdio.h>
#include <string.h>
int copy(const char *s) { char buf[16]; strcpy(buf, s); return (int)strlen(buf); }
int main(int argc, char **argv) { printf("%d\n", copy(argc > 1 ? argv[1] : "ok")); return 0; }
SRC
long_arg=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA
for level in -fstack-protector -fstack-protector-strong -fstack-protector-all; do
  "$vexa" $level -o smash smash.c || exit 1
  check "$level changes an ordinary run" test "$(./smash)" = 2
  ./smash $long_arg > /dev/null 2> err.txt
  status=$?
  check "$level: overflow ended with status $status, not SIGABRT" test $status = 134
  check "$level: no glibc report" grep -q 'stack smashing detected' err.txt
done
cat > choose.c <<'SRC'
int no_array(int x) { return x + 1; }
int small_chars(int i) { char b[4]; b[i] = 1; return b[0]; }
int big_chars(int i) { char b[64]; b[i] = 1; return b[0]; }
int ints(int i) { int a[8]; a[i] = 1; return a[0]; }
int address(int x) { int y = x; int *p = &y; return *p; }
int param_address(int x) { int *p = &x; return *p; }
struct holder { char c[2]; };
int in_struct(int i) { struct holder h; h.c[i] = 1; return h.c[0]; }
__attribute__((no_stack_protector)) int opted_out(int i) { char b[64]; b[i] = 1; return b[0]; }
__attribute__((stack_protect)) int opted_in(int x) { return x; }
SRC
# The choice of each level is the reference compiler's on the same file.
protected() { # the functions of choose.c that read the canary, sorted
  "$vexa" "$@" -S -o - choose.c | awk '/^[a-z_]+:$/ {f=$1} /mov %fs:0x28, %r11/ {print f}' |
    tr -d ':' | sort | tr '\n' ' '
}
check "-fstack-protector chose: $(protected -fstack-protector)" \
  test "$(protected -fstack-protector)" = "big_chars opted_in "
check "-fstack-protector-strong chose: $(protected -fstack-protector-strong)" \
  test "$(protected -fstack-protector-strong)" = "address big_chars in_struct ints opted_in small_chars "
check "-fstack-protector-all chose: $(protected -fstack-protector-all)" \
  test "$(protected -fstack-protector-all)" = "address big_chars in_struct ints no_array opted_in param_address small_chars "
check "no protection by default" test -z "$(protected)"
check "-fno-stack-protector" test -z "$(protected -fstack-protector-all -fno-stack-protector)"
exit $fail
