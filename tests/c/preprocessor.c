/* The preprocessor seen from a running program: macro expansion, the
   predefined and dynamic macros, conditionals, #line, string joining and
   the ways a header is read once or again. */
#include "test.h"
#include <string.h>

/* These variables must be declared before the macros of the same names, or the declarations
   themselves would expand. A macro's own name is not expanded again inside its result, so it then
   means the variable: X gives X + 1, which is 2. */
int X = 1, A_ = 10, B_ = 100;
#define X X + 1
#define A_ B_ + 1
#define B_ A_ * 2
#define STR(x) #x
/* The extra step lets the argument expand before # sees it; STR alone quotes it as written. */
#define XSTR(x) STR(x)
#define CAT(a, b) a##b
#define XCAT(a, b) CAT(a, b)
/* The leading 0 keeps the array from being empty and the - 1 takes it off again: SUM(1, 2, 3)
   passes 4 - 1 = 3. With no arguments, ## also removes the comma before __VA_ARGS__. */
#define SUM(...) sum(sizeof((int[]){0, ##__VA_ARGS__}) / sizeof(int) - 1, ##__VA_ARGS__)
#define OPT(a, ...) pick(a __VA_OPT__(, __VA_ARGS__))
#define NAMED(fmt, args...) count(0, ##args)
#define TWICE(x) x + x
#define EMPTY
#define LINE_HERE __LINE__
#define F(x) [x]

/* Returns the argument count that SUM worked out; nothing is added up. */
static int sum(unsigned long n, ...) { return (int)n; }
static int pick(int a, ...) { return a; }
static int count(int first, ...) { return first; }

static int macros(void) {
  ASSERT(2, X);
  ASSERT(21, A_); /* B_ + 1 -> A_ * 2 + 1: each name expands once */
  ASSERT(102, B_); /* A_ * 2 -> B_ + 1 * 2 */
  /* Space at both ends of the argument is dropped and each inner run becomes one space, while
     quotes and backslashes inside the string literal gain a backslash. */
  ASSERT(0, strcmp("a \"b\\n\" c", STR(  a   "b\n"  c )));
  ASSERT(0, strcmp("", STR()));
  ASSERT(0, strcmp("CAT(1, 2)", STR(CAT(1, 2))));
  ASSERT(0, strcmp("12", XSTR(CAT(1, 2))));
  int x1 = 41, xy = 7;
  ASSERT(41, CAT(x, 1));
  /* The inner XCAT is expanded as an argument, before the outer one is replaced, so it is not
     blocked as recursion. Pasting y with an empty operand leaves y, then x and y give xy. */
  ASSERT(7, XCAT(x, XCAT(y, EMPTY)));
  ASSERT(0, SUM());
  ASSERT(3, SUM(1, 2, 3));
  ASSERT(5, OPT(5));
  ASSERT(6, OPT(6, 1, 2));
  ASSERT(0, NAMED("s"));
  int c = 3;
  ASSERT(6, TWICE(c));
  /* The second F is followed by the closing parenthesis, not an opening one, so it stays a plain
     name. */
  ASSERT(0, strcmp("[1] F", XSTR(F(1) F)));
  int F = 9;
  ASSERT(9, F);  /* a function-like name without ( is an identifier */
  ASSERT(__LINE__, LINE_HERE);
  /* A macro call may spread over several lines, since a newline counts as space between the name
     and its parenthesis. */
  int multi = TWICE
  (
  4);
  ASSERT(8, multi);
  return 0;
}

static int dynamic(void) {
  ASSERT(__COUNTER__ + 1, __COUNTER__);
  /* Both spellings must draw on a single counter, or b would not be a + 1. */
  int a = __COUNTER__, b = __СЧЕТЧИК__;
  ASSERT(a + 1, b);
  ASSERT(__LINE__, __ЛИНИЯ__);
  ASSERT(0, strcmp(__FILE__, __ФАЙЛ__));
  ASSERT(0, strcmp(__DATE__, __ДАТА__));
  ASSERT(0, strcmp(__TIME__, __ВРЕМЯ__));
  /* The - 1 takes off the terminator. "Mmm dd yyyy" has 11 characters, "hh:mm:ss" has 8, and the
     timestamp, with weekday, date, time and year, has 24. */
  ASSERT(11, sizeof(__DATE__) - 1);
  ASSERT(8, sizeof(__TIME__) - 1);
  ASSERT(24, sizeof(__TIMESTAMP__) - 1);
  ASSERT(0, strcmp(__BASE_FILE__, __БАЗОВЫЙ_ФАЙЛ__));
  /* This has to come before the #line below, which changes __FILE__. */
  ASSERT(0, strcmp(__FILE__, __BASE_FILE__));
#line 700 "renamed.c"
  ASSERT(700, __LINE__);
  ASSERT(0, strcmp("renamed.c", __FILE__));
# 40 "marker.c" 1 3
  /* A line marker, the form found in preprocessed output, sets the line and file name just as
     #line does; the numbers after the name are flags. */
  ASSERT(40, __LINE__);
  ASSERT(0, strcmp("marker.c", __ФАЙЛ__));
  return 0;
}

static int target(void) {
  ASSERT(1, __STDC__);
  ASSERT(201112, __STDC_VERSION__);
  ASSERT(1, __vexa__);
  ASSERT(1, __x86_64__ && __linux__ && __LP64__ && __ELF__);
  ASSERT(8, sizeof(__SIZE_TYPE__));
  ASSERT(sizeof(long double), __SIZEOF_LONG_DOUBLE__);
  ASSERT(1, __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  ASSERT(1234, __ORDER_LITTLE_ENDIAN__);
  ASSERT(4321, __ORDER_BIG_ENDIAN__);
  ASSERT(3412, __ORDER_PDP_ENDIAN__);
  ASSERT(8, __CHAR_BIT__);
  ASSERT(127, __SCHAR_MAX__);
  ASSERT(32767, __SHRT_MAX__);
  ASSERT(2147483647, __INT_MAX__);
  ASSERT(1, __LONG_MAX__ == 9223372036854775807L && __LONG_LONG_MAX__ == __LONG_MAX__);
  ASSERT(1, __SIZE_MAX__ == (unsigned long)-1 && __UINTMAX_MAX__ == __SIZE_MAX__);
  ASSERT(1, __PTRDIFF_MAX__ == __INTMAX_MAX__ && __INTPTR_MAX__ == __LONG_MAX__);
  ASSERT(1, __UINTPTR_MAX__ == __SIZE_MAX__ && __WCHAR_MAX__ == __INT_MAX__);
  ASSERT(1, sizeof(__INT8_TYPE__) == 1 && sizeof(__INT16_TYPE__) == 2);
  ASSERT(1, sizeof(__INT32_TYPE__) == 4 && sizeof(__INT64_TYPE__) == 8);
  ASSERT(1, sizeof(__UINT8_TYPE__) == 1 && sizeof(__UINT16_TYPE__) == 2);
  ASSERT(1, sizeof(__UINT32_TYPE__) == 4 && sizeof(__UINT64_TYPE__) == 8);
  /* Converting -1 shows the signedness: it becomes the largest value in an unsigned type and stays
     negative in a signed one. */
  ASSERT(1, (__UINT64_TYPE__)-1 > 0 && (__INT8_TYPE__)-1 < 0);
  ASSERT(1, sizeof(__INTPTR_TYPE__) == 8 && sizeof(__UINTPTR_TYPE__) == 8);
  ASSERT(1, sizeof(__PTRDIFF_TYPE__) == 8 && sizeof(__WCHAR_TYPE__) == 4);
  ASSERT(1, sizeof(__WINT_TYPE__) == 4 && sizeof(__INTMAX_TYPE__) == 8);
  ASSERT(1, sizeof(__UINTMAX_TYPE__) == 8 && (__UINTMAX_TYPE__)-1 > 0);
  ASSERT(1, sizeof(__CHAR16_TYPE__) == 2 && sizeof(__CHAR32_TYPE__) == 4);
  ASSERT(1, __GNUC__ == 4 && __GNUC_MINOR__ == 2 && __GNUC_PATCHLEVEL__ == 1);
  ASSERT(1, __GNUC_STDC_INLINE__);
  __typeof__(target) *self = target;
  ASSERT(1, self == target);
  return 0;
}

static int conditionals(void) {
  int taken = 0;
#если 0
  taken = 1;
#иначеесли 1
  taken = 2;
#иначе
  taken = 3;
#конецесли
  ASSERT(2, taken);
#if 1
  taken = 4;
#elif 1 / 0
  /* The division by zero above does no harm, because a condition is not evaluated once an earlier
     group has been taken. */
  taken = 5;
#endif
  ASSERT(4, taken);
#define TWO 2
#if defined TWO && TWO > 1 && defined(TWO) && определено TWO && определено(TWO)
  taken = 6;
#endif
  ASSERT(6, taken);
#if UNDEFINED_NAME || цел
  /* Names that are not macros count as 0 in a condition, so this group is skipped. */
  taken = 7;
#endif
  ASSERT(6, taken);
#ifdef TWO
#ifndef TWO
  /* In a skipped group only the nesting of conditionals is followed. The unknown directive and the
     unfinished #if pass without an error, yet that #if still needs its own #endif. */
  taken = 8;
#bogus directive in a skipped group
#if 1 +
#endif
#endif
#endif
  ASSERT(6, taken);
#еслиопр TWO
#отменить TWO
#endif
#еслинеопр TWO
  /* Reached because the group above was taken and removed TWO. */
  taken = 9;
#конецесли
  ASSERT(9, taken);
#
  return 0;
}

static int strings(void) {
  ASSERT(4, sizeof("ab" "c"));
  ASSERT(0, strcmp("abc", "ab" "c"));
  /* One prefixed literal widens the whole joined string, wherever it stands: two characters and a
     terminator of 4 bytes each make 12. */
  ASSERT(12, sizeof(L"a" "b"));
  ASSERT(12, sizeof("a" L"b"));
  ASSERT(8, sizeof(u"x" "y" u"z"));
  ASSERT('z', (u"x" "y" u"z")[2]);
  ASSERT(3, sizeof(u8"a" "b"));
  /* The embedded null is kept when the literals are joined, so the size is a, null, b, c and the
     terminator. */
  ASSERT(5, sizeof("a\0b" "c"));
  ASSERT('b', ("a\0b" "c")[2]);
  ASSERT('c', ("a\0b" "c")[3]);
  return 0;
}

static int headers(void) {
  /* The headers below are read inside this function and increment these locals, so the names must
     match theirs. */
  int pp_guarded = 0, pp_after_guard = 0, pp_after_guard_defs = 0;
  int pp_once = 0, pp_once_ru = 0, pp_once_mixed = 0;
#include "preprocessor_guard.h"
#include "preprocessor_guard.h"
  ASSERT(1, pp_guarded);
#undef PP_GUARD
#include "preprocessor_guard.h"
  /* With the guard macro removed the header counts again, so remembering that a file is guarded is
     not enough: the macro must still be defined. */
  ASSERT(2, pp_guarded);
  /* Code after the guard's #endif: the file is read on every inclusion. */
#include "preprocessor_after_guard.h"
#include "preprocessor_after_guard.h"
#include "preprocessor_after_guard.h"
  ASSERT(3, pp_after_guard);
  ASSERT(1, pp_after_guard_defs);
#include "preprocessor_once.h"
#include "preprocessor_once.h"
#включить "preprocessor_once_ru.h"
#включить "preprocessor_once_ru.h"
#include "preprocessor_once_mixed.h"
#include "preprocessor_once_mixed.h"
  /* Another spelling of the same file is the same file. */
#include "./preprocessor_once.h"
#include "../c/preprocessor_once.h"
  /* Four inclusions under three spellings of the path add up to one. */
  ASSERT(1, pp_once);
  ASSERT(1, pp_once_ru);
  ASSERT(1, pp_once_mixed);
  return 0;
}

/* An argument may be used expanded, as written, or both, any number of
   times and in any order; each use sees the same tokens. */
#define ONE 1
#define HASH_THEN(x) #x x
#define THEN_HASH(x) x #x
/* The operand of ## is used as written, giving ONE_ (10), while the other x expands to 1, so the
   sum is 11. */
#define PASTE_THEN(x) x##_ + x
#define THEN_PASTE(x) x + x##_
#define THRICE(x) (x + x + x)
#define COMMA_VA(...) count(7, ##__VA_ARGS__) + pick(__VA_ARGS__)
#define VA_COMMA(...) pick(__VA_ARGS__) + count(7, ##__VA_ARGS__)
/* With ONE and 2 this becomes (1 + 1 * 2), which is 3; without variable arguments only (1) is
   left. */
#define OPT_USE(a, ...) (a __VA_OPT__(+ a * __VA_ARGS__))

static int argument_uses(void) {
  int ONE_ = 10;
  ASSERT(0, strcmp("\"ONE\" 1", XSTR(HASH_THEN(ONE))));
  ASSERT(0, strcmp("1 \"ONE\"", XSTR(THEN_HASH(ONE))));
  ASSERT(11, PASTE_THEN(ONE));
  ASSERT(11, THEN_PASTE(ONE));
  ASSERT(9, THRICE(THRICE(ONE)));
  ASSERT(0, strcmp("(((1 + 1 + 1) + (1 + 1 + 1) + (1 + 1 + 1)))", XSTR((THRICE(THRICE(ONE))))));
  ASSERT(8, COMMA_VA(ONE));
  ASSERT(8, VA_COMMA(ONE));
  ASSERT(3, OPT_USE(ONE, 2));
  ASSERT(1, OPT_USE(ONE));
  return 0;
}

/* Tokens made by macro expansion never begin a directive, even a `#` that a
   replacement puts first on its line; after an empty expansion a `#` later
   on the line is not first on it either. */
#define HASH #
#define SAME(x) x
#define DEFINES_NOTHING 0
static int expansion_is_no_directive(void) {
  int defines_nothing = 1;
  const char *line1 = XSTR(
HASH define DEFINES_NOTHING 1
  );
  const char *line2 = XSTR(
SAME(#) define DEFINES_NOTHING 2
  );
  const char *line3 = XSTR(
EMPTY # define DEFINES_NOTHING 3
  );
  /* The 0 is DEFINES_NOTHING expanded as an ordinary token. Had any of the three lines acted as a
     directive, its text would be missing here and the macro would have changed. */
  ASSERT(0, strcmp("# define 0 1", line1));
  ASSERT(0, strcmp("# define 0 2", line2));
  ASSERT(0, strcmp("# define 0 3", line3));
  ASSERT(0, DEFINES_NOTHING);
  return defines_nothing - 1;
}

/* The operators that ask what vexa offers are themselves defined names. */
#if !defined(__has_include) || !defined __has_include_next || !defined(__has_attribute)
#error __has_include and __has_attribute must be defined
#endif
#ifndef __has_builtin
#error __has_builtin must be defined
#endif
#ifndef __has_feature
#error __has_feature must be defined
#endif
#define HEADER <string.h>
#define HAS_HEADER(h) __has_include(h)
static int has_operators(void) {
  /* Each group that is taken sets its own bit. Bits 4, 16 and 64 belong to questions whose answer
     must be no, so the total expected is 43. */
  int found = 0;
#if __has_include(<string.h>) && __has_include("test.h") && __has_include(HEADER)
  found |= 1;
#endif
#if HAS_HEADER(<stddef.h>) && __has_include_next(<stddef.h>)
  found |= 2;
#endif
#if __has_include(<no/such/header.h>) || __has_include("no_such_header.h")
  found |= 4;
#endif
#if __has_attribute(packed) && __has_attribute(__aligned__) && __has_attribute(gnu::noreturn)
  found |= 8;
#endif
#if __has_attribute(no_such_attribute) || __has_attribute(other::packed)
  found |= 16;
#endif
#if __has_builtin(__builtin_alloca) && __has_builtin(__builtin_types_compatible_p)
  found |= 32;
#endif
#if __has_builtin(__builtin_no_such_builtin) || __has_feature(c_atomic)
  found |= 64;
#endif
  ASSERT(1 + 2 + 8 + 32, found);
  return 0;
}

/* #elifdef and #elifndef (C23) in both spellings; once a group is taken the
   later names are not looked at, and a skipped group may hold them too. */
static int elifdef_groups(void) {
  int taken = 0;
#define PP_DEFINED
#if 0
  taken = 1;
#elifdef PP_UNDEFINED
  taken = 2;
#elifdef PP_DEFINED
  taken = 3;
#elifdef PP_DEFINED
  taken = 4;
#else
  taken = 5;
#endif
  ASSERT(3, taken);
#ifdef PP_UNDEFINED
  taken = 1;
#elifndef PP_DEFINED
  taken = 2;
#иначееслинеопр PP_UNDEFINED
  taken = 6;
#else
  taken = 7;
#endif
  ASSERT(6, taken);
#if 0
#if 1
#elifdef PP_DEFINED
  /* This #elifdef belongs to the inner #if, which lies in a skipped group, so it is not taken
     although the name is defined. */
  taken = 8;
#endif
#иначееслиопр PP_DEFINED
  taken = 9;
#endif
  ASSERT(9, taken);
#ifdef PP_DEFINED
#elifdef
#endif
  return 0;
}

/* #pragma push_macro / pop_macro save a definition, or its absence. */
static int pushed_macros(void) {
/* The saved definitions form a stack: 1, then 2, then no definition. The pops bring them back in
   reverse order. */
#define PP_SAVED 1
#pragma push_macro("PP_SAVED")
#undef PP_SAVED
#define PP_SAVED 2
  ASSERT(2, PP_SAVED);
#pragma push_macro("PP_SAVED")
#undef PP_SAVED
#pragma push_macro("PP_SAVED")
#define PP_SAVED 3
  ASSERT(3, PP_SAVED);
#pragma pop_macro("PP_SAVED")
#ifdef PP_SAVED
  /* The last push saved the absence of a definition, so the pop must leave the name undefined;
     getting here is a failure. */
  ASSERT(0, 1);
#endif
#pragma pop_macro("PP_SAVED")
  ASSERT(2, PP_SAVED);
#pragma pop_macro("PP_SAVED")
  ASSERT(1, PP_SAVED);
  /* Nothing saved: the pop is ignored. */
#pragma pop_macro("PP_SAVED")
  ASSERT(1, PP_SAVED);
#pragma push_macro("PP_NEVER")
#define PP_NEVER 1
#pragma pop_macro("PP_NEVER")
#ifdef PP_NEVER
  ASSERT(0, 1);
#endif
  return 0;
}

/* The order of the calls does not matter: macros were settled in source order at compile time, and
   the functions change no shared variables. */
int main(void) {
  elifdef_groups();
  pushed_macros();
  argument_uses();
  expansion_is_no_directive();
  has_operators();
  macros();
  dynamic();
  target();
  conditionals();
  strings();
  headers();
  return 0;
}
