#!/usr/bin/env bash
# #pragma pack: -E prints each pack request back as the directive on its own
# line (and any other pragma, as gcc does), and a malformed request or a bad
# value is skipped with a warning, leaving the cap it would have changed in place.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > p.c <<'SRC'
int a;
#pragma pack(push, 1)
struct s { char c; int i; };
#pragma pack (pop)
#pragma pack()
#pragma other words
int b;
SRC
"$vexa" -E -P -o p.i p.c
expected='int a;
#pragma pack(push, 1)
struct s { char c; int i; };
#pragma pack (pop)
#pragma pack()
#pragma other words
int b;'
[ "$(cat p.i)" = "$expected" ] || { echo "unexpected -E output:"; cat p.i; exit 1; }

cat > w.c <<'SRC'
#pragma pack(2)
#pragma pack(3)
#pragma pack push
#pragma pack(push, x)
struct s { char c; int i; };
int main(void) {
  /* A request is read from its own line only: "(1)" is a statement here. */
#pragma pack
  (1);
#pragma pack(
  struct t { char c; int i; };
  return sizeof(struct s) + sizeof(struct t) * 10;
}
#pragma pack()
#pragma pack(pop)
SRC
"$vexa" -o w w.c 2>err.txt
cat err.txt
grep -q 'значение #pragma pack должно быть 1, 2, 4, 8 или 16' err.txt || { echo "no warning for 3"; exit 1; }
[ "$(grep -c 'неверная форма #pragma pack, прагма пропущена' err.txt)" = 4 ] || { echo "not every malformed request was reported"; exit 1; }
grep -q 'без парной #pragma pack(push)' err.txt || { echo "no warning for an unmatched pop"; exit 1; }
# The cap of 2 survived the rejected requests: both structs are 6 bytes.
status=0
./w || status=$?
[ "$status" = 66 ] || { echo "got $status, not 66: the structs were not laid out under pack(2)"; exit 1; }
