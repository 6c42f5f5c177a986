#!/usr/bin/env bash
# Opus 1.3.1 (the audio codec shipped in the npm package @discordjs/opus),
# float build with its own Makefile.unix, made with vexa and with gcc: its
# API and padding tests must pass, and for three modes both builds must
# write the same bitstream and decode it to the same samples.
set -uo pipefail
source "$(dirname "$0")/real/common.bash"
real_begin "$1"
real_fetch @discordjs/opus 0.10.0 deps/opus/src/opus_decoder.c
# Both builds round floats to integers with lrintf: gcc would otherwise take
# an SSE intrinsic path that only __GNUC__ compilers see, which rounds ties
# to even where the portable fallback rounds them up.
for cc in vexa gcc; do
  compiler=$vexa
  [ $cc = gcc ] && compiler=gcc
  cp -r "$pkg/deps/opus" "$work/opus.$cc"
  sed -i 's/-O2 -g/-O0/' "$work/opus.$cc/Makefile.unix"
  if ! make -s -C "$work/opus.$cc" -f Makefile.unix -j4 CC="$compiler -DHAVE_LRINTF -DHAVE_LRINT" \
    opus_demo test_opus_api test_opus_padding >"$work/make.$cc" 2>&1; then
    real_fail "make with $cc:"
    grep -v warning "$work/make.$cc" | head -20
    exit 1
  fi
done

for t in test_opus_api test_opus_padding; do
  if "$work/opus.vexa/$t" >"$work/$t.out" 2>&1; then echo "ok $t"; else real_fail "$t:"; tail "$work/$t.out"; fi
done

python3 - "$work/in.pcm" <<'PY'
import math, random, struct, sys
random.seed(7)
out = bytearray()
for i in range(48000 * 3):
    t = i / 48000
    left = 0.3 * math.sin(2 * math.pi * 440 * t) + 0.2 * math.sin(2 * math.pi * 1234 * t * (1 + 0.1 * math.sin(t)))
    left += 0.05 * (random.random() - 0.5)
    right = 0.25 * math.sin(2 * math.pi * 220 * t) + (0.3 if (i // 4800) % 2 else 0.0) * math.sin(2 * math.pi * 3000 * t)
    out += struct.pack('<hh', int(left * 32767), int(right * 32767))
open(sys.argv[1], 'wb').write(out)
PY
for mode in "voip 48000 2 24000" "audio 48000 2 96000" "restricted-lowdelay 48000 1 32000"; do
  tag=${mode%% *}
  for cc in vexa gcc; do
    # shellcheck disable=SC2086
    "$work/opus.$cc/opus_demo" -e $mode -complexity 10 "$work/in.pcm" "$work/$tag.bit.$cc" >/dev/null 2>&1 ||
      real_fail "$cc: encoding $tag"
  done
  for cc in vexa gcc; do
    "$work/opus.$cc/opus_demo" -d 48000 2 "$work/$tag.bit.gcc" "$work/$tag.pcm.$cc" >/dev/null 2>&1 ||
      real_fail "$cc: decoding $tag"
  done
  cmp -s "$work/$tag.bit.gcc" "$work/$tag.bit.vexa" && echo "ok encode $tag" || real_fail "encode $tag: bitstreams differ"
  cmp -s "$work/$tag.pcm.gcc" "$work/$tag.pcm.vexa" && echo "ok decode $tag" || real_fail "decode $tag: samples differ"
done
exit $failed
