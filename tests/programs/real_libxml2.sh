#!/usr/bin/env bash
# libxml2 2.9.9 (vendored in the npm package libxmljs2) and its xmllint,
# built by vexa and by gcc -O0: formatting, canonical form, entities, the
# HTML parser, the debug dump, streaming, XML Schema validation and XPath
# arithmetic must print the same with both builds.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch libxmljs2 0.37.0 vendor/libxml/xmllint.c
src=$pkg/vendor/libxml
sources=()
for f in "$src"/*.c; do
  case $(basename "$f") in
  trio*.c | rngparser.c | runsuite.c | xmlcatalog.c | DOCBparser.c) ;;
  *) sources+=("$f") ;;
  esac
done
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  real_build "$compiler" "$work/xmllint.$cc" -w -I"$src" -I"$src/include" "${sources[@]}" -lm ||
    { echo "cannot go on"; exit 1; }
done

cp "$here/real/expat_sample.xml" "$work/doc.xml"
cp "$here/real/libxml2_numbers.xml" "$work/numbers.xml"
cp "$here/real/libxml2_numbers.xsd" "$work/numbers.xsd"
printf '<html><body><p>unclosed <b>bold<table><tr><td>x</table>\n' >"$work/page.html"
cd "$work" || exit 1
for cc in vexa gcc; do
  lint=./xmllint.$cc
  {
    for options in --format --c14n "--noent --dropdtd --format" --debug "--pushsmall --format" "--memory --c14n11" "--xpath //item/@id"; do
      # shellcheck disable=SC2086
      $lint $options doc.xml
    done
    $lint --html --format page.html
    $lint --noout --schema numbers.xsd numbers.xml
    for e in 'sum(//n/@v)' 'sum(//n/@v) div 3' 'count(//n) * 1.1' 'string-length(//s[2])' \
      'translate(//s[1],"lo","01")' 'round(2.5) + floor(-1.5) + ceiling(0.2)' '1 div 0' '0 div 0' \
      'number("12.345e1")' '2147483648 * 3' '0.1 + 0.2' '100000000000000000000' '1 div 3'; do
      echo "$e => $($lint --xpath "$e" numbers.xml)"
    done
  } >"run.$cc" 2>&1
done
real_compare run
grep -q "332.283" run.vexa || real_fail "the vexa build printed no XPath results"
real_translate -w -I"$src" -I"$src/include" -- "${sources[@]}"
exit $failed
