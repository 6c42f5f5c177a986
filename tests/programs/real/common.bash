# Shared by the real_*.sh program tests: finds a package's sources (under
# $VEXA_REAL_SOURCES when set, else fetched with `npm pack`, never installed
# or run), and compares what the programs built by vexa and by gcc print.
# A test that can get no sources exits 77, which ctest reports as skipped.

real_begin() { # vexa-path
  vexa=$1
  here=$(cd "$(dirname "${BASH_SOURCE[1]}")" && pwd)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  failed=0
}

real_fail() {
  echo "FAIL $*"
  failed=1
}

# real_fetch NAME VERSION FILE: sets $pkg to the root of the unpacked npm
# package NAME that holds FILE (a path inside the package). Looks first for
# FILE or a NAME-VERSION*.tgz tarball under $VEXA_REAL_SOURCES.
real_fetch() {
  local name=$1 version=$2 file=$3 found="" tarball="" stem
  # npm names the tarball of @scope/name "scope-name-VERSION.tgz".
  stem=${name#@}
  stem=${stem//\//-}
  if [ -n "${VEXA_REAL_SOURCES:-}" ] && [ -d "$VEXA_REAL_SOURCES" ]; then
    # An unpacked package: FILE under a root whose package.json names it.
    while IFS= read -r found; do
      pkg=${found%/"$file"}
      if grep -qs "\"name\": *\"$name\"" "$pkg/package.json"; then
        return 0
      fi
    done < <(find "$VEXA_REAL_SOURCES" -path "*/$file" 2>/dev/null)
    tarball=$(find "$VEXA_REAL_SOURCES" -name "$stem-$version*.tgz" -print -quit 2>/dev/null)
  fi
  local dir=$work/src/$stem
  mkdir -p "$dir"
  if [ -z "$tarball" ] && command -v npm >/dev/null 2>&1; then
    (cd "$dir" && npm pack --silent "$name@$version" >/dev/null 2>&1)
    tarball=$(find "$dir" -name "$stem-$version*.tgz" -print -quit)
  fi
  if [ -n "$tarball" ] && tar -xzf "$tarball" -C "$dir" && [ -f "$dir/package/$file" ]; then
    pkg=$dir/package
    return 0
  fi
  echo "SKIPPED: no network"
  exit 77
}

# real_build COMPILER OUTPUT FLAGS... SOURCES...: builds one program and
# reports a failure with the compiler's first messages.
real_build() {
  local cc=$1 out=$2
  shift 2
  if ! "$cc" -o "$out" "$@" >"$out.log" 2>&1; then
    real_fail "$(basename "$cc") could not build $(basename "$out"):"
    head -20 "$out.log"
    return 1
  fi
}

# real_compare NAME: the files $work/NAME.vexa and $work/NAME.gcc must match.
real_compare() {
  if cmp -s "$work/$1.gcc" "$work/$1.vexa"; then
    echo "ok $1"
  else
    real_fail "$1 differs between the gcc and the vexa builds:"
    diff "$work/$1.gcc" "$work/$1.vexa" | head -30
  fi
}

# real_translate FLAGS... -- SOURCES...: each source translated into Russian C
# and back gives its own bytes again, and compiles to the same code.
real_translate() {
  local flags=() src
  while [ "$1" != "--" ]; do
    flags+=("$1")
    shift
  done
  shift
  for src in "$@"; do
    if bash "$here/../translate_check.sh" "$vexa" "$src" "${flags[@]}"; then
      echo "ok translated $(basename "$src")"
    else
      failed=1
    fi
  done
}
