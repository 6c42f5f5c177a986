#!/usr/bin/env bash
# An autoconf, automake and libtool project with CC=vexa, when those tools
# are present: configure takes vexa for a GNU compiler, libtool builds the
# shared library (with its PIC flag and soname), and `make check` runs the
# program against it.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for tool in autoreconf automake libtoolize make; do
  command -v $tool >/dev/null || { echo "$tool not found; skipped"; exit 0; }
done
cd "$tmp"
fail=0
flunk() { echo "FAIL: $*"; fail=1; }

cat >configure.ac <<'T'
AC_INIT([demo], [1.0])
AC_CONFIG_SRCDIR([greet.c])
AC_CONFIG_AUX_DIR([build-aux])
AC_CONFIG_MACRO_DIRS([m4])
AM_INIT_AUTOMAKE([foreign -Wall])
AC_PROG_CC
AM_PROG_AR
LT_INIT([disable-static])
AC_CONFIG_FILES([Makefile])
AC_OUTPUT
T
cat >Makefile.am <<'T'
ACLOCAL_AMFLAGS = -I m4
lib_LTLIBRARIES = libgreet.la
libgreet_la_SOURCES = greet.c greet.h
libgreet_la_LDFLAGS = -version-info 3:0:1
bin_PROGRAMS = hello
hello_SOURCES = hello.c
hello_LDADD = libgreet.la
TESTS = check_hello.sh
EXTRA_DIST = check_hello.sh
T
printf 'int greet(int x);\n' >greet.h
printf '#include "greet.h"\nint greet(int x) { return x * 6; }\n' >greet.c
cat >hello.c <<'T'
#include <stdio.h>
#include "greet.h"
int main(void) {
  printf("%d\n", greet(7));
  return 0;
}
T
printf '#!/bin/sh\ntest "$(./hello)" = 42\n' >check_hello.sh
chmod +x check_hello.sh
mkdir m4
autoreconf -fi >autoreconf.log 2>&1 || { cat autoreconf.log; echo "FAIL: autoreconf"; exit 1; }

./configure CC="$vexa" >configure.log 2>&1 || { flunk "configure"; tail -30 config.log; exit 1; }
grep -Eq 'checking whether (we are using the GNU C compiler|the compiler supports GNU C)\.\.\. yes' configure.log ||
  flunk "configure did not take vexa for a GNU compiler"
grep -q 'checking if .* supports shared libraries... yes' configure.log || flunk "no shared libraries"
grep -q 'checking for .* option to produce PIC... -fPIC' configure.log || flunk "libtool found no PIC flag"
make >make.log 2>&1 || { flunk "make"; tail -30 make.log; }
[ -e .libs/libgreet.so.2.1.0 ] || flunk "libtool built no libgreet.so.2.1.0"
readelf -d .libs/libgreet.so.2.1.0 2>/dev/null | grep -q 'SONAME.*\[libgreet.so.2\]' || flunk "the soname"
make check >check.log 2>&1 || { flunk "make check"; tail -30 check.log; }
grep -q '^# PASS: *1$' check.log || flunk "make check did not pass its test"
exit $fail
