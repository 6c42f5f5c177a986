#!/usr/bin/env bash
# A project's own library wins over the system one of the same name: -L
# directories are searched before the default ones, in command-line order.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
fail=0

mkdir -p first second
printf 'const char *zlibVersion(void) { return "first"; }\n' >first.c
printf 'const char *zlibVersion(void) { return "second"; }\n' >second.c
"$vexa" -shared -fPIC -o first/libz.so first.c
"$vexa" -shared -fPIC -o second/libz.so second.c
cat >main.c <<'T'
#include <stdio.h>
const char *zlibVersion(void);
int main(void) { puts(zlibVersion()); return 0; }
T
for order in "first second" "second first"; do
  set -- $order
  "$vexa" -o prog main.c -L"$1" -L "$2" -lz -Wl,-rpath,"$PWD/$1"
  got=$(./prog)
  [ "$got" = "$1" ] || { echo "FAIL: -L$1 -L$2 -lz linked '$got'"; fail=1; }
done
exit $fail
