#!/usr/bin/env bash
# A CMake project with CMAKE_C_COMPILER=vexa, when CMake is present: CMake
# identifies vexa as a GNU compiler, a Release build defines NDEBUG, a
# SHARED library with VERSION and SOVERSION builds and a program links it,
# and after a header edit both the Makefile and the Ninja generator rebuild
# the objects that include it (vexa's dependency files). The project asks
# for C11: CMake believes GNU 4.2 predates it, so the configure line names
# the flags, as the README says.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v cmake >/dev/null || { echo "cmake not found; skipped"; exit 0; }
cd "$tmp"
fail=0
flunk() { echo "FAIL: $*"; fail=1; }

mkdir -p src/include
cat >src/CMakeLists.txt <<'T'
cmake_minimum_required(VERSION 3.16)
project(demo C)
set(CMAKE_C_STANDARD 11)
set(CMAKE_C_STANDARD_REQUIRED ON)
message(STATUS "compiler id: ${CMAKE_C_COMPILER_ID}")
add_library(greet SHARED greet.c)
set_target_properties(greet PROPERTIES VERSION 1.2.3 SOVERSION 1)
target_include_directories(greet PUBLIC include)
add_executable(hello main.c)
target_link_libraries(hello greet)
T
printf '#define GREETING_VALUE 1\nint greet(void);\n' >src/include/greet.h
cat >src/greet.c <<'T'
#include "greet.h"
int greet(void) { return GREETING_VALUE; }
T
cat >src/main.c <<'T'
#include <stdio.h>
#include "greet.h"
int main(void) {
#ifdef NDEBUG
  const char *mode = "release";
#else
  const char *mode = "debug";
#endif
  printf("%s %d %d %ld\n", mode, greet(), GREETING_VALUE, __STDC_VERSION__);
  return 0;
}
T

generators=("Unix Makefiles")
command -v ninja >/dev/null && generators+=(Ninja) || echo "ninja not found; its half skipped"
for gen in "${generators[@]}"; do
  b="build-${gen// /-}"
  printf '#define GREETING_VALUE 1\nint greet(void);\n' >src/include/greet.h
  cmake -S src -B "$b" -G "$gen" -DCMAKE_C_COMPILER="$vexa" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C11_STANDARD_COMPILE_OPTION=-std=c11 -DCMAKE_C11_EXTENSION_COMPILE_OPTION=-std=gnu11 \
    >"$b.log" 2>&1 || { flunk "$gen: configure"; cat "$b.log"; continue; }
  grep -q 'compiler id: GNU' "$b.log" || flunk "$gen: vexa is not identified as GNU"
  cmake --build "$b" >"$b.build.log" 2>&1 || { flunk "$gen: build"; cat "$b.build.log"; continue; }
  [ "$("$b/hello")" = "release 1 1 201112" ] || flunk "$gen: hello printed '$("$b/hello")'"
  [ -e "$b/libgreet.so.1.2.3" ] && [ -L "$b/libgreet.so.1" ] && [ -L "$b/libgreet.so" ] ||
    flunk "$gen: the versioned library and its links"
  readelf -d "$b/libgreet.so.1.2.3" | grep -q 'SONAME.*\[libgreet.so.1\]' || flunk "$gen: the soname"
  # The header edit must reach both objects; the build's own clock is
  # coarse, so the edit is made visibly newer.
  sleep 1
  printf '#define GREETING_VALUE 2\nint greet(void);\n' >src/include/greet.h
  cmake --build "$b" >"$b.build.log" 2>&1 || { flunk "$gen: rebuild"; cat "$b.build.log"; continue; }
  [ "$("$b/hello")" = "release 2 2 201112" ] || flunk "$gen: after the header edit hello printed '$("$b/hello")'"
done
exit $fail
