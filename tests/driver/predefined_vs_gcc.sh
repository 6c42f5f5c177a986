#!/usr/bin/env bash
# vexa -E -dM against gcc -E -dM on an empty file: every macro of gcc's list
# is defined by vexa with gcc's value, except the ones listed here, each for
# a reason; vexa's own extra macros are listed too. Then the -fpic family.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

# gcc's macros vexa does not define: instruction sets whose intrinsic headers
# vexa does not ship, types it lacks (decimal floats, _FloatN, __float80,
# __float128, __int128 for now, complex), named address spaces, asm flag
# outputs, the facts of gcc's own ABI, and what gcc reads from the system's
# stdc-predef.h. PIC and PIE are gcc's default here, not vexa's.
missing_ok='^(_STDC_PREDEF_H|__STDC_IEC_559__|__STDC_IEC_559_COMPLEX__|__STDC_IEC_60559_BFP__|__STDC_IEC_60559_COMPLEX__|__STDC_ISO_10646__|__MMX__|__SSE__|__SSE2__|__FXSR__|__SSE_MATH__|__SSE2_MATH__|__MMX_WITH_SSE__|__SSE3__|__SSSE3__|__SSE4_1__|__SSE4_2__|__AVX__|__AVX2__|__POPCNT__|__DEC.*|__FLT(16|32|64|128|32X|64X)_.*|__SIZEOF_FLOAT80__|__SIZEOF_FLOAT128__|__SIZEOF_INT128__|__GCC_IEC_559|__GCC_IEC_559_COMPLEX|__SEG_FS|__SEG_GS|__GCC_ASM_FLAG_OUTPUTS__|__ATOMIC_HLE_ACQUIRE|__ATOMIC_HLE_RELEASE|__GCC_HAVE_DWARF2_CFI_ASM|__GXX_ABI_VERSION|__GCC_CONSTRUCTIVE_SIZE|__GCC_DESTRUCTIVE_SIZE|__OPTIMIZE__|__pic__|__PIC__|__pie__|__PIE__|__CET__|__SHSTK__|__BFLT16_.*)$'
# Names both define with other values: the GNU C level vexa claims, the
# default standard, and spellings that mean the same type or value.
value_ok='^(__GNUC__|__GNUC_MINOR__|__GNUC_PATCHLEVEL__|__VERSION__|__STDC_VERSION__|__SIZE_TYPE__|__BYTE_ORDER__)$'
# vexa's own: its name and version, the date and time (gcc leaves them out of
# -dM), the GNU keyword spellings it maps to standard ones.
extra_ok='^(__vexa__|__vexa_major__|__vexa_minor__|__vexa_patchlevel__|__DATE__|__TIME__|__ДАТА__|__ВРЕМЯ__|__alignof__|__const__|__inline__|__signed__|__typeof__|__volatile__|__C99_MACRO_WITH_VA_ARGS)$'

# "NAME VALUE" lines; a function-like macro keeps its parameters in NAME.
list() { sed -n 's/^#define \([^ ]*\) \{0,1\}\(.*\)$/\1 \2/p' | sort; }
gcc -E -dM -x c /dev/null | list > gcc.txt
"$vexa" -E -dM -x c /dev/null | list > vexa.txt
cut -d' ' -f1 gcc.txt > gcc.names
cut -d' ' -f1 vexa.txt > vexa.names

bad=0
while read -r name; do
  base=${name%%(*}
  [[ $base =~ $missing_ok ]] || { echo "missing: $(grep -m1 "^$name " gcc.txt)"; bad=1; }
done < <(comm -23 gcc.names vexa.names)
while read -r name; do
  [[ ${name%%(*} =~ $extra_ok ]] || { echo "only in vexa: $(grep -m1 "^$name " vexa.txt)"; bad=1; }
done < <(comm -13 gcc.names vexa.names)
while read -r name; do
  [[ ${name%%(*} =~ $value_ok ]] && continue
  g=$(grep -m1 -F "$name " gcc.txt); v=$(grep -m1 -F "$name " vexa.txt)
  [ "$g" = "$v" ] || { echo "value differs: gcc '$g', vexa '$v'"; bad=1; }
done < <(comm -12 gcc.names vexa.names)
[ $bad = 0 ] || exit 1

# The integer constant macros expand as gcc's do and yield the right types.
cat > c.c <<'SRC'
_Static_assert(sizeof(__INT64_C(1)) == 8 && sizeof(__UINT32_C(1)) == 4, "");
_Static_assert(__UINTMAX_C(0) - 1 > 0 && __INT8_C(-1) < 0, "");
_Static_assert(__INT_LEAST16_MAX__ == 32767 && __UINT_FAST8_MAX__ == 255, "");
_Static_assert(__DBL_MANT_DIG__ == 53 && __LDBL_MANT_DIG__ == 64 && __FLT_EVAL_METHOD__ == 0, "");
int main(void) { return __SIZEOF_WCHAR_T__ != sizeof(__WCHAR_TYPE__); }
SRC
"$vexa" -o c c.c
./c

# -fpic/-fPIC/-fpie/-fPIE define what gcc defines for each.
for opt in -fpic -fPIC -fpie -fPIE; do
  g=$(gcc "$opt" -E -dM -x c /dev/null | grep -iE '^#define __pi[ce]__ ' | sort)
  v=$("$vexa" "$opt" -E -dM -x c /dev/null | grep -iE '^#define __pi[ce]__ ' | sort)
  [ "$g" = "$v" ] || { echo "$opt: gcc '$g', vexa '$v'"; exit 1; }
done
