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
    {"__STDC_NO_COMPLEX__", "1"},
    {"__STDC_UTF_16__", "1"},
    {"__STDC_UTF_32__", "1"},
    {"__STDC_VERSION__", "201112L"},
    {"__STDC_EMBED_NOT_FOUND__", "0"},
    {"__STDC_EMBED_FOUND__", "1"},
    {"__STDC_EMBED_EMPTY__", "2"},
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
  undef_macro((char *)"__STDC_VERSION__");
  if (version) define_macro((char *)"__STDC_VERSION__", (char *)version);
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
