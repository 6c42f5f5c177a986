#!/usr/bin/env bash
# vexa behind ccache and distcc, each when its Debian package is present. A
# small project with a separate header and make's dependency files: with
# ccache the second build of the same sources is all cache hits; with
# distcc every object is compiled by a distccd on the loopback address
# (no local fallback), from vexa's preprocessed text, and the program works;
# an error and the line table of a remote compile name the user's file.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
dpid=
cleanup() {
  [ -z "$dpid" ] || kill "$dpid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
cd "$tmp"
fail=0
flunk() { echo "FAIL: $*"; fail=1; }
command -v make >/dev/null || { echo "make not found; skipped"; exit 0; }

mkdir proj
cat >proj/util.h <<'T'
int twice(int x);
int thrice(int x);
T
printf '#include "util.h"\nint twice(int x) { return 2 * x; }\n' >proj/twice.c
printf '#include "util.h"\nint thrice(int x) { return 3 * x; }\n' >proj/thrice.c
cat >proj/main.c <<'T'
#include <stdio.h>
#include "util.h"
int main(void) {
  printf("%d %d\n", twice(21), thrice(14));
  return 0;
}
T
cat >proj/Makefile <<'T'
OBJS = main.o twice.o thrice.o
prog: $(OBJS)
	$(CC) -o $@ $(OBJS)
%.o: %.c
	$(CC) -MMD -O2 -c $< -o $@
clean:
	rm -f prog *.o *.d
-include $(OBJS:.o=.d)
T

if command -v ccache >/dev/null; then
  export CCACHE_DIR=$tmp/ccache-dir CCACHE_NOHASHDIR=1
  (cd proj && make -s -j4 CC="ccache $vexa" && [ "$(./prog)" = "42 42" ]) || flunk "first ccache build"
  ccache -z >/dev/null
  (cd proj && make -s clean && make -s -j4 CC="ccache $vexa" && [ "$(./prog)" = "42 42" ]) ||
    flunk "second ccache build"
  stats=$(ccache --print-stats)
  hits=$(printf '%s\n' "$stats" | awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ { n += $2 } END { print n + 0 }')
  misses=$(printf '%s\n' "$stats" | awk '$1 == "cache_miss" { print $2 }')
  [ "$hits" = 3 ] && [ "$misses" = 0 ] || flunk "ccache: $hits hits and $misses misses on the rebuild"
  (cd proj && make -s clean)
  unset CCACHE_DIR CCACHE_NOHASHDIR
else
  echo "ccache not found; skipped"
fi

if command -v distcc >/dev/null && command -v distccd >/dev/null; then
  # distccd works as nobody: its log folder must be open to it.
  chmod 711 "$tmp"
  mkdir -m 777 distccd-log
  mkdir distcc-dir
  port=$((20000 + RANDOM % 20000))
  distccd --daemon --no-detach --allow 127.0.0.1 --listen 127.0.0.1 --port "$port" --jobs 4 \
    --log-file "$tmp/distccd-log/log" --log-level info --enable-tcp-insecure --user nobody &
  dpid=$!
  for _ in $(seq 50); do [ -s distccd-log/log ] && break; sleep 0.1; done
  export DISTCC_HOSTS="127.0.0.1:$port/4" DISTCC_FALLBACK=0 DISTCC_DIR=$tmp/distcc-dir
  (cd proj && make -s -j4 CC="distcc $vexa" && [ "$(./prog)" = "42 42" ]) || flunk "distcc build"
  done_remote=$(grep -c 'COMPILE_OK' distccd-log/log || true)
  [ "$done_remote" = 3 ] || flunk "distccd compiled $done_remote objects, not 3"
  readelf --debug-dump=decodedline proj/main.o | grep -q '^main\.c ' || flunk "the line table of main.o"
  printf 'int ok;\n\nint f(void) { return missing; }\n' >proj/bad.c
  if (cd proj && distcc "$vexa" -c bad.c -o bad.o 2>"$tmp/err.txt"); then flunk "bad.c compiled"; fi
  grep -q '^bad\.c:3: ' err.txt || flunk "the remote error names: $(head -1 err.txt)"
  kill "$dpid"
  dpid=
else
  echo "distcc not found; skipped"
fi
exit $fail
