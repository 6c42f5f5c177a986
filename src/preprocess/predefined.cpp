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
    {"__SIZEOF_INT128__", "16"},
    {"__SIZEOF_INT__", "4"},
    {"__SIZEOF_LONG_DOUBLE__", "16"},
    {"__SIZEOF_LONG_LONG__", "8"},
    {"__SIZEOF_LONG__", "8"},
    {"__SIZEOF_POINTER__", "8"},
    {"__SIZEOF_PTRDIFF_T__", "8"},
    {"__SIZEOF_SHORT__", "2"},
    {"__SIZEOF_SIZE_T__", "8"},
    {"__SIZE_TYPE__", "unsigned long"},
    {"__STDC_HOSTED__", "1"},
    {"__STDC_UTF_16__", "1"},
    {"__STDC_UTF_32__", "1"},
    {"__STDC_VERSION__", "201112L"},
    {"__STDC__", "1"},
    {"__USER_LABEL_PREFIX__", ""},
    {"__alignof__", "_Alignof"},
    {"__amd64", "1"},
    {"__amd64__", "1"},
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
    // The GNU C level vexa claims, so that headers and projects take their
    // GNU roads (attributes, __extension__, asm names); vexa's own macros
    // tell it apart.
    {"__GNUC__", "4"},
    {"__GNUC_MINOR__", "2"},
    {"__GNUC_PATCHLEVEL__", "1"},
    {"__GNUC_STDC_INLINE__", "1"},
    {"__VERSION__", "\"4.2.1 Compatible vexa " VEXA_VERSION "\""},
    {"__vexa__", "1"},
    {"__vexa_major__", VEXA_STRINGIFY(VEXA_VERSION_MAJOR)},
    {"__vexa_minor__", VEXA_STRINGIFY(VEXA_VERSION_MINOR)},
    {"__vexa_patchlevel__", VEXA_STRINGIFY(VEXA_VERSION_PATCH)},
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

// The limits, widths and type names of <stdint.h>, <float.h> and <limits.h>,
// the lock-free levels of the atomics and the other target facts, with the
// values gcc gives on x86-64, for headers that read them in place of the
// standard headers.
// clang-format off
static constexpr PredefinedMacro limit_macros[] = {
    {"__BIGGEST_ALIGNMENT__", "16"},
    {"__DBL_DECIMAL_DIG__", "17"},
    {"__DBL_DENORM_MIN__", "((double)4.94065645841246544176568792868221372e-324L)"},
    {"__DBL_DIG__", "15"},
    {"__DBL_EPSILON__", "((double)2.22044604925031308084726333618164062e-16L)"},
    {"__DBL_HAS_DENORM__", "1"},
    {"__DBL_HAS_INFINITY__", "1"},
    {"__DBL_HAS_QUIET_NAN__", "1"},
    {"__DBL_IS_IEC_60559__", "2"},
    {"__DBL_MANT_DIG__", "53"},
    {"__DBL_MAX_10_EXP__", "308"},
    {"__DBL_MAX_EXP__", "1024"},
    {"__DBL_MAX__", "((double)1.79769313486231570814527423731704357e+308L)"},
    {"__DBL_MIN_10_EXP__", "(-307)"},
    {"__DBL_MIN_EXP__", "(-1021)"},
    {"__DBL_MIN__", "((double)2.22507385850720138309023271733240406e-308L)"},
    {"__DBL_NORM_MAX__", "((double)1.79769313486231570814527423731704357e+308L)"},
    {"__DECIMAL_DIG__", "21"},
    {"__FINITE_MATH_ONLY__", "0"},
    {"__FLOAT_WORD_ORDER__", "__ORDER_LITTLE_ENDIAN__"},
    {"__FLT_DECIMAL_DIG__", "9"},
    {"__FLT_DENORM_MIN__", "1.40129846432481707092372958328991613e-45F"},
    {"__FLT_DIG__", "6"},
    {"__FLT_EPSILON__", "1.19209289550781250000000000000000000e-7F"},
    {"__FLT_EVAL_METHOD_TS_18661_3__", "0"},
    {"__FLT_EVAL_METHOD__", "0"},
    {"__FLT_HAS_DENORM__", "1"},
    {"__FLT_HAS_INFINITY__", "1"},
    {"__FLT_HAS_QUIET_NAN__", "1"},
    {"__FLT_IS_IEC_60559__", "2"},
    {"__FLT_MANT_DIG__", "24"},
    {"__FLT_MAX_10_EXP__", "38"},
    {"__FLT_MAX_EXP__", "128"},
    {"__FLT_MAX__", "3.40282346638528859811704183484516925e+38F"},
    {"__FLT_MIN_10_EXP__", "(-37)"},
    {"__FLT_MIN_EXP__", "(-125)"},
    {"__FLT_MIN__", "1.17549435082228750796873653722224568e-38F"},
    {"__FLT_NORM_MAX__", "3.40282346638528859811704183484516925e+38F"},
    {"__FLT_RADIX__", "2"},
    {"__GCC_ATOMIC_BOOL_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_CHAR16_T_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_CHAR32_T_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_CHAR_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_INT_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_LLONG_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_LONG_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_POINTER_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_SHORT_LOCK_FREE", "2"},
    {"__GCC_ATOMIC_TEST_AND_SET_TRUEVAL", "1"},
    {"__GCC_ATOMIC_WCHAR_T_LOCK_FREE", "2"},
    {"__GCC_HAVE_SYNC_COMPARE_AND_SWAP_1", "1"},
    {"__GCC_HAVE_SYNC_COMPARE_AND_SWAP_2", "1"},
    {"__GCC_HAVE_SYNC_COMPARE_AND_SWAP_4", "1"},
    {"__GCC_HAVE_SYNC_COMPARE_AND_SWAP_8", "1"},
    {"__GNUC_EXECUTION_CHARSET_NAME", "\"UTF-8\""},
    {"__GNUC_WIDE_EXECUTION_CHARSET_NAME", "\"UTF-32LE\""},
    {"__HAVE_SPECULATION_SAFE_VALUE", "1"},
    {"__INT16_MAX__", "0x7fff"},
    {"__INT16_TYPE__", "short int"},
    {"__INT32_MAX__", "0x7fffffff"},
    {"__INT32_TYPE__", "int"},
    {"__INT64_MAX__", "0x7fffffffffffffffL"},
    {"__INT64_TYPE__", "long int"},
    {"__INT8_MAX__", "0x7f"},
    {"__INT8_TYPE__", "signed char"},
    {"__INTMAX_WIDTH__", "64"},
    {"__INTPTR_WIDTH__", "64"},
    {"__INT_FAST16_MAX__", "0x7fffffffffffffffL"},
    {"__INT_FAST16_TYPE__", "long int"},
    {"__INT_FAST16_WIDTH__", "64"},
    {"__INT_FAST32_MAX__", "0x7fffffffffffffffL"},
    {"__INT_FAST32_TYPE__", "long int"},
    {"__INT_FAST32_WIDTH__", "64"},
    {"__INT_FAST64_MAX__", "0x7fffffffffffffffL"},
    {"__INT_FAST64_TYPE__", "long int"},
    {"__INT_FAST64_WIDTH__", "64"},
    {"__INT_FAST8_MAX__", "0x7f"},
    {"__INT_FAST8_TYPE__", "signed char"},
    {"__INT_FAST8_WIDTH__", "8"},
    {"__INT_LEAST16_MAX__", "0x7fff"},
    {"__INT_LEAST16_TYPE__", "short int"},
    {"__INT_LEAST16_WIDTH__", "16"},
    {"__INT_LEAST32_MAX__", "0x7fffffff"},
    {"__INT_LEAST32_TYPE__", "int"},
    {"__INT_LEAST32_WIDTH__", "32"},
    {"__INT_LEAST64_MAX__", "0x7fffffffffffffffL"},
    {"__INT_LEAST64_TYPE__", "long int"},
    {"__INT_LEAST64_WIDTH__", "64"},
    {"__INT_LEAST8_MAX__", "0x7f"},
    {"__INT_LEAST8_TYPE__", "signed char"},
    {"__INT_LEAST8_WIDTH__", "8"},
    {"__INT_WIDTH__", "32"},
    {"__LDBL_DECIMAL_DIG__", "21"},
    {"__LDBL_DENORM_MIN__", "3.64519953188247460252840593361941982e-4951L"},
    {"__LDBL_DIG__", "18"},
    {"__LDBL_EPSILON__", "1.08420217248550443400745280086994171e-19L"},
    {"__LDBL_HAS_DENORM__", "1"},
    {"__LDBL_HAS_INFINITY__", "1"},
    {"__LDBL_HAS_QUIET_NAN__", "1"},
    {"__LDBL_IS_IEC_60559__", "2"},
    {"__LDBL_MANT_DIG__", "64"},
    {"__LDBL_MAX_10_EXP__", "4932"},
    {"__LDBL_MAX_EXP__", "16384"},
    {"__LDBL_MAX__", "1.18973149535723176502126385303097021e+4932L"},
    {"__LDBL_MIN_10_EXP__", "(-4931)"},
    {"__LDBL_MIN_EXP__", "(-16381)"},
    {"__LDBL_MIN__", "3.36210314311209350626267781732175260e-4932L"},
    {"__LDBL_NORM_MAX__", "1.18973149535723176502126385303097021e+4932L"},
    {"__LONG_LONG_WIDTH__", "64"},
    {"__LONG_WIDTH__", "64"},
    {"__NO_INLINE__", "1"},
    {"__PRAGMA_REDEFINE_EXTNAME", "1"},
    {"__PTRDIFF_WIDTH__", "64"},
    {"__REGISTER_PREFIX__", ""},
    {"__SCHAR_WIDTH__", "8"},
    {"__SHRT_WIDTH__", "16"},
    {"__SIG_ATOMIC_MAX__", "0x7fffffff"},
    {"__SIG_ATOMIC_MIN__", "(-__SIG_ATOMIC_MAX__ - 1)"},
    {"__SIG_ATOMIC_TYPE__", "int"},
    {"__SIG_ATOMIC_WIDTH__", "32"},
    {"__SIZEOF_WCHAR_T__", "4"},
    {"__SIZEOF_WINT_T__", "4"},
    {"__SIZE_WIDTH__", "64"},
    {"__UINT16_MAX__", "0xffff"},
    {"__UINT16_TYPE__", "short unsigned int"},
    {"__UINT32_MAX__", "0xffffffffU"},
    {"__UINT32_TYPE__", "unsigned int"},
    {"__UINT64_MAX__", "0xffffffffffffffffUL"},
    {"__UINT64_TYPE__", "long unsigned int"},
    {"__UINT8_MAX__", "0xff"},
    {"__UINT8_TYPE__", "unsigned char"},
    {"__UINT_FAST16_MAX__", "0xffffffffffffffffUL"},
    {"__UINT_FAST16_TYPE__", "long unsigned int"},
    {"__UINT_FAST32_MAX__", "0xffffffffffffffffUL"},
    {"__UINT_FAST32_TYPE__", "long unsigned int"},
    {"__UINT_FAST64_MAX__", "0xffffffffffffffffUL"},
    {"__UINT_FAST64_TYPE__", "long unsigned int"},
    {"__UINT_FAST8_MAX__", "0xff"},
    {"__UINT_FAST8_TYPE__", "unsigned char"},
    {"__UINT_LEAST16_MAX__", "0xffff"},
    {"__UINT_LEAST16_TYPE__", "short unsigned int"},
    {"__UINT_LEAST32_MAX__", "0xffffffffU"},
    {"__UINT_LEAST32_TYPE__", "unsigned int"},
    {"__UINT_LEAST64_MAX__", "0xffffffffffffffffUL"},
    {"__UINT_LEAST64_TYPE__", "long unsigned int"},
    {"__UINT_LEAST8_MAX__", "0xff"},
    {"__UINT_LEAST8_TYPE__", "unsigned char"},
    {"__WCHAR_MIN__", "(-__WCHAR_MAX__ - 1)"},
    {"__WCHAR_WIDTH__", "32"},
    {"__WINT_MAX__", "0xffffffffU"},
    {"__WINT_MIN__", "0U"},
    {"__WINT_WIDTH__", "32"},
    {"__code_model_small__", "1"},
    {"__k8", "1"},
    {"__k8__", "1"},
};

// The constant macros of <stdint.h> (INT64_C and its kin), function-like.
static constexpr const char *constant_macros[] = {
    "__INT16_C(c) c",
    "__INT32_C(c) c",
    "__INT64_C(c) c ## L",
    "__INT8_C(c) c",
    "__INTMAX_C(c) c ## L",
    "__UINT16_C(c) c",
    "__UINT32_C(c) c ## U",
    "__UINT64_C(c) c ## UL",
    "__UINT8_C(c) c",
    "__UINTMAX_C(c) c ## UL",
};
// clang-format on

// -fmacro-prefix-map=OLD=NEW and -fdebug-prefix-map=OLD=NEW (both from
// -ffile-prefix-map): "OLD=NEW" words; the last one whose OLD begins the
// path rewrites it, as in gcc, so builds can be reproducible.
StringArray macro_prefix_maps;
StringArray debug_prefix_maps;

char *remap_file_prefix(char *path, StringArray *maps) {
  for (int i = maps->count - 1; i >= 0; i--) {
    char *map = maps->items[i];
    char *eq = strchr(map, '=');
    size_t old_len = eq ? (size_t)(eq - map) : strlen(map);
    if (eq && strncmp(path, map, old_len) == 0)
      return (char *)track_pp(формат("%s%s", eq + 1, path + old_len));
  }
  return path;
}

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
  return create_string_token(remap_file_prefix(t->file->display_name, &macro_prefix_maps), t);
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
  return create_string_token(
      base_file ? remap_file_prefix(base_file, &macro_prefix_maps) : (char *)"", tok);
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
  for (const PredefinedMacro &m : limit_macros)
    define_macro((char *)m.name, (char *)m.value);
  for (const char *text : constant_macros) {
    size_t len = strlen("#define ") + strlen(text);
    char *line = (char *)pp_alloc(len + 1);
    snprintf(line, len + 1, "#define %s", text);
    Token *rest, *directive = tokenize(new_file((char *)"<built-in>", 1, line));
    parse_macro_definition(&rest, directive->next->next);
  }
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

// ---------------------------------------------------------------------------
// -std= and -ansi

struct LanguageStandard {
  const char *name;
  const char *version; // nullptr: C90, which has no __STDC_VERSION__
};

// gcc's names; each "c" name also has a "gnu" twin with the same version.
static constexpr LanguageStandard standards[] = {
    {"89", nullptr},   {"90", nullptr},   {"99", "199901L"}, {"9x", "199901L"}, {"11", "201112L"},
    {"1x", "201112L"}, {"17", "201710L"}, {"18", "201710L"}, {"2x", "202311L"}, {"23", "202311L"},
};

static constexpr LanguageStandard iso_standards[] = {
    {"iso9899:1990", nullptr},   {"iso9899:199409", "199409L"}, {"iso9899:1999", "199901L"},
    {"iso9899:2011", "201112L"}, {"iso9899:2017", "201710L"},   {"iso9899:2018", "201710L"},
};

bool c23_mode;

static void apply_standard(const char *version, bool strict) {
  c23_mode = version && strcmp(version, "202311L") >= 0;
  // The results of __has_embed are named in C23 only, as gcc 12 has none.
  static constexpr const char *embed_names[][2] = {{"__STDC_EMBED_NOT_FOUND__", "0"},
                                                   {"__STDC_EMBED_FOUND__", "1"},
                                                   {"__STDC_EMBED_EMPTY__", "2"}};
  for (const auto &m : embed_names) {
    undef_macro((char *)m[0]);
    if (c23_mode) define_macro((char *)m[0], (char *)m[1]);
  }
  undef_macro((char *)"__STDC_VERSION__");
  if (version) define_macro((char *)"__STDC_VERSION__", (char *)version);
  option_old_c = !version;
  undef_macro((char *)"__STRICT_ANSI__");
  if (strict) define_macro((char *)"__STRICT_ANSI__", (char *)"1");
}

bool set_language_standard(char *name) {
  for (const LanguageStandard &st : iso_standards) {
    if (strcmp(name, st.name) == 0) {
      apply_standard(st.version, true);
      return true;
    }
  }
  bool gnu = strncmp(name, "gnu", 3) == 0;
  const char *number = gnu ? name + 3 : name[0] == 'c' ? name + 1 : nullptr;
  if (!number) return false;
  for (const LanguageStandard &st : standards) {
    if (strcmp(number, st.name) == 0) {
      apply_standard(st.version, !gnu);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// -E -dM: every macro defined at the end, one #define line each, in the
// order of their names (gcc's own order is that of its hash table).

static void print_macro(FILE *out, Macro *m) {
  fprintf(out, "#define %s", m->name);
  if (!m->is_object_like) {
    fputc('(', out);
    for (MacroParam *p = m->params; p; p = p->next)
      fprintf(out, "%s%s", p->name, p->next || m->va_args_name ? "," : "");
    // `...` prints as itself, a named variadic parameter as `name...`.
    if (m->va_args_name)
      fprintf(out, "%s...", strcmp(m->va_args_name, "__VA_ARGS__") ? m->va_args_name : "");
    fputc(')', out);
  }
  fputc(' ', out);
  for (Token *t = m->body; t && t->kind != TOKEN_EOF; t = t->next)
    fprintf(out, "%s%.*s", t != m->body && t->space_before ? " " : "", t->length, t->start);
  fputc('\n', out);
}

static int compare_macro_names(const void *a, const void *b) {
  return strcmp((*(Macro *const *)a)->name, (*(Macro *const *)b)->name);
}

static void collect_macro(char *key, void *value, void *ctx) {
  StringArray *list = (StringArray *)ctx;
  Macro *m = (Macro *)value;
  // The dynamic macros and the #if operators are not definitions.
  if (!m->handler) массив_строк_добавить(list, (char *)m);
}

void print_defined_macros(FILE *out) {
  StringArray list = {};
  хеш_обойти(&macro_registry, collect_macro, &list);
  qsort(list.items, (size_t)list.count, sizeof(char *), compare_macro_names);
  for (int i = 0; i < list.count; i++)
    print_macro(out, (Macro *)list.items[i]);
  free(list.items);
}
