// predefined.cpp: the macros that exist before any source is read: the
// target and language description, the dynamic macros whose value is made
// at each use (English and Russian names), and the compilation date and time.
#include "preprocess/preprocess.h"
#include "target.h"

#include <sys/stat.h>
#include <time.h>

// Where the value of a predefined macro comes from: written here (the
// language and vexa itself), the next macros of the target's own table, a
// macro of that table once more (defined twice, as it always was), or made
// from the target's layout with gcc's spellings (sizes, limits as 0x7f...ff
// with the suffix of their type, widths in bits).
enum MacroSource : uint8_t {
  FROM_TEXT,
  FROM_TARGET_TABLE,
  FROM_TARGET_AGAIN,
  FROM_SIZE,
  FROM_SIGNED_MAX,
  FROM_UNSIGNED_MAX,
  FROM_WIDTH,
  FROM_NUMBER,
  FROM_LP64,
  FROM_BYTE_ORDER,
};

struct PredefinedMacro {
  MacroSource source;
  const char *name;
  const char *text; // the value, or a limit's suffix
  TargetLayout Target::*type;
  int Target::*number;
  int count; // FROM_TARGET_TABLE: how many
};

static constexpr PredefinedMacro text(const char *name, const char *value) {
  return {FROM_TEXT, name, value, nullptr, nullptr, 0};
}
static constexpr PredefinedMacro from_target(int count) {
  return {FROM_TARGET_TABLE, nullptr, nullptr, nullptr, nullptr, count};
}
static constexpr PredefinedMacro again(const char *name) {
  return {FROM_TARGET_AGAIN, name, nullptr, nullptr, nullptr, 0};
}
static constexpr PredefinedMacro size_of(const char *name, TargetLayout Target::*type) {
  return {FROM_SIZE, name, nullptr, type, nullptr, 0};
}
static constexpr PredefinedMacro signed_max(const char *name, TargetLayout Target::*type,
                                            const char *suffix) {
  return {FROM_SIGNED_MAX, name, suffix, type, nullptr, 0};
}
static constexpr PredefinedMacro unsigned_max(const char *name, TargetLayout Target::*type,
                                              const char *suffix) {
  return {FROM_UNSIGNED_MAX, name, suffix, type, nullptr, 0};
}
static constexpr PredefinedMacro width_of(const char *name, TargetLayout Target::*type) {
  return {FROM_WIDTH, name, nullptr, type, nullptr, 0};
}
static constexpr PredefinedMacro number(const char *name, int Target::*number) {
  return {FROM_NUMBER, name, nullptr, nullptr, number, 0};
}
static constexpr PredefinedMacro lp64(const char *name) {
  return {FROM_LP64, name, nullptr, nullptr, nullptr, 0};
}
static constexpr PredefinedMacro byte_order(const char *name) {
  return {FROM_BYTE_ORDER, name, nullptr, nullptr, nullptr, 0};
}

// In the order they are defined, which is the order -g3 records them in.
// The GNU C level vexa claims (__GNUC__ and its kin) makes headers and
// projects take their GNU roads (attributes, __extension__, asm names);
// vexa's own macros tell it apart. Headers test the byte order, limits and
// type names without asking whether they are defined.
// clang-format off
static constexpr PredefinedMacro predefined_macros[] = {
    lp64("_LP64"),
    text("__C99_MACRO_WITH_VA_ARGS", "1"),
    from_target(1),
    lp64("__LP64__"),
    text("__BITINT_MAXWIDTH__", "128"),
    size_of("__SIZEOF_DOUBLE__", &Target::double_type),
    size_of("__SIZEOF_FLOAT__", &Target::float_type),
    size_of("__SIZEOF_INT128__", &Target::int128_type),
    size_of("__SIZEOF_INT__", &Target::int_type),
    size_of("__SIZEOF_LONG_DOUBLE__", &Target::ldouble_type),
    size_of("__SIZEOF_LONG_LONG__", &Target::llong_type),
    size_of("__SIZEOF_LONG__", &Target::long_type),
    size_of("__SIZEOF_POINTER__", &Target::pointer_type),
    size_of("__SIZEOF_PTRDIFF_T__", &Target::pointer_type),
    size_of("__SIZEOF_SHORT__", &Target::short_type),
    size_of("__SIZEOF_SIZE_T__", &Target::pointer_type),
    from_target(1),
    text("__STDC_HOSTED__", "1"),
    text("__STDC_UTF_16__", "1"),
    text("__STDC_UTF_32__", "1"),
    text("__STDC_VERSION__", "201112L"),
    text("__STDC__", "1"),
    from_target(1),
    text("__alignof__", "_Alignof"),
    from_target(2),
    text("__const__", "const"),
    from_target(1),
    text("__inline__", "inline"),
    from_target(2),
    text("__signed__", "signed"),
    text("__typeof__", "typeof"),
    from_target(2),
    text("__volatile__", "volatile"),
    from_target(4),
    text("__GNUC__", "4"),
    text("__GNUC_MINOR__", "2"),
    text("__GNUC_PATCHLEVEL__", "1"),
    text("__GNUC_STDC_INLINE__", "1"),
    text("__VERSION__", "\"4.2.1 Compatible vexa " VEXA_VERSION "\""),
    text("__vexa__", "1"),
    text("__vexa_major__", VEXA_STRINGIFY(VEXA_VERSION_MAJOR)),
    text("__vexa_minor__", VEXA_STRINGIFY(VEXA_VERSION_MINOR)),
    text("__vexa_patchlevel__", VEXA_STRINGIFY(VEXA_VERSION_PATCH)),
    byte_order("__BYTE_ORDER__"),
    text("__ORDER_LITTLE_ENDIAN__", "1234"),
    text("__ORDER_BIG_ENDIAN__", "4321"),
    text("__ORDER_PDP_ENDIAN__", "3412"),
    number("__CHAR_BIT__", &Target::char_bit),
    signed_max("__SCHAR_MAX__", &Target::char_type, ""),
    signed_max("__SHRT_MAX__", &Target::short_type, ""),
    signed_max("__INT_MAX__", &Target::int_type, ""),
    signed_max("__LONG_MAX__", &Target::long_type, "L"),
    signed_max("__LONG_LONG_MAX__", &Target::llong_type, "LL"),
    signed_max("__WCHAR_MAX__", &Target::wchar_type, ""),
    unsigned_max("__SIZE_MAX__", &Target::pointer_type, "UL"),
    signed_max("__PTRDIFF_MAX__", &Target::pointer_type, "L"),
    signed_max("__INTMAX_MAX__", &Target::long_type, "L"),
    unsigned_max("__UINTMAX_MAX__", &Target::long_type, "UL"),
    signed_max("__INTPTR_MAX__", &Target::pointer_type, "L"),
    unsigned_max("__UINTPTR_MAX__", &Target::pointer_type, "UL"),
    from_target(17),
    text("__ATOMIC_RELAXED", "0"),
    text("__ATOMIC_CONSUME", "1"),
    text("__ATOMIC_ACQUIRE", "2"),
    text("__ATOMIC_RELEASE", "3"),
    text("__ATOMIC_ACQ_REL", "4"),
    text("__ATOMIC_SEQ_CST", "5"),
    number("__BIGGEST_ALIGNMENT__", &Target::biggest_align),
    from_target(17),
    text("__FINITE_MATH_ONLY__", "0"),
    from_target(35),
    text("__GNUC_EXECUTION_CHARSET_NAME", "\"UTF-8\""),
    text("__GNUC_WIDE_EXECUTION_CHARSET_NAME", "\"UTF-32LE\""),
    text("__HAVE_SPECULATION_SAFE_VALUE", "1"),
    from_target(1),
    again("__INT16_TYPE__"),
    from_target(1),
    again("__INT32_TYPE__"),
    from_target(1),
    again("__INT64_TYPE__"),
    from_target(1),
    again("__INT8_TYPE__"),
    width_of("__INTMAX_WIDTH__", &Target::long_type),
    width_of("__INTPTR_WIDTH__", &Target::pointer_type),
    from_target(24),
    width_of("__INT_WIDTH__", &Target::int_type),
    from_target(16),
    width_of("__LONG_LONG_WIDTH__", &Target::llong_type),
    width_of("__LONG_WIDTH__", &Target::long_type),
    text("__NO_INLINE__", "1"),
    text("__PRAGMA_REDEFINE_EXTNAME", "1"),
    width_of("__PTRDIFF_WIDTH__", &Target::pointer_type),
    from_target(1),
    width_of("__SCHAR_WIDTH__", &Target::char_type),
    width_of("__SHRT_WIDTH__", &Target::short_type),
    from_target(4),
    size_of("__SIZEOF_WCHAR_T__", &Target::wchar_type),
    size_of("__SIZEOF_WINT_T__", &Target::wint_type),
    width_of("__SIZE_WIDTH__", &Target::pointer_type),
    from_target(1),
    again("__UINT16_TYPE__"),
    from_target(1),
    again("__UINT32_TYPE__"),
    from_target(1),
    again("__UINT64_TYPE__"),
    from_target(1),
    again("__UINT8_TYPE__"),
    from_target(17),
    width_of("__WCHAR_WIDTH__", &Target::wchar_type),
    unsigned_max("__WINT_MAX__", &Target::wint_type, "U"),
    from_target(1),
    width_of("__WINT_WIDTH__", &Target::wint_type),
    from_target(3),
};
// clang-format on

static void define_number(const char *name, int value) {
  char buf[16];
  snprintf(buf, sizeof buf, "%d", value);
  define_macro((char *)name, buf);
}

static void define_max(const char *name, int bytes, bool is_signed, const char *suffix) {
  char buf[64];
  int len = snprintf(buf, sizeof buf, "0x%s", is_signed ? "7f" : "ff");
  for (int i = 1; i < bytes; i++)
    len += snprintf(buf + len, sizeof buf - (size_t)len, "ff");
  snprintf(buf + len, sizeof buf - (size_t)len, "%s", suffix);
  define_macro((char *)name, buf);
}

static void define_predefined(const PredefinedMacro &m, int *next_target_macro) {
  switch (m.source) {
  case FROM_TEXT:
    define_macro((char *)m.name, (char *)m.text);
    break;
  case FROM_TARGET_TABLE:
    for (int i = 0; i < m.count && *next_target_macro < target.macro_count; i++) {
      const TargetMacro &t = target.macros[(*next_target_macro)++];
      define_macro((char *)t.name, (char *)t.value);
    }
    break;
  case FROM_TARGET_AGAIN:
    for (int i = 0; i < target.macro_count; i++)
      if (!strcmp(target.macros[i].name, m.name))
        define_macro((char *)m.name, (char *)target.macros[i].value);
    break;
  case FROM_SIZE:
    define_number(m.name, (target.*m.type).size);
    break;
  case FROM_SIGNED_MAX:
  case FROM_UNSIGNED_MAX:
    define_max(m.name, (target.*m.type).size, m.source == FROM_SIGNED_MAX, m.text);
    break;
  case FROM_WIDTH:
    define_number(m.name, (target.*m.type).size * target.char_bit);
    break;
  case FROM_NUMBER:
    define_number(m.name, target.*m.number);
    break;
  case FROM_LP64:
    if (target.long_type.size == 8 && target.pointer_type.size == 8)
      define_macro((char *)m.name, (char *)"1");
    break;
  case FROM_BYTE_ORDER:
    define_macro((char *)m.name, (char *)(target.little_endian ? "1234" : "4321"));
    break;
  }
}

// Every macro of the target's table, in its order, spread over the runs
// above; those no run reached come last.
static void define_target_and_language_macros(void) {
  int next = 0;
  for (const PredefinedMacro &m : predefined_macros)
    define_predefined(m, &next);
  define_predefined(from_target(target.macro_count), &next);
}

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
  define_target_and_language_macros();
  for (int i = 0; i < target.function_macro_count; i++) {
    const char *text = target.function_macros[i];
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
