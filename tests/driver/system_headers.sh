#!/usr/bin/env bash
# Every header of /usr/include and /usr/include/sys that gcc compiles alone
# also compiles alone with vexa, now that glibc takes its GNU paths. The
# exception is link.h, which needs what vexa does not have yet (__int128).
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v gcc >/dev/null || { echo "gcc not found; skipped"; exit 0; }
cd "$tmp"
fail=0
checked=0
for h in /usr/include/*.h /usr/include/sys/*.h; do
  name=${h#/usr/include/}
  case $name in link.h) continue ;; esac
  printf '#include <%s>\nint main(void) { return 0; }\n' "$name" >t.c
  gcc -fsyntax-only t.c 2>/dev/null || continue
  checked=$((checked + 1))
  if ! "$vexa" -c t.c -o t.o 2>err.txt; then
    echo "FAIL: <$name>: $(head -2 err.txt)"
    fail=1
  fi
done
[ "$checked" -gt 50 ] || { echo "FAIL: only $checked headers checked"; fail=1; }
exit $fail
