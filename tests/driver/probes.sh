#!/usr/bin/env bash
# What build tools ask the compiler: --version in gcc's shape, -v with the
# target, the commands and the include search list, -dump*, -print-*, and the macro dumps -E -dM
# (every macro defined at the end, gcc's format) and -E -dD (the
# definitions kept in place).
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0
flunk() { echo "FAIL: $*"; fail=1; }

"$vexa" --version >out.txt
head -1 out.txt | grep -Eq '^vexa \(vexa\) [0-9]+\.[0-9]+\.[0-9]+$' || flunk "--version: $(head -1 out.txt)"
sed -n 2p out.txt | grep -q '^Copyright' || flunk "--version has no copyright line"
version=$(head -1 out.txt | sed 's/.* //')
[ "$("$vexa" -dumpversion)" = "$version" ] || flunk "-dumpversion"
[ "$("$vexa" -dumpfullversion)" = "$version" ] || flunk "-dumpfullversion"
[ "$("$vexa" -dumpmachine)" = x86_64-linux-gnu ] || flunk "-dumpmachine"

# -v alone: the version and the target, status 0; with an input, also the
# commands as -### shows them.
"$vexa" -v 2>err.txt || flunk "-v alone failed"
grep -q "^vexa version $version$" err.txt && grep -q '^Target: x86_64-linux-gnu$' err.txt ||
  flunk "-v: $(cat err.txt)"
printf 'int main(void) { return 0; }\n' >m.c
"$vexa" -v m.c -o m 2>err.txt && ./m || flunk "-v m.c"
grep -q '^Target: x86_64-linux-gnu$' err.txt && grep -q '^as -c ' err.txt && grep -q '^ld -o m ' err.txt ||
  flunk "-v m.c: $(cat err.txt)"

# The search list, which CMake reads for the implicit include directories.
"$vexa" -v -E -isystem sysdir -iquote qdir m.c >/dev/null 2>err.txt
sed -n '/^#include "..." search starts here:$/,/^End of search list.$/p' err.txt >list.txt
[ "$(sed -n 2p list.txt)" = " qdir" ] && [ "$(sed -n 4p list.txt)" = " sysdir" ] &&
  grep -qx " $("$vexa" -print-file-name=include)" list.txt && grep -qx ' /usr/include' list.txt ||
  flunk "-v search list: $(cat list.txt)"

ld_path=$("$vexa" -print-prog-name=ld)
[ -x "$ld_path" ] && [ "$(basename "$ld_path")" = ld ] || flunk "-print-prog-name=ld: $ld_path"
[ "$("$vexa" -print-prog-name=no-such-tool)" = no-such-tool ] || flunk "-print-prog-name of a missing tool"
[ -e "$("$vexa" -print-file-name=libc.so)" ] || flunk "-print-file-name=libc.so"
[ -e "$("$vexa" -print-file-name=crtbegin.o)" ] || flunk "-print-file-name=crtbegin.o"
[ -e "$("$vexa" -print-file-name=include)/stddef.h" ] || flunk "-print-file-name=include"
[ "$("$vexa" -print-file-name=libnosuch.a)" = libnosuch.a ] || flunk "-print-file-name of a missing file"
[ -e "$("$vexa" -print-libgcc-file-name)" ] || flunk "-print-libgcc-file-name"
"$vexa" -print-search-dirs >dirs.txt
for key in install programs libraries; do grep -q "^$key: " dirs.txt || flunk "-print-search-dirs: no $key"; done

# -E -dM: the predefined and the file's macros, defined at the end only.
cat >d.c <<'T'
#define OBJ 1 + 2
#define FN(a, b) a ## b
#define VAR(x, ...) f(x, __VA_ARGS__)
#define GONE
#undef GONE
#define EMPTY
T
"$vexa" -E -dM d.c >dm.txt
for line in '#define OBJ 1 + 2' '#define FN(a,b) a ## b' '#define VAR(x,...) f(x, __VA_ARGS__)' \
  '#define EMPTY ' '#define __GNUC__ 4' '#define __x86_64__ 1' '#define __STDC_VERSION__ 201112L'; do
  grep -qxF "$line" dm.txt || flunk "-dM lacks '$line'"
done
grep -q 'GONE' dm.txt && flunk "-dM lists an #undef'd macro"
if command -v gcc >/dev/null; then
  # The file's own macros are printed exactly as gcc prints them.
  grep -E '^#define (OBJ|FN|VAR|EMPTY)[ (]' dm.txt | sort >v.txt
  gcc -E -dM d.c | grep -E '^#define (OBJ|FN|VAR|EMPTY)[ (]' | sort >g.txt
  cmp -s g.txt v.txt || { flunk "-dM differs from gcc's"; diff g.txt v.txt || true; }
fi

# -E -dD: the directives stay where they were, with the text around them.
printf 'int a;\n#define X 1\nint b = X;\n#undef X\nint c;\n' >dd.c
printf 'int a;\n#define X 1\nint b = 1;\n#undef X\nint c;\n' >want.txt
"$vexa" -E -dD -P dd.c >got.txt
cmp -s want.txt got.txt || { flunk "-dD"; diff want.txt got.txt || true; }
exit $fail
