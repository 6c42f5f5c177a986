#!/usr/bin/env bash
# The Russian reference: its tables equal the compiler's tables, its catalogue
# holds every diagnostic of the source and each example does what its marker
# says, and the Russian README gives the English one's command lines.
set -uo pipefail
vexa=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
python3 "$root/docs/reference.py" --check --vexa "$vexa" || failed=1

commands() { grep -E '^cmake --preset' "$1"; }
if [ -z "$(commands "$root/README.md")" ]; then
  echo "FAIL no command lines found in README.md"
  failed=1
elif ! cmp -s <(commands "$root/README.md") <(commands "$root/README.ru.md"); then
  echo "FAIL README.ru.md and README.md give different command lines:"
  diff <(commands "$root/README.md") <(commands "$root/README.ru.md")
  failed=1
fi
grep -q '(README.ru.md)' "$root/README.md" || {
  echo "FAIL README.md does not link README.ru.md"
  failed=1
}
exit $failed
