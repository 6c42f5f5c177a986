#!/usr/bin/env bash
# vexa -E -P and gcc -E -P agree token for token (whitespace aside) on the
# C library's standard and POSIX headers and on a macro-heavy source, when gcc is given vexa's predefined macros and include path.
set -euo pipefail
vexa=$1
inc=$(dirname "$vexa")/lib/vexa/include
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
command -v gcc >/dev/null || { echo "gcc not found; skipped"; exit 0; }

# vexa's predefined macros as -E -dM lists them, handed to gcc -undef (gcc
# itself already has __STDC__, __STDC_HOSTED__, __STDC_UTF_16__/32__ and,
# with -std=gnu11, the version; the clock and the Russian names are left out).
predefined=()
while IFS= read -r def; do predefined+=("$def"); done < <("$vexa" -E -dM -x c /dev/null |
  sed -n 's/^#define \([A-Za-z0-9_]*\) \(.*\)$/\1=\2/p' |
  grep -Ev '^(__STDC__|__STDC_HOSTED__|__STDC_UTF_16__|__STDC_UTF_32__|__STDC_VERSION__|__DATE__|__TIME__)=')
[ ${#predefined[@]} -gt 50 ] || { echo "FAIL: -dM listed only ${#predefined[@]} macros"; exit 1; }
# gcc keeps its own __has_include and __has_attribute: the headers must take
# the same roads with vexa's answers.
gcc_args=(-E -P -undef -std=gnu11
  -nostdinc -I"$inc" -I/usr/local/include -I/usr/include/x86_64-linux-gnu -I/usr/include)
for d in "${predefined[@]}"; do gcc_args+=("-D$d"); done

cat >"$tmp/tokens.py" <<'PY'
import re, sys
tok = re.compile(r'''
   [LuU]?'(?:\\.|[^'\\\n])*'            # character literal
 | (?:u8|[LuU])?"(?:\\.|[^"\\\n])*"     # string literal
 | \.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.])*  # preprocessing number
 | [A-Za-z_\x80-\U0010ffff][A-Za-z0-9_\x80-\U0010ffff]*
 | <<=|>>=|\.\.\.|==|!=|<=|>=|->|\+=|-=|\*=|/=|\+\+|--|%=|&=|\|=|\^=|&&|\|\||<<|>>|\#\#
 | \S''', re.X)
text = open(sys.argv[1], encoding='utf-8').read()
for t in tok.findall(text):
    print(t)
PY

compare() { # name source-file
  local name=$1 src=$2
  "$vexa" -E -P -o "$tmp/v.i" "$src"
  if ! gcc "${gcc_args[@]}" -o "$tmp/g.i" "$src" 2>"$tmp/g.err"; then
    echo "gcc failed on $name:"; cat "$tmp/g.err"; fail=1; return
  fi
  python3 "$tmp/tokens.py" "$tmp/v.i" >"$tmp/v.tok"
  python3 "$tmp/tokens.py" "$tmp/g.i" >"$tmp/g.tok"
  if ! cmp -s "$tmp/v.tok" "$tmp/g.tok"; then
    echo "token streams differ on $name:"
    diff "$tmp/v.tok" "$tmp/g.tok" | head -20
    fail=1
  fi
}

fail=0
headers=(assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h
  limits.h locale.h math.h setjmp.h signal.h stdalign.h stdarg.h stdatomic.h
  stdbool.h stddef.h stdint.h stdio.h stdlib.h stdnoreturn.h string.h threads.h
  time.h uchar.h wchar.h wctype.h unistd.h pthread.h sys/stat.h sys/types.h
  fcntl.h dirent.h sys/mman.h sys/socket.h netinet/in.h arpa/inet.h netdb.h
  sys/time.h sys/wait.h sys/select.h sys/ioctl.h sys/resource.h sys/uio.h
  sys/un.h poll.h termios.h regex.h glob.h dlfcn.h sched.h semaphore.h
  spawn.h strings.h syslog.h pwd.h grp.h)
for h in "${headers[@]}"; do
  printf '#include <%s>\n' "$h" >"$tmp/h.c"
  compare "$h" "$tmp/h.c"
done

# Every header at once, in one unit: guards and #pragma once must hold.
for h in "${headers[@]}"; do printf '#include <%s>\n' "$h"; done >"$tmp/all.c"
compare "all headers" "$tmp/all.c"

cat >"$tmp/macros.c" <<'C'
#define CAT(a, b) a##b
#define XCAT(a, b) CAT(a, b)
#define STR(x) #x
#define XSTR(x) STR(x)
#define EMPTY
#define LPAREN (
#define F(x, y) x + y
#define G(...) f(0, ##__VA_ARGS__) g(__VA_ARGS__)
#define H(fmt, args...) printf(fmt, ## args)
#define OPT(a, ...) h(a __VA_OPT__(,) __VA_ARGS__)
#define REC REC + 1
#define A B
#define B A
#define TWICE(x) x x
#define APPLY(m, x) m(x)
#define COMMA ,
#define ID(x) x
#define NOT_CALLED(x) [x]
XCAT(XCAT(a, b), XCAT(c, 1))
STR(  a   "b\n"  'c'  ) STR() XSTR(F(1, 2)) XSTR(__LINE__)
F((1, 2), [3]) F(EMPTY, EMPTY)
G() G(1) G(1, 2, 3) H("x") H("x", 1, 2)
OPT(1) OPT(1, 2) OPT(1, )
REC A B TWICE(TWICE(x)) APPLY(ID, ID(y))
ID(COMMA) NOT_CALLED ; NOT_CALLED
(z)
CAT(, ) CAT(x, ) CAT(, y) CAT(1, .5e+3) CAT(<, <=) CAT(L, 'a')
int line = __LINE__; const char *file = __FILE__; const char *run = "a" "b" STR(c);
#if defined(CAT) && defined F && !defined NOPE && (1 ? 2 : 3) == 2 && -1 < 0
yes1
#elif 1 / 0
no
#endif
#if (0x10 == 16) && (010 == 8) && ('A' == 65) && (1 << 4) == 16 && ~0 == -1
yes2
#else
no
#endif
#ifdef NOPE
#error not taken
#bogus directive in a skipped group
#elif defined __x86_64__
yes3
#endif
#undef F
#ifndef F
yes4
#endif
#line 500
int l500 = __LINE__;
#
# 900 "other.c"
const char *other = __FILE__; int l900 = __LINE__;
C
compare "macro-heavy source" "$tmp/macros.c"
exit $fail
