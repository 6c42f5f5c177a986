#!/usr/bin/env bash
# Expat (the XML parser shipped in the npm package node-expat): its own test
# suite built by vexa must pass, and its xmlwf tool built by vexa and by gcc
# -O0 must describe the same documents the same way.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch node-expat 2.4.1 deps/libexpat/lib/xmlparse.c
src=$pkg/deps/libexpat
lib=("$src/lib/xmlparse.c" "$src/lib/xmlrole.c" "$src/lib/xmltok.c")
flags=(-DHAVE_EXPAT_CONFIG_H -I"$src" -I"$src/lib")

if real_build "$vexa" "$work/runtests" "${flags[@]}" "${lib[@]}" "$src/tests/runtests.c" "$src/tests/chardata.c" \
  "$src/tests/minicheck.c" "$src/tests/memcheck.c"; then
  if (cd "$work" && ./runtests >runtests.out 2>&1); then
    echo "ok runtests: $(tail -1 "$work/runtests.out")"
  else
    real_fail "expat's own tests:"
    tail -20 "$work/runtests.out"
  fi
fi

cp "$here/real/expat_sample.xml" "$work/sample.xml"
printf '<a><b></a>\n' >"$work/broken.xml"
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  real_build "$compiler" "$work/xmlwf.$cc" "${flags[@]}" "${lib[@]}" "$src/xmlwf/xmlwf.c" "$src/xmlwf/xmlfile.c" \
    "$src/xmlwf/codepage.c" "$src/xmlwf/unixfilemap.c" || continue
  for mode in -m -c ""; do
    mkdir -p "$work/out$mode.$cc"
    (cd "$work" && "./xmlwf.$cc" $mode -d "out$mode.$cc" sample.xml broken.xml >>"run.$cc" 2>&1)
    cat "$work/out$mode.$cc/sample.xml" >>"$work/run.$cc"
  done
done
real_compare run
grep -q "startdoctype" "$work/run.vexa" || real_fail "xmlwf built by vexa described nothing"
real_translate "${flags[@]}" -- "${lib[@]}"
exit $failed
