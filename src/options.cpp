// options.cpp: the command line. One table lists every option word in its
// order of precedence; the parser walks the arguments, takes the first row
// that matches each word and applies its effect to the option globals.
#include "vexa.h"
#include "ir/entry.h"
#include "preprocess/preprocess.h"
#include "target.h"

#include <libgen.h>
#include <sys/stat.h>

StringArray input_files;
char *option_output_file;
bool option_cc1_mode;
bool option_compile_only;
bool option_assembly_only;
bool option_preprocess_only;
bool option_no_line_markers;
bool option_preprocessed_input;
bool option_no_builtin;
bool option_assembler_input;
bool option_syntax_only;
bool option_save_temps;
bool option_pthread;
bool option_pie;
bool option_rdynamic;
bool option_cc1_preprocess;
bool option_dump_macros;
bool option_dump_defines;
ProbeKind option_probe;
char *option_probe_name;
bool option_make_depend;
bool option_make_depend_with_compile;
bool option_make_depend_only;
bool option_phony_targets;
bool option_verbose_commands;
bool option_depend_target_is_source;
char *option_depend_file;
char *option_target_name;
bool opt_fcommon = true;
bool opt_fpic;
bool option_old_c;
Visibility opt_visibility;
bool opt_function_sections;
bool opt_data_sections;
StackProtector opt_stack_protector;
int opt_debug_level;
int opt_dwarf_version = 5;
bool opt_async_unwind_tables = true;
bool opt_unwind_tables;
// The directories given by -iquote, -isystem and -idirafter, kept apart
// until the search path is put together in gcc's order.
static StringArray quote_dirs;
static StringArray system_dirs;
static StringArray after_dirs;
StringArray forced_includes;
FileType source_type_override;
StringArray linker_extra_args;
StringArray library_dirs;
bool option_static_link;
bool option_shared_lib;
char *base_file;
char *compiler_output_path;
char *option_translate;

enum OptionMatch { MATCH_EXACT, MATCH_PREFIX };

// Where an option's argument comes from. ARG_NEXT words are checked before
// anything is applied, so a missing argument is a usage error even when an
// earlier word would end the process; ARG_LATE words take the next word too
// but are checked only when they are reached.
enum OptionArg { ARG_NONE, ARG_NEXT, ARG_LATE, ARG_JOINED };

enum OptionAction {
  OPT_VERBOSE,
  OPT_CC1,
  OPT_HELP,
  OPT_OUTPUT,
  OPT_ASSEMBLY_ONLY,
  OPT_FCOMMON,
  OPT_FNO_COMMON,
  OPT_COMPILE_ONLY,
  OPT_PREPROCESS_ONLY,
  OPT_NO_LINE_MARKERS,
  OPT_INCLUDE_DIR,
  OPT_DEFINE,
  OPT_UNDEFINE,
  OPT_FORCED_INCLUDE,
  OPT_SOURCE_TYPE,
  OPT_LINKER_INPUT,
  OPT_XLINKER,
  OPT_STRIP,
  OPT_DEPEND,
  OPT_DEPEND_FILE,
  OPT_PHONY_TARGETS,
  OPT_TARGET,
  OPT_DEPEND_WITH_COMPILE,
  OPT_TARGET_QUOTED,
  OPT_DEPEND_NO_SYSTEM,
  OPT_FPIC,
  OPT_CC1_INPUT,
  OPT_CC1_OUTPUT,
  OPT_IDIRAFTER,
  OPT_ISYSTEM,
  OPT_IQUOTE,
  OPT_DEPEND_NO_SYSTEM_ONLY,
  OPT_STATIC,
  OPT_SHARED,
  OPT_LIBRARY_DIR,
  OPT_HASHMAP_TEST,
  OPT_VISIBILITY,
  OPT_FUNCTION_SECTIONS,
  OPT_VEXA_IR,
  OPT_DATA_SECTIONS,
  OPT_STACK_PROTECTOR,
  OPT_UNSIGNED_CHAR,
  OPT_NO_BUILTIN,
  OPT_SIGNED_CHAR,
  OPT_DEBUG,
  OPT_DWARF,
  OPT_ASYNC_UNWIND,
  OPT_NO_ASYNC_UNWIND,
  OPT_UNWIND,
  OPT_NO_UNWIND,
  OPT_PREPROCESSOR_WORDS,
  OPT_ASSEMBLER_WORDS,
  OPT_MACRO_PREFIX_MAP,
  OPT_DEBUG_PREFIX_MAP,
  OPT_FILE_PREFIX_MAP,
  OPT_XASSEMBLER,
  OPT_CC1_PREPROCESS,
  OPT_CC1_PREPROCESSED,
  OPT_SYNTAX_ONLY,
  OPT_SAVE_TEMPS,
  OPT_PTHREAD,
  OPT_PIE,
  OPT_NO_PIE,
  OPT_RDYNAMIC,
  OPT_STD,
  OPT_ANSI,
  OPT_PERMISSIVE,
  OPT_DUMP_MACROS,
  OPT_DUMP_DEFINES,
  OPT_PROBE,
  OPT_PROBE_NAMED,
  OPT_SHOW_VERSION_AND_COMMANDS,
  OPT_REFUSED,
  OPT_TRANSLATE,
  OPT_IGNORED,
  OPT_WARNING,
};

struct OptionRow {
  const char *word;
  OptionMatch match;
  OptionArg arg;
  OptionAction action;
};

// The first matching row wins, so an exact word comes before the prefix row
// that would also match it ("-o" before "-ofile", "-Wl," before "-W").
static constexpr OptionRow option_table[] = {
    {"-###", MATCH_EXACT, ARG_NONE, OPT_VERBOSE},
    {"-cc1", MATCH_EXACT, ARG_NONE, OPT_CC1},
    {"--help", MATCH_EXACT, ARG_NONE, OPT_HELP},
    {"-o", MATCH_EXACT, ARG_NEXT, OPT_OUTPUT},
    {"-o", MATCH_PREFIX, ARG_JOINED, OPT_OUTPUT},
    {"-S", MATCH_EXACT, ARG_NONE, OPT_ASSEMBLY_ONLY},
    {"-fcommon", MATCH_EXACT, ARG_NONE, OPT_FCOMMON},
    {"-fno-common", MATCH_EXACT, ARG_NONE, OPT_FNO_COMMON},
    {"-c", MATCH_EXACT, ARG_NONE, OPT_COMPILE_ONLY},
    {"-E", MATCH_EXACT, ARG_NONE, OPT_PREPROCESS_ONLY},
    {"-P", MATCH_EXACT, ARG_NONE, OPT_NO_LINE_MARKERS},
    {"-I", MATCH_EXACT, ARG_NEXT, OPT_INCLUDE_DIR},
    {"-I", MATCH_PREFIX, ARG_JOINED, OPT_INCLUDE_DIR},
    {"-D", MATCH_EXACT, ARG_LATE, OPT_DEFINE},
    {"-D", MATCH_PREFIX, ARG_JOINED, OPT_DEFINE},
    {"-U", MATCH_EXACT, ARG_LATE, OPT_UNDEFINE},
    {"-U", MATCH_PREFIX, ARG_JOINED, OPT_UNDEFINE},
    {"-include", MATCH_EXACT, ARG_NEXT, OPT_FORCED_INCLUDE},
    {"-x", MATCH_EXACT, ARG_NEXT, OPT_SOURCE_TYPE},
    {"-x", MATCH_PREFIX, ARG_JOINED, OPT_SOURCE_TYPE},
    {"-l", MATCH_PREFIX, ARG_NONE, OPT_LINKER_INPUT},
    {"-Wl,", MATCH_PREFIX, ARG_NONE, OPT_LINKER_INPUT},
    {"-Xlinker", MATCH_EXACT, ARG_NEXT, OPT_XLINKER},
    {"-Xassembler", MATCH_EXACT, ARG_NEXT, OPT_XASSEMBLER},
    {"-s", MATCH_EXACT, ARG_NONE, OPT_STRIP},
    {"-M", MATCH_EXACT, ARG_NONE, OPT_DEPEND},
    {"-MF", MATCH_EXACT, ARG_NEXT, OPT_DEPEND_FILE},
    {"-MP", MATCH_EXACT, ARG_NONE, OPT_PHONY_TARGETS},
    {"-MT", MATCH_EXACT, ARG_NEXT, OPT_TARGET},
    {"-MD", MATCH_EXACT, ARG_NONE, OPT_DEPEND_WITH_COMPILE},
    {"-MQ", MATCH_EXACT, ARG_LATE, OPT_TARGET_QUOTED},
    {"-MMD", MATCH_EXACT, ARG_NONE, OPT_DEPEND_NO_SYSTEM},
    {"-MM", MATCH_EXACT, ARG_NONE, OPT_DEPEND_NO_SYSTEM_ONLY},
    {"-fpic", MATCH_EXACT, ARG_NONE, OPT_FPIC},
    {"-fPIC", MATCH_EXACT, ARG_NONE, OPT_FPIC},
    {"-cc1-input", MATCH_EXACT, ARG_LATE, OPT_CC1_INPUT},
    {"-cc1-output", MATCH_EXACT, ARG_LATE, OPT_CC1_OUTPUT},
    {"-idirafter", MATCH_EXACT, ARG_NEXT, OPT_IDIRAFTER},
    {"-idirafter", MATCH_PREFIX, ARG_JOINED, OPT_IDIRAFTER},
    {"-isystem", MATCH_EXACT, ARG_NEXT, OPT_ISYSTEM},
    {"-isystem", MATCH_PREFIX, ARG_JOINED, OPT_ISYSTEM},
    {"-iquote", MATCH_EXACT, ARG_NEXT, OPT_IQUOTE},
    {"-iquote", MATCH_PREFIX, ARG_JOINED, OPT_IQUOTE},
    {"-static", MATCH_EXACT, ARG_NONE, OPT_STATIC},
    {"-shared", MATCH_EXACT, ARG_NONE, OPT_SHARED},
    {"-L", MATCH_EXACT, ARG_LATE, OPT_LIBRARY_DIR},
    {"-L", MATCH_PREFIX, ARG_JOINED, OPT_LIBRARY_DIR},
    {"-hashmap-test", MATCH_EXACT, ARG_NONE, OPT_HASHMAP_TEST},
    {"-funsigned-char", MATCH_EXACT, ARG_NONE, OPT_UNSIGNED_CHAR},
    {"-fsigned-char", MATCH_EXACT, ARG_NONE, OPT_SIGNED_CHAR},
    {"-cc1-preprocess", MATCH_EXACT, ARG_NONE, OPT_CC1_PREPROCESS},
    {"-cc1-preprocessed", MATCH_EXACT, ARG_NONE, OPT_CC1_PREPROCESSED},
    {"-fsyntax-only", MATCH_EXACT, ARG_NONE, OPT_SYNTAX_ONLY},
    {"-save-temps", MATCH_EXACT, ARG_NONE, OPT_SAVE_TEMPS},
    {"-save-temps=cwd", MATCH_EXACT, ARG_NONE, OPT_SAVE_TEMPS},
    {"-pthread", MATCH_EXACT, ARG_NONE, OPT_PTHREAD},
    {"-fPIE", MATCH_EXACT, ARG_NONE, OPT_FPIC},
    {"-fpie", MATCH_EXACT, ARG_NONE, OPT_FPIC},
    {"-pie", MATCH_EXACT, ARG_NONE, OPT_PIE},
    {"-no-pie", MATCH_EXACT, ARG_NONE, OPT_NO_PIE},
    {"-nopie", MATCH_EXACT, ARG_NONE, OPT_NO_PIE},
    {"-rdynamic", MATCH_EXACT, ARG_NONE, OPT_RDYNAMIC},
    {"-std=", MATCH_PREFIX, ARG_JOINED, OPT_STD},
    {"--std=", MATCH_PREFIX, ARG_JOINED, OPT_STD},
    {"-ansi", MATCH_EXACT, ARG_NONE, OPT_ANSI},
    {"-fpermissive", MATCH_EXACT, ARG_NONE, OPT_PERMISSIVE},
    {"-dM", MATCH_EXACT, ARG_NONE, OPT_DUMP_MACROS},
    {"-dD", MATCH_EXACT, ARG_NONE, OPT_DUMP_DEFINES},
    {"--version", MATCH_EXACT, ARG_NONE, OPT_PROBE},
    {"-dumpversion", MATCH_EXACT, ARG_NONE, OPT_PROBE},
    {"-dumpfullversion", MATCH_EXACT, ARG_NONE, OPT_PROBE},
    {"-dumpmachine", MATCH_EXACT, ARG_NONE, OPT_PROBE},
    {"-print-search-dirs", MATCH_EXACT, ARG_NONE, OPT_PROBE},
    {"-print-libgcc-file-name", MATCH_EXACT, ARG_NONE, OPT_PROBE},
    {"-print-prog-name=", MATCH_PREFIX, ARG_JOINED, OPT_PROBE_NAMED},
    {"-print-file-name=", MATCH_PREFIX, ARG_JOINED, OPT_PROBE_NAMED},
    {"-v", MATCH_EXACT, ARG_NONE, OPT_SHOW_VERSION_AND_COMMANDS},
    // Flags that would change the ABI or promise what vexa does not do.
    {"-m32", MATCH_EXACT, ARG_NONE, OPT_REFUSED},
    {"-mx32", MATCH_EXACT, ARG_NONE, OPT_REFUSED},
    {"-m16", MATCH_EXACT, ARG_NONE, OPT_REFUSED},
    {"-fsanitize=", MATCH_PREFIX, ARG_NONE, OPT_REFUSED},
    {"--coverage", MATCH_EXACT, ARG_NONE, OPT_REFUSED},
    {"-ftest-coverage", MATCH_EXACT, ARG_NONE, OPT_REFUSED},
    {"-fprofile-", MATCH_PREFIX, ARG_NONE, OPT_REFUSED},
    // Accepted and without effect on vexa's output: it has no optimiser,
    // keeps the frame pointer, emits no PLT-dependent calls and writes
    // ordinary objects. See docs/options.md.
    {"-fno-plt", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fplt", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-pedantic", MATCH_EXACT, ARG_NONE, OPT_WARNING},
    {"-pedantic-errors", MATCH_EXACT, ARG_NONE, OPT_WARNING},
    {"-pipe", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-march=", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-mtune=", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-fomit-frame-pointer", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fcf-protection", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fcf-protection=", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-fstack-clash-protection", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-stack-clash-protection", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fexceptions", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-exceptions", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-flto", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-flto=", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-fno-lto", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-ffat-lto-objects", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-fat-lto-objects", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fdiagnostics-color", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fdiagnostics-color=", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-fno-diagnostics-color", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    // Promises an optimiser may rely on, or give up; vexa relies on none.
    {"-fstrict-aliasing", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-strict-overflow", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-delete-null-pointer-checks", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-semantic-interposition", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-math-errno", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-trapping-math", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-ident", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"--translate=", MATCH_PREFIX, ARG_JOINED, OPT_TRANSLATE},
    {"-O", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-Wp,", MATCH_PREFIX, ARG_NONE, OPT_PREPROCESSOR_WORDS},
    {"-Wa,", MATCH_PREFIX, ARG_NONE, OPT_ASSEMBLER_WORDS},
    {"-fmacro-prefix-map=", MATCH_PREFIX, ARG_JOINED, OPT_MACRO_PREFIX_MAP},
    {"-fdebug-prefix-map=", MATCH_PREFIX, ARG_JOINED, OPT_DEBUG_PREFIX_MAP},
    {"-ffile-prefix-map=", MATCH_PREFIX, ARG_JOINED, OPT_FILE_PREFIX_MAP},
    {"-W", MATCH_PREFIX, ARG_NONE, OPT_WARNING},
    {"-gdwarf", MATCH_PREFIX, ARG_NONE, OPT_DWARF},
    {"-ggdb", MATCH_PREFIX, ARG_NONE, OPT_DEBUG},
    {"-g", MATCH_EXACT, ARG_NONE, OPT_DEBUG},
    {"-g0", MATCH_EXACT, ARG_NONE, OPT_DEBUG},
    {"-g1", MATCH_EXACT, ARG_NONE, OPT_DEBUG},
    {"-g2", MATCH_EXACT, ARG_NONE, OPT_DEBUG},
    {"-g3", MATCH_EXACT, ARG_NONE, OPT_DEBUG},
    {"-g", MATCH_PREFIX, ARG_NONE, OPT_DEBUG},
    {"-fasynchronous-unwind-tables", MATCH_EXACT, ARG_NONE, OPT_ASYNC_UNWIND},
    {"-fno-asynchronous-unwind-tables", MATCH_EXACT, ARG_NONE, OPT_NO_ASYNC_UNWIND},
    {"-funwind-tables", MATCH_EXACT, ARG_NONE, OPT_UNWIND},
    {"-fno-unwind-tables", MATCH_EXACT, ARG_NONE, OPT_NO_UNWIND},
    {"-ffreestanding", MATCH_EXACT, ARG_NONE, OPT_NO_BUILTIN},
    {"-fno-builtin", MATCH_EXACT, ARG_NONE, OPT_NO_BUILTIN},
    {"-fno-omit-frame-pointer", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-stack-protector", MATCH_EXACT, ARG_NONE, OPT_STACK_PROTECTOR},
    {"-fstack-protector", MATCH_EXACT, ARG_NONE, OPT_STACK_PROTECTOR},
    {"-fstack-protector-strong", MATCH_EXACT, ARG_NONE, OPT_STACK_PROTECTOR},
    {"-fstack-protector-all", MATCH_EXACT, ARG_NONE, OPT_STACK_PROTECTOR},
    {"-fvisibility=", MATCH_PREFIX, ARG_JOINED, OPT_VISIBILITY},
    {"-ffunction-sections", MATCH_EXACT, ARG_NONE, OPT_FUNCTION_SECTIONS},
    {"-fvexa-ir", MATCH_EXACT, ARG_NONE, OPT_VEXA_IR},
    {"-emit-ir", MATCH_EXACT, ARG_NONE, OPT_VEXA_IR},
    {"-fdata-sections", MATCH_EXACT, ARG_NONE, OPT_DATA_SECTIONS},
    {"-fno-strict-aliasing", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-m64", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-mno-red-zone", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-w", MATCH_EXACT, ARG_NONE, OPT_WARNING},
};

static const OptionRow *find_option(const char *word) {
  for (const OptionRow &row : option_table) {
    size_t len = strlen(row.word);
    if (row.match == MATCH_EXACT ? strcmp(word, row.word) == 0 : strncmp(word, row.word, len) == 0)
      return &row;
  }
  return nullptr;
}

VEXA_NORETURN static void show_usage(int status) {
  fprintf(stderr, "vexa [ -o <path> ] <file>\n");
  exit(status);
}

// The eight words whose argument is always the following word.
static bool option_requires_argument(const char *word) {
  for (const OptionRow &row : option_table)
    if (row.match == MATCH_EXACT && row.arg == ARG_NEXT && strcmp(word, row.word) == 0) return true;
  return false;
}

static FileType parse_source_type(const char *word) {
  if (strcmp(word, "c") == 0) return FILE_C;
  if (strcmp(word, "assembler") == 0) return FILE_ASSEMBLY;
  if (strcmp(word, "assembler-with-cpp") == 0) return FILE_ASSEMBLY_CPP;
  if (strcmp(word, "cpp-output") == 0) return FILE_PREPROCESSED;
  if (strcmp(word, "c-header") == 0) return FILE_C_HEADER;
  if (strcmp(word, "none") == 0) return FILE_NONE;
  error("<command line>: unknown argument for -x: %s", word);
}

// -D'F(x)=(x)' defines what the line "#define F(x) (x)" would, read by the
// preprocessor's own definition parser; without "=" the body is 1.
static void define_function_like_macro(char *text, size_t name_length, const char *body) {
  char *line = формат("%.*s %s", (int)name_length, text, body);
  отследить_память(line);
  Token *tok = tokenize(new_file((char *)"<command line>", 1, line));
  // The name follows the directive on its line in a real definition.
  tok->at_line_start = false;
  Token *rest;
  parse_macro_definition(&rest, tok);
}

static void process_macro_definition(char *text) {
  char *eq = strchr(text, '=');
  size_t name_length = eq ? (size_t)(eq - text) : strlen(text);
  if (memchr(text, '(', name_length)) {
    define_function_like_macro(text, name_length, eq ? eq + 1 : "1");
    return;
  }
  if (eq) {
    define_macro(строка_в_единице(text, (size_t)(eq - text)), eq + 1);
  } else {
    define_macro(text, (char *)"1");
  }
}

// "-MT a -MT b" names both targets, separated by one space.
static void add_target(char *target) {
  if (option_target_name)
    option_target_name = формат("%s %s", option_target_name, target);
  else
    option_target_name = target;
}

// gcc's -g options that are not levels; their effects (split units,
// compressed sections, other formats) are not offered, and they are
// accepted as gcc accepts them.
static bool другой_ключ_отладки(const char *rest) {
  static const char *const words[] = {"split-dwarf",
                                      "column-info",
                                      "strict-dwarf",
                                      "record-gcc-switches",
                                      "pubnames",
                                      "gnu-pubnames",
                                      "statement-frontiers",
                                      "variable-location-views",
                                      "variable-location-views=incompat5",
                                      "internal-reset-location-views",
                                      "inline-points",
                                      "as-loc-support",
                                      "as-locview-support",
                                      "describe-dies",
                                      "btf",
                                      "ctf",
                                      "ctf0",
                                      "ctf1",
                                      "ctf2",
                                      "dwarf32",
                                      "dwarf64",
                                      "toggle",
                                      "z",
                                      "z=none",
                                      "z=zlib",
                                      "z=zlib-gnu",
                                      "z=zstd",
                                      "stabs",
                                      "stabs+",
                                      "xcoff",
                                      "xcoff+",
                                      "vms",
                                      "codeview",
                                      "no-split-dwarf",
                                      "no-column-info",
                                      "no-strict-dwarf",
                                      "no-record-gcc-switches",
                                      "no-pubnames",
                                      "no-statement-frontiers",
                                      "no-variable-location-views",
                                      "no-internal-reset-location-views",
                                      "no-inline-points",
                                      "no-as-loc-support",
                                      "no-as-locview-support",
                                      "no-describe-dies"};
  for (const char *w : words)
    if (!strcmp(rest, w)) return true;
  return false;
}

static bool только_цифры(const char *s) {
  if (!*s) return false;
  for (; *s; s++)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// The value of a string of digits, held at 1000 (above every level and
// version) so that a long one cannot overflow.
static int число_ключа(const char *s) {
  int n = 0;
  for (; *s; s++)
    n = n >= 1000 ? 1000 : n * 10 + (*s - '0');
  return n;
}

// -g and -ggdb mean level 2; -gN, -ggdbN name the level (0 turns debugging
// information off again). As gcc: a level above 3 is refused, and so is a
// word that is neither a level nor one of gcc's other -g options.
static void set_debug_level(char *word) {
  bool gdb = !strncmp(word, "-ggdb", 5);
  const char *level = word + (gdb ? 5 : 2);
  if (!*level) {
    opt_debug_level = 2;
    return;
  }
  if (!gdb && другой_ключ_отладки(level)) return;
  if (!только_цифры(level)) error("<command line>: unrecognized debug output level '%s'", level);
  int n = число_ключа(level);
  if (n > 3) error("<command line>: debug output level '%s' is too high", level);
  opt_debug_level = n;
}

// -gdwarf-N picks the DWARF version and, like -gdwarf, turns on level 2
// unless a level was already chosen. gcc takes versions 2 to 5; 2 and 3
// get version 4, the oldest one written.
static void set_dwarf_version(char *word) {
  const char *v = word + strlen("-gdwarf");
  if (*v) {
    if (v[0] != '-' || !только_цифры(v + 1)) error("unknown argument: %s", word);
    int n = число_ключа(v + 1);
    if (n < 2 || n > 5) error("<command line>: dwarf version %s is not supported", v + 1);
    opt_dwarf_version = n < 4 ? 4 : n;
  }
  if (!opt_debug_level) opt_debug_level = 2;
}

bool option_show_version;

static ProbeKind probe_kind(const char *word) {
  static constexpr struct {
    const char *word;
    ProbeKind kind;
  } probes[] = {
      {"--version", PROBE_VERSION},
      {"-dumpversion", PROBE_DUMP_VERSION},
      {"-dumpfullversion", PROBE_DUMP_VERSION},
      {"-dumpmachine", PROBE_DUMP_MACHINE},
      {"-print-search-dirs", PROBE_SEARCH_DIRS},
      {"-print-libgcc-file-name", PROBE_LIBGCC},
      {"-print-prog-name=", PROBE_PROG_NAME},
      {"-print-file-name=", PROBE_FILE_NAME},
  };
  for (const auto &p : probes)
    if (strcmp(p.word, word) == 0) return p.kind;
  return PROBE_NONE;
}

// Refused rather than accepted in silence: each would build something else
// than the user asked for.
VEXA_NORETURN static void refuse_option(const char *word) {
  const char *why = "vexa does not implement it";
  if (!strcmp(word, "-m32") || !strcmp(word, "-mx32") || !strcmp(word, "-m16"))
    why = "vexa targets x86-64 (LP64) only";
  else if (!strncmp(word, "-fsanitize=", 11))
    why = "vexa has no sanitizer instrumentation";
  else if (!strcmp(word, "--coverage") || !strcmp(word, "-ftest-coverage") ||
           !strncmp(word, "-fprofile-", 10))
    why = "vexa does not instrument programs for profiles or coverage";
  error("<command line>: %s is not supported: %s", word, why);
}

static void apply_preprocessor_words(char *word);

// "-Wa,--noexecstack,-I,dir" gives `as` three words; empty pieces are dropped.
static void split_assembler_words(char *word) {
  char *copy = строка_дублировать(word + strlen("-Wa,"));
  for (char *piece = copy; *piece;) {
    char *comma = strchr(piece, ',');
    if (comma) *comma = '\0';
    if (*piece) массив_строк_добавить(&assembler_extra_args, piece);
    if (!comma) break;
    piece = comma + 1;
  }
}

// -fpic and -fpie give their macros the value 1, -fPIC and -fPIE 2; the pie
// forms define __pie__/__PIE__ as well. In order with -D and -U, as in gcc.
static void define_pic_macros(char *word) {
  char *level = (char *)(word[2] == 'p' ? "1" : "2");
  define_macro((char *)"__pic__", level);
  define_macro((char *)"__PIC__", level);
  if (strcasecmp(word, "-fpie") == 0) {
    define_macro((char *)"__pie__", level);
    define_macro((char *)"__PIE__", level);
  }
}

static void apply_option(const OptionRow *row, char *word, char *arg) {
  switch (row->action) {
  case OPT_VERBOSE:
    option_verbose_commands = true;
    break;
  case OPT_CC1:
    option_cc1_mode = true;
    break;
  case OPT_HELP:
    show_usage(0);
  case OPT_OUTPUT:
    option_output_file = arg;
    break;
  case OPT_ASSEMBLY_ONLY:
    option_assembly_only = true;
    break;
  case OPT_FCOMMON:
    opt_fcommon = true;
    break;
  case OPT_FNO_COMMON:
    opt_fcommon = false;
    break;
  case OPT_COMPILE_ONLY:
    option_compile_only = true;
    break;
  case OPT_PREPROCESS_ONLY:
    option_preprocess_only = true;
    break;
  case OPT_NO_LINE_MARKERS:
    option_no_line_markers = true;
    break;
  case OPT_INCLUDE_DIR:
    массив_строк_добавить(&include_paths, arg);
    break;
  case OPT_DEFINE:
    process_macro_definition(arg);
    break;
  case OPT_UNDEFINE:
    undef_macro(arg);
    break;
  case OPT_FORCED_INCLUDE:
    массив_строк_добавить(&forced_includes, arg);
    break;
  case OPT_SOURCE_TYPE:
    source_type_override = parse_source_type(arg);
    break;
  case OPT_LINKER_INPUT:
    массив_строк_добавить(&input_files, word);
    break;
  case OPT_XLINKER:
    массив_строк_добавить(&linker_extra_args, arg);
    break;
  case OPT_STRIP:
    массив_строк_добавить(&linker_extra_args, (char *)"-s");
    break;
  case OPT_DEPEND:
    option_make_depend = true;
    break;
  case OPT_DEPEND_FILE:
    option_depend_file = arg;
    break;
  case OPT_PHONY_TARGETS:
    option_phony_targets = true;
    break;
  case OPT_TARGET:
    add_target(arg);
    break;
  case OPT_DEPEND_WITH_COMPILE:
    option_make_depend_with_compile = true;
    break;
  case OPT_TARGET_QUOTED:
    add_target(escape_for_makefile(arg));
    break;
  case OPT_DEPEND_NO_SYSTEM:
    option_make_depend_with_compile = true;
    option_make_depend_only = true;
    break;
  case OPT_FPIC:
    opt_fpic = true;
    define_pic_macros(word);
    break;
  case OPT_CC1_INPUT:
    base_file = arg;
    break;
  case OPT_CC1_OUTPUT:
    compiler_output_path = arg;
    break;
  case OPT_IDIRAFTER:
    массив_строк_добавить(&after_dirs, arg);
    break;
  case OPT_ISYSTEM:
    массив_строк_добавить(&system_dirs, arg);
    break;
  case OPT_IQUOTE:
    массив_строк_добавить(&quote_dirs, arg);
    break;
  case OPT_DEPEND_NO_SYSTEM_ONLY:
    option_make_depend = true;
    option_make_depend_only = true;
    break;
  case OPT_STATIC:
    option_static_link = true;
    массив_строк_добавить(&linker_extra_args, (char *)"-static");
    break;
  case OPT_SHARED:
    option_shared_lib = true;
    массив_строк_добавить(&linker_extra_args, (char *)"-shared");
    break;
  case OPT_LIBRARY_DIR:
    массив_строк_добавить(&library_dirs, arg);
    break;
  case OPT_PREPROCESSOR_WORDS:
    apply_preprocessor_words(word);
    break;
  case OPT_ASSEMBLER_WORDS:
    split_assembler_words(word);
    break;
  case OPT_MACRO_PREFIX_MAP:
    массив_строк_добавить(&macro_prefix_maps, arg);
    break;
  case OPT_DEBUG_PREFIX_MAP:
    массив_строк_добавить(&debug_prefix_maps, arg);
    break;
  case OPT_FILE_PREFIX_MAP:
    массив_строк_добавить(&macro_prefix_maps, arg);
    массив_строк_добавить(&debug_prefix_maps, arg);
    break;
  case OPT_XASSEMBLER:
    массив_строк_добавить(&assembler_extra_args, arg);
    break;
  case OPT_CC1_PREPROCESS:
    option_cc1_preprocess = true;
    break;
  case OPT_CC1_PREPROCESSED:
    option_preprocessed_input = true;
    break;
  case OPT_SYNTAX_ONLY:
    option_syntax_only = true;
    break;
  case OPT_SAVE_TEMPS:
    option_save_temps = true;
    break;
  case OPT_PTHREAD:
    option_pthread = true;
    break;
  case OPT_PIE:
    option_pie = true;
    break;
  case OPT_NO_PIE:
    option_pie = false;
    break;
  case OPT_RDYNAMIC:
    option_rdynamic = true;
    break;
  case OPT_STD:
    if (!set_language_standard(arg)) error("<command line>: unknown language standard: %s", word);
    break;
  case OPT_ANSI:
    set_language_standard((char *)"c89");
    break;
  case OPT_PERMISSIVE:
    option_old_c = true;
    break;
  case OPT_DUMP_MACROS:
    option_dump_macros = true;
    break;
  case OPT_DUMP_DEFINES:
    option_dump_defines = true;
    break;
  case OPT_PROBE:
  case OPT_PROBE_NAMED:
    if (!option_probe) {
      option_probe = probe_kind(row->word);
      option_probe_name = arg;
    }
    break;
  case OPT_SHOW_VERSION_AND_COMMANDS:
    option_show_version = true;
    option_verbose_commands = true;
    break;
  case OPT_REFUSED:
    refuse_option(word);
  case OPT_HASHMAP_TEST:
    хеш_тест();
    exit(0);
  case OPT_VISIBILITY:
    if (!strcmp(arg, "default"))
      opt_visibility = VIS_DEFAULT;
    else if (!strcmp(arg, "hidden"))
      opt_visibility = VIS_HIDDEN;
    else if (!strcmp(arg, "protected"))
      opt_visibility = VIS_PROTECTED;
    else if (!strcmp(arg, "internal"))
      opt_visibility = VIS_INTERNAL;
    else
      error("<command line>: unrecognized visibility value \"%s\"", arg);
    break;
  case OPT_FUNCTION_SECTIONS:
    opt_function_sections = true;
    break;
  case OPT_VEXA_IR:
    option_vexa_ir = true;
    if (!strcmp(word, "-emit-ir")) option_emit_ir = true;
    break;
  case OPT_DATA_SECTIONS:
    opt_data_sections = true;
    break;
  case OPT_STACK_PROTECTOR:
    opt_stack_protector = !strcmp(word, "-fstack-protector")          ? SSP_DEFAULT
                          : !strcmp(word, "-fstack-protector-strong") ? SSP_STRONG
                          : !strcmp(word, "-fstack-protector-all")    ? SSP_ALL
                                                                      : SSP_NONE;
    break;
  // The C library's functions are then not known by name (format checks).
  case OPT_NO_BUILTIN:
    option_no_builtin = true;
    break;
  // Plain char keeps its own type either way; only its signedness changes.
  case OPT_UNSIGNED_CHAR:
    ty_char->is_unsigned = true;
    define_macro((char *)"__CHAR_UNSIGNED__", (char *)"1");
    break;
  case OPT_SIGNED_CHAR:
    ty_char->is_unsigned = false;
    undef_macro((char *)"__CHAR_UNSIGNED__");
    break;
  case OPT_DEBUG:
    set_debug_level(word);
    break;
  case OPT_DWARF:
    set_dwarf_version(word);
    break;
  case OPT_ASYNC_UNWIND:
  case OPT_NO_ASYNC_UNWIND:
    opt_async_unwind_tables = row->action == OPT_ASYNC_UNWIND;
    break;
  case OPT_UNWIND:
  case OPT_NO_UNWIND:
    opt_unwind_tables = row->action == OPT_UNWIND;
    break;
  case OPT_TRANSLATE:
    option_translate = arg;
    break;
  case OPT_IGNORED:
    break;
  case OPT_WARNING:
    warning_option(word);
    break;
  }
}

static bool is_preprocessor_action(OptionAction action) {
  switch (action) {
  case OPT_INCLUDE_DIR:
  case OPT_DEFINE:
  case OPT_UNDEFINE:
  case OPT_FORCED_INCLUDE:
  case OPT_IDIRAFTER:
  case OPT_ISYSTEM:
  case OPT_IQUOTE:
  case OPT_DEPEND:
  case OPT_DEPEND_FILE:
  case OPT_PHONY_TARGETS:
  case OPT_TARGET:
  case OPT_TARGET_QUOTED:
  case OPT_DEPEND_NO_SYSTEM_ONLY:
    return true;
  default:
    return false;
  }
}

// "-Wp,-MD,dep/f.d,-DX" hands the words to the preprocessor, where -MD and
// -MMD take the dependency file as their argument and the target is the
// source's name (the form Linux-style Makefiles use).
static void apply_preprocessor_words(char *word) {
  StringArray pieces = {};
  // The pieces become option values, so the copy lives as long as they do.
  static StringArray copies;
  char *copy = строка_дублировать(word + strlen("-Wp,"));
  массив_строк_добавить(&copies, copy);
  for (char *piece = copy;;) {
    char *comma = strchr(piece, ',');
    if (comma) *comma = '\0';
    if (*piece) массив_строк_добавить(&pieces, piece);
    if (!comma) break;
    piece = comma + 1;
  }
  for (int i = 0; i < pieces.count; i++) {
    char *piece = pieces.items[i];
    bool has_next = i + 1 < pieces.count;
    if (!strcmp(piece, "-MD") || !strcmp(piece, "-MMD")) {
      option_make_depend_with_compile = true;
      option_make_depend_only |= piece[2] == 'M';
      option_depend_target_is_source = true;
      if (has_next) option_depend_file = pieces.items[++i];
      continue;
    }
    const OptionRow *row = find_option(piece);
    if (!row || !is_preprocessor_action(row->action))
      error("<command line>: unknown preprocessor option in %s: %s", word, piece);
    char *arg = nullptr;
    if (row->arg == ARG_NEXT || row->arg == ARG_LATE) {
      if (!has_next) error("<command line>: missing argument to %s in %s", piece, word);
      arg = pieces.items[++i];
    } else if (row->arg == ARG_JOINED) {
      arg = piece + strlen(row->word);
    }
    apply_option(row, piece, arg);
  }
  free(pieces.items);
}

// As in gcc, -x applies to the inputs after it, up to the next -x; `-x
// none` goes back to the suffixes. The kind is kept by name, so the child
// that compiles the file finds it again.
static HashMap input_kinds;

static void note_input_kind(char *word) {
  if (source_type_override != FILE_NONE)
    хеш_вставить(&input_kinds, word, (void *)(intptr_t)source_type_override);
}

FileType given_input_kind(char *name) {
  return (FileType)(intptr_t)хеш_получить(&input_kinds, name);
}

void parse_command_line(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (option_requires_argument(argv[i])) {
      if (i + 1 >= argc) show_usage(1);
      i++;
    }
  }

  for (int i = 1; i < argc; i++) {
    char *word = argv[i];
    const OptionRow *row = find_option(word);
    if (!row) {
      if (word[0] == '-' && word[1] != '\0') error("unknown argument: %s", word);
      массив_строк_добавить(&input_files, word);
      note_input_kind(word);
      continue;
    }
    char *arg = nullptr;
    if (row->arg == ARG_NEXT || row->arg == ARG_LATE) {
      if (i + 1 >= argc) show_usage(1);
      arg = argv[++i];
    } else if (row->arg == ARG_JOINED) {
      arg = word + strlen(row->word);
    }
    apply_option(row, word, arg);
  }

  if (input_files.count == 0 && !option_probe && !option_show_version && !option_cc1_mode)
    error("no input files");
}

static void append_all(StringArray *to, StringArray *from) {
  for (int i = 0; i < from->count; i++)
    массив_строк_добавить(to, from->items[i]);
}

static bool is_directory(const char *path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// vexa's own headers live in lib/vexa/include beside bin/ when installed,
// and in lib/vexa/include beside the executable in the build folder. The
// executable is found through /proc/self/exe with symlinks resolved, so a
// vexa started through PATH or a link such as cc -> vexa finds them too.
char *compiler_include_dir(char *argv0) {
  char *exe = realpath("/proc/self/exe", nullptr);
  if (!exe) exe = realpath(argv0, nullptr);
  if (!exe) exe = строка_дублировать(argv0);
  char *dir = dirname(exe);
  char *candidates[] = {формат("%s/lib/vexa/include", dir), формат("%s/../lib/vexa/include", dir)};
  char *found = nullptr;
  for (char *c : candidates) {
    if (!found && is_directory(c)) found = realpath(c, nullptr);
    free(c);
  }
  if (!found) found = формат("%s/lib/vexa/include", dir);
  free(exe);
  return found;
}

// Every directory from -isystem on is a system directory.
void setup_default_include_paths(char *argv0) {
  StringArray user_dirs = include_paths;
  include_paths = {};
  append_all(&include_paths, &quote_dirs);
  include_bracket_start = include_paths.count;
  append_all(&include_paths, &user_dirs);
  include_system_start = include_paths.count;
  append_all(&include_paths, &system_dirs);
  массив_строк_добавить(&include_paths, compiler_include_dir(argv0));
  for (const char *const *dir = target.system_include_dirs; *dir; dir++)
    массив_строк_добавить(&include_paths, (char *)*dir);
  append_all(&include_paths, &after_dirs);
  free(user_dirs.items);
}

// ---------------------------------------------------------------------------
// Response files: @FILE stands for the words in FILE, split as gcc splits
// them: blanks separate words, single and double quotes group, a backslash
// takes the next character as it is (inside quotes too). A word of the file
// may be @FILE again. An @word whose file cannot be read stays as it is.

static void split_response_text(const char *p, StringArray *words) {
  while (*p) {
    while (isspace((unsigned char)*p))
      p++;
    if (!*p) break;
    char *word = (char *)выделить(strlen(p) + 1, 1);
    size_t n = 0;
    char quote = 0;
    for (; *p && (quote || !isspace((unsigned char)*p)); p++) {
      if (*p == '\\' && p[1]) {
        word[n++] = *++p;
      } else if (quote) {
        if (*p == quote)
          quote = 0;
        else
          word[n++] = *p;
      } else if (*p == '\'' || *p == '"') {
        quote = *p;
      } else {
        word[n++] = *p;
      }
    }
    массив_строк_добавить(words, word);
  }
}

static char *read_whole_file(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) return nullptr;
  size_t cap = 4096, len = 0;
  char *text = (char *)выделить(cap, 1);
  for (size_t got; (got = fread(text + len, 1, cap - len - 1, f)) > 0;) {
    len += got;
    if (cap - len <= 1) text = (char *)перевыделить(text, cap *= 2, 1);
  }
  fclose(f);
  text[len] = '\0';
  return text;
}

void expand_response_files(int *argc, char ***argv) {
  StringArray words = {};
  for (int i = 0; i < *argc; i++)
    массив_строк_добавить(&words, (*argv)[i]);
  // Each round replaces one @FILE; the bound stops a file that names itself.
  int rounds = 0;
  for (int i = 1; i < words.count; i++) {
    if (words.items[i][0] != '@') continue;
    char *text = read_whole_file(words.items[i] + 1);
    if (!text) continue;
    if (++rounds > 1000)
      error("<command line>: too many nested response files: %s", words.items[i]);
    StringArray inserted = {};
    split_response_text(text, &inserted);
    free(text);
    StringArray next = {};
    for (int j = 0; j < i; j++)
      массив_строк_добавить(&next, words.items[j]);
    for (int j = 0; j < inserted.count; j++)
      массив_строк_добавить(&next, inserted.items[j]);
    for (int j = i + 1; j < words.count; j++)
      массив_строк_добавить(&next, words.items[j]);
    // The @FILE word goes, unless it is one of the process's own arguments.
    bool given = false;
    for (int j = 0; j < *argc && !given; j++)
      given = (*argv)[j] == words.items[i];
    if (!given) free(words.items[i]);
    free(inserted.items);
    free(words.items);
    words = next;
    i--; // the first inserted word may itself be @FILE
  }
  массив_строк_добавить(&words, nullptr);
  *argc = words.count - 1;
  *argv = words.items;
}
