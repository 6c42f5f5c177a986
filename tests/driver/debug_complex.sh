#!/usr/bin/env bash
# Complex variables under -g: gdb shows them as complex numbers (a base
# type with the complex encoding, named as gcc names it), alone and as
# struct members.
set -euo pipefail
vexa=$1
if ! command -v gdb >/dev/null; then
  echo "gdb not installed: skipping"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > prog.c <<'SRC'
int main(void) {
  double _Complex z = 1.5 + 2.5i;
  float _Complex f = 3 - 1i;
  long double _Complex l = 0.25L;
  struct { _Complex double w; } s = { 7 + 8i };
  return (int)__real__ z + (int)__real__ f + (int)__real__ l + (int)__imag__ s.w - 12;
}
SRC
"$vexa" -g -o prog prog.c
gdb -batch -ex "break 6" -ex run -ex "print z" -ex "print f" -ex "print l" -ex "print s" \
  -ex "ptype f" -ex "ptype l" ./prog >out.txt 2>&1 || true
fail=0
for want in '$1 = 1.5 + 2.5i' '$2 = 3 + -1i' '$3 = 0.25 + 0i' '$4 = {w = 7 + 8i}' \
  'type = complex float' 'type = complex long double'; do
  grep -qF -- "$want" out.txt || { echo "FAIL: gdb did not show: $want"; fail=1; }
done
[ $fail = 0 ] || cat out.txt
exit $fail
