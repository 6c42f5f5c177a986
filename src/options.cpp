// options.cpp: the command line. One table lists every option word in its
// order of precedence; the parser walks the arguments, takes the first row
// that matches each word and applies its effect to the option globals.
#include "vexa.h"
#include "preprocess/preprocess.h"

#include <libgen.h>

StringArray input_files;
char *option_output_file;
bool option_cc1_mode;
bool option_compile_only;
bool option_assembly_only;
bool option_preprocess_only;
bool option_make_depend;
bool option_make_depend_with_compile;
bool option_make_depend_only;
bool option_phony_targets;
bool option_verbose_commands;
char *option_depend_file;
char *option_target_name;
bool opt_fcommon = true;
bool opt_fpic;
StringArray standard_include_paths;
StringArray forced_includes;
FileType source_type_override;
StringArray linker_extra_args;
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
  OPT_STATIC,
  OPT_SHARED,
  OPT_LIBRARY_DIR,
  OPT_HASHMAP_TEST,
  OPT_TRANSLATE,
  OPT_IGNORED,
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
    {"-s", MATCH_EXACT, ARG_NONE, OPT_STRIP},
    {"-M", MATCH_EXACT, ARG_NONE, OPT_DEPEND},
    {"-MF", MATCH_EXACT, ARG_NEXT, OPT_DEPEND_FILE},
    {"-MP", MATCH_EXACT, ARG_NONE, OPT_PHONY_TARGETS},
    {"-MT", MATCH_EXACT, ARG_NEXT, OPT_TARGET},
    {"-MD", MATCH_EXACT, ARG_NONE, OPT_DEPEND_WITH_COMPILE},
    {"-MQ", MATCH_EXACT, ARG_LATE, OPT_TARGET_QUOTED},
    {"-MMD", MATCH_EXACT, ARG_NONE, OPT_DEPEND_NO_SYSTEM},
    {"-fpic", MATCH_EXACT, ARG_NONE, OPT_FPIC},
    {"-fPIC", MATCH_EXACT, ARG_NONE, OPT_FPIC},
    {"-cc1-input", MATCH_EXACT, ARG_LATE, OPT_CC1_INPUT},
    {"-cc1-output", MATCH_EXACT, ARG_LATE, OPT_CC1_OUTPUT},
    {"-idirafter", MATCH_EXACT, ARG_NEXT, OPT_IDIRAFTER},
    {"-static", MATCH_EXACT, ARG_NONE, OPT_STATIC},
    {"-shared", MATCH_EXACT, ARG_NONE, OPT_SHARED},
    {"-L", MATCH_EXACT, ARG_LATE, OPT_LIBRARY_DIR},
    {"-L", MATCH_PREFIX, ARG_JOINED, OPT_LIBRARY_DIR},
    {"-hashmap-test", MATCH_EXACT, ARG_NONE, OPT_HASHMAP_TEST},
    {"--translate=", MATCH_PREFIX, ARG_JOINED, OPT_TRANSLATE},
    {"-O", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-W", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-g", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-std=", MATCH_PREFIX, ARG_NONE, OPT_IGNORED},
    {"-ffreestanding", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-builtin", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-omit-frame-pointer", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-stack-protector", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-fno-strict-aliasing", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-m64", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-mno-red-zone", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
    {"-w", MATCH_EXACT, ARG_NONE, OPT_IGNORED},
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
  if (strcmp(word, "none") == 0) return FILE_NONE;
  error("<command line>: unknown argument for -x: %s", word);
}

// -D'F(x)=(x)' defines what the line "#define F(x) (x)" would, read by the
// preprocessor's own definition parser; without "=" the body is 1.
static void define_function_like_macro(char *text, size_t name_length, const char *body) {
  char *line = формат("%.*s %s", (int)name_length, text, body);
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
    char *name = (char *)выделить(1, (size_t)(eq - text) + 1);
    memcpy(name, text, (size_t)(eq - text));
    define_macro(name, eq + 1);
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

static void apply_option(const OptionRow *row, char *word, char *arg, StringArray *idirafter) {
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
    break;
  case OPT_CC1_INPUT:
    base_file = arg;
    break;
  case OPT_CC1_OUTPUT:
    compiler_output_path = arg;
    break;
  case OPT_IDIRAFTER:
    массив_строк_добавить(idirafter, arg);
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
    массив_строк_добавить(&linker_extra_args, (char *)"-L");
    массив_строк_добавить(&linker_extra_args, arg);
    break;
  case OPT_HASHMAP_TEST:
    хеш_тест();
    exit(0);
  case OPT_TRANSLATE:
    option_translate = arg;
    break;
  case OPT_IGNORED:
    break;
  }
}

void parse_command_line(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (option_requires_argument(argv[i])) {
      if (i + 1 >= argc) show_usage(1);
      i++;
    }
  }

  StringArray idirafter = {};
  for (int i = 1; i < argc; i++) {
    char *word = argv[i];
    const OptionRow *row = find_option(word);
    if (!row) {
      if (word[0] == '-' && word[1] != '\0') error("unknown argument: %s", word);
      массив_строк_добавить(&input_files, word);
      continue;
    }
    char *arg = nullptr;
    if (row->arg == ARG_NEXT || row->arg == ARG_LATE) {
      if (i + 1 >= argc) show_usage(1);
      arg = argv[++i];
    } else if (row->arg == ARG_JOINED) {
      arg = word + strlen(row->word);
    }
    apply_option(row, word, arg, &idirafter);
  }

  for (int i = 0; i < idirafter.count; i++)
    массив_строк_добавить(&include_paths, idirafter.items[i]);
  free(idirafter.items);

  if (input_files.count == 0) error("no input files");
  if (option_preprocess_only) source_type_override = FILE_C;
}

void setup_default_include_paths(char *argv0) {
  char *copy = строка_дублировать(argv0);
  массив_строк_добавить(&include_paths, формат("%s/include", dirname(copy)));
  free(copy);
  массив_строк_добавить(&include_paths, (char *)"/usr/local/include");
  массив_строк_добавить(&include_paths, (char *)"/usr/include/x86_64-linux-gnu");
  массив_строк_добавить(&include_paths, (char *)"/usr/include");

  for (int i = 0; i < include_paths.count; i++)
    массив_строк_добавить(&standard_include_paths, include_paths.items[i]);
}
