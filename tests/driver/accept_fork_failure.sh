#!/usr/bin/env bash
# A fork that fails is reported and ends the driver with status 1, and the
# temporary files made before it are removed. A preloaded shim makes every
# fork fail with EAGAIN, for a C input and for an assembly input.
set -euo pipefail
vexa=$1
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
command -v cc >/dev/null || { echo "cc not found; skipped"; exit 0; }
cat >nofork.c <<'C'
#include <errno.h>
#include <sys/types.h>
pid_t fork(void) { errno = EAGAIN; return -1; }
C
cc -shared -fPIC -o nofork.so nofork.c
# A sanitizer build wants its runtime first among the preloaded libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}verify_asan_link_order=0"

fail=0
for input in hello.s hello.c; do
  status=0
  LD_PRELOAD=$tmp/nofork.so "$vexa" -### "$examples/$input" -o prog 2>err.txt || status=$?
  [ $status = 1 ] || { echo "FAIL $input: status $status"; fail=1; }
  grep -qx 'fork failed: Resource temporarily unavailable' err.txt ||
    { echo "FAIL $input: message: $(cat err.txt)"; fail=1; }
  # The command that could not start names its temporary file: it is gone.
  temps=$(grep -o '/tmp/vexa-[A-Za-z0-9]*' err.txt || true)
  [ -n "$temps" ] || { echo "FAIL $input: no temporary file was shown"; fail=1; }
  for t in $temps; do
    [ ! -e "$t" ] || { echo "FAIL $input: $t left behind"; fail=1; }
  done
  [ ! -e prog ] || { echo "FAIL $input: an output was written"; fail=1; }
done
exit $fail
