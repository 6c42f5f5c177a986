// predefined.cpp: the macros that exist before any source is read: the
// target and language description, the dynamic macros whose value is made
// at each use (English and Russian names), and the compilation date and time.
#include "preprocess/preprocess.h"

#include <sys/stat.h>
#include <time.h>

struct PredefinedMacro {
  const char *name;
  const char *value;
};

static constexpr PredefinedMacro target_macros[] = {
    {"_LP64", "1"},
    {"__C99_MACRO_WITH_VA_ARGS", "1"},
    {"__ELF__", "1"},
    {"__LP64__", "1"},
    {"__SIZEOF_DOUBLE__", "8"},
    {"__SIZEOF_FLOAT__", "4"},
    {"__SIZEOF_INT__", "4"},
    {"__SIZEOF_LONG_DOUBLE__", "8"},
    {"__SIZEOF_LONG_LONG__", "8"},
    {"__SIZEOF_LONG__", "8"},
    {"__SIZEOF_POINTER__", "8"},
    {"__SIZEOF_PTRDIFF_T__", "8"},
    {"__SIZEOF_SHORT__", "2"},
    {"__SIZEOF_SIZE_T__", "8"},
    {"__SIZE_TYPE__", "unsigned long"},
    {"__STDC_HOSTED__", "1"},
    {"__STDC_NO_COMPLEX__", "1"},
    {"__STDC_UTF_16__", "1"},
    {"__STDC_UTF_32__", "1"},
    {"__STDC_VERSION__", "201112L"},
    {"__STDC__", "1"},
    {"__USER_LABEL_PREFIX__", ""},
    {"__alignof__", "_Alignof"},
    {"__amd64", "1"},
    {"__amd64__", "1"},
    {"__vexa__", "1"},
    {"__const__", "const"},
    {"__gnu_linux__", "1"},
    {"__inline__", "inline"},
    {"__linux", "1"},
    {"__linux__", "1"},
    {"__signed__", "signed"},
    {"__typeof__", "typeof"},
    {"__unix", "1"},
    {"__unix__", "1"},
    {"__volatile__", "volatile"},
    {"__x86_64", "1"},
    {"__x86_64__", "1"},
    {"linux", "1"},
    {"unix", "1"},
    // Byte order, limits and type names of x86-64 with gcc's spellings:
    // headers test these without asking whether they are defined.
    {"__BYTE_ORDER__", "1234"},
    {"__ORDER_LITTLE_ENDIAN__", "1234"},
    {"__ORDER_BIG_ENDIAN__", "4321"},
    {"__ORDER_PDP_ENDIAN__", "3412"},
    {"__CHAR_BIT__", "8"},
    {"__SCHAR_MAX__", "0x7f"},
    {"__SHRT_MAX__", "0x7fff"},
    {"__INT_MAX__", "0x7fffffff"},
    {"__LONG_MAX__", "0x7fffffffffffffffL"},
    {"__LONG_LONG_MAX__", "0x7fffffffffffffffLL"},
    {"__WCHAR_MAX__", "0x7fffffff"},
    {"__SIZE_MAX__", "0xffffffffffffffffUL"},
    {"__PTRDIFF_MAX__", "0x7fffffffffffffffL"},
    {"__INTMAX_MAX__", "0x7fffffffffffffffL"},
    {"__UINTMAX_MAX__", "0xffffffffffffffffUL"},
    {"__INTPTR_MAX__", "0x7fffffffffffffffL"},
    {"__UINTPTR_MAX__", "0xffffffffffffffffUL"},
    {"__INT8_TYPE__", "signed char"},
    {"__INT16_TYPE__", "short int"},
    {"__INT32_TYPE__", "int"},
    {"__INT64_TYPE__", "long int"},
    {"__UINT8_TYPE__", "unsigned char"},
    {"__UINT16_TYPE__", "short unsigned int"},
    {"__UINT32_TYPE__", "unsigned int"},
    {"__UINT64_TYPE__", "long unsigned int"},
    {"__INTPTR_TYPE__", "long int"},
    {"__UINTPTR_TYPE__", "long unsigned int"},
    {"__PTRDIFF_TYPE__", "long int"},
    {"__WCHAR_TYPE__", "int"},
    {"__WINT_TYPE__", "unsigned int"},
    {"__INTMAX_TYPE__", "long int"},
    {"__UINTMAX_TYPE__", "long unsigned int"},
    {"__CHAR16_TYPE__", "short unsigned int"},
    {"__CHAR32_TYPE__", "unsigned int"},
    // Memory orders of the __atomic builtins, with gcc's values.
    {"__ATOMIC_RELAXED", "0"},
    {"__ATOMIC_CONSUME", "1"},
    {"__ATOMIC_ACQUIRE", "2"},
    {"__ATOMIC_RELEASE", "3"},
    {"__ATOMIC_ACQ_REL", "4"},
    {"__ATOMIC_SEQ_CST", "5"},
};

// Shared by every dynamic macro that counts; wraps instead of overflowing.
static uint32_t counter;

Macro *register_builtin_macro(char *name, MacroHandler *handler) {
  Macro *m = register_macro(name, true, nullptr);
  m->handler = handler;
  return m;
}

// The token written in the source where the first macro of a chain was used.
static Token *presumed_token(Token *tok) {
  while (tok->origin)
    tok = tok->origin;
  return tok;
}

Token *expand_file_macro(Token *tok) {
  Token *t = presumed_token(tok);
  return create_string_token(t->file->display_name, t);
}

// After `#line 2147483647` the presumed line goes past INT_MAX: as in gcc,
// the following lines give 2147483648 and on, constants of type long.
Token *expand_line_macro(Token *tok) {
  Token *t = presumed_token(tok);
  int64_t line = (int64_t)t->line_number + t->file->line_delta;
  if (line <= INT32_MAX) return create_number_token((int)line, t);
  return tokenize_text(t, (char *)track_pp(формат("%lld\n", (long long)line)));
}

Token *expand_counter_macro(Token *tok) {
  return create_number_token((int)counter++, tok);
}

Token *expand_timestamp_macro(Token *tok) {
  struct stat st;
  if (stat(tok->file->name, &st) != 0)
    return create_string_token((char *)"??? ??? ?? ??:??:?? ????", tok);
  char buf[32];
  ctime_r(&st.st_mtime, buf);
  buf[24] = '\0';
  return create_string_token(buf, tok);
}

Token *expand_base_file_macro(Token *tok) {
  return create_string_token(base_file ? base_file : (char *)"", tok);
}

char *format_date_string(struct tm *tm) {
  static const char mon[][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return (char *)track_pp(
      формат("\"%s %2d %d\"", mon[tm->tm_mon], tm->tm_mday, tm->tm_year + 1900));
}

char *format_time_string(struct tm *tm) {
  return (char *)track_pp(формат("\"%02d:%02d:%02d\"", tm->tm_hour, tm->tm_min, tm->tm_sec));
}

struct DynamicMacro {
  const char *english;
  const char *russian;
  MacroHandler *handler;
};

static constexpr DynamicMacro dynamic_macros[] = {
#define DYNAMIC(english, russian, handler) {english, russian, handler},
#include "predefined_names.def"
};

void init_macros(void) {
  for (const PredefinedMacro &m : target_macros)
    define_macro((char *)m.name, (char *)m.value);
  for (const DynamicMacro &m : dynamic_macros)
    register_builtin_macro((char *)m.english, m.handler);
  for (const DynamicMacro &m : dynamic_macros)
    register_builtin_macro((char *)m.russian, m.handler);
  register_has_operators();

  time_t now = time(nullptr);
  struct tm *tm = localtime(&now);
  char *date = format_date_string(tm);
  char *clock = format_time_string(tm);
  // The date and the time are the only fixed rows, in that order.
  static constexpr const char *fixed_names[][2] = {
#define FIXED(english, russian) {english, russian},
#include "predefined_names.def"
  };
  static_assert(sizeof fixed_names / sizeof fixed_names[0] == 2);
  for (int lang = 0; lang < 2; lang++) {
    define_macro((char *)fixed_names[0][lang], date);
    define_macro((char *)fixed_names[1][lang], clock);
  }
}
