// main.cpp: the program entry and its two roles. As the driver it walks the
// inputs, runs a copy of itself with -cc1 for each C file, then `as` and
// `ld`; as the compiler proper it runs the stages on one file. Also here:
// subprocesses, output files, preprocessed text and dependency rules.
#include "target.h"
#include "vexa.h"
#include "codegen/backend.h"

#include <libgen.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// ---------------------------------------------------------------------------
// Small file helpers

bool file_exists(char *path) {
  struct stat st;
  return stat(path, &st) == 0;
}

bool string_ends_with(const char *s, const char *suffix) {
  size_t len = strlen(s), suffix_len = strlen(suffix);
  return suffix_len <= len && memcmp(s + len - suffix_len, suffix, suffix_len) == 0;
}

// Drops the directory part, so that outputs land in the current directory.
char *change_extension(char *path, const char *extn) {
  char *copy = строка_дублировать(path);
  char *name = basename(copy);
  char *dot = strrchr(name, '.');
  if (dot) *dot = '\0';
  char *result = формат("%s%s", name, extn);
  free(copy);
  return result;
}

static bool is_standard_output(char *path) {
  return !path || strcmp(path, "-") == 0;
}

FILE *open_output_file(char *path) {
  if (is_standard_output(path)) return stdout;
  FILE *out = fopen(path, "w");
  if (!out) error("cannot open output file: %s: %s", path, strerror(errno));
  return out;
}

// A truncated regular file must not look like a finished one to make, so it
// is removed; a device such as /dev/full is left alone.
VEXA_NORETURN static void write_failed(char *path, int err) {
  struct stat st;
  if (!is_standard_output(path) && stat(path, &st) == 0 && S_ISREG(st.st_mode)) unlink(path);
  const char *name = is_standard_output(path) ? "standard output" : path;
  error("cannot write output file: %s: %s", name, strerror(err));
}

VEXA_NORETURN static void output_failed(FILE *out, char *path, int err) {
  if (out != stdout) fclose(out);
  write_failed(path, err);
}

void close_output_file(FILE *out, char *path) {
  if (fflush(out) != 0) output_failed(out, path, errno);
  // An error that an earlier write met, with nothing left to flush.
  if (ferror(out)) output_failed(out, path, EIO);
  if (out != stdout && fclose(out) != 0) write_failed(path, errno);
}

// Writes a whole buffer; a short write is reported with its own cause.
static void write_output(FILE *out, char *path, const char *text, size_t size) {
  if (fwrite(text, 1, size, out) != size) output_failed(out, path, errno);
}

// ---------------------------------------------------------------------------
// Subprocesses

void execute_subprocess(char **argv) {
  if (option_verbose_commands) {
    fprintf(stderr, "%s", argv[0]);
    for (int i = 1; argv[i]; i++)
      fprintf(stderr, " %s", argv[i]);
    fprintf(stderr, "\n");
  }

  // Buffered output would otherwise be written twice, once by each process.
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == -1) error("fork failed: %s", strerror(errno));
  running_child = pid;
  if (pid == 0) {
    execvp(argv[0], argv);
    fprintf(stderr, "exec failed: %s: %s\n", argv[0], strerror(errno));
    // _exit: the child must not run the exit handler that removes the
    // parent's temporary files.
    _exit(1);
  }

  int status = 0, last = 0;
  for (;;) {
    pid_t done = wait(&status);
    if (done > 0) {
      last = status;
      continue;
    }
    if (errno == EINTR) continue;
    break;
  }
  running_child = 0;
  if (WIFSIGNALED(last)) report_child_signal(argv, last);
  if (last != 0) exit(1);
}

// The child sees all of the parent's words, so every option acts in it too,
// and compiles only the -cc1-input file. `role` is an extra word for the
// child, such as -cc1-preprocess.
static void run_cc1(int argc, char **argv, char *input, char *output, const char *role) {
  char **args = (char **)выделить((size_t)argc + 10, sizeof(char *));
  memcpy(args, argv, (size_t)argc * sizeof(char *));
  int n = argc;
  args[n++] = (char *)"-cc1";
  if (role) args[n++] = (char *)role;
  if (input) {
    args[n++] = (char *)"-cc1-input";
    args[n++] = input;
  }
  if (output) {
    args[n++] = (char *)"-cc1-output";
    args[n++] = output;
  }
  execute_subprocess(args);
  free(args);
}

static void invoke_compiler_cc1(int argc, char **argv, char *input, char *output) {
  run_cc1(argc, argv, input, output, nullptr);
}

// ---------------------------------------------------------------------------
// Preprocessed text (-E)

// A file name in a line marker is a C string: backslash and quote escaped,
// other bytes (UTF-8 names too) as they are.
static void print_quoted_file_name(FILE *out, const char *name) {
  fputc('"', out);
  for (const char *p = name; *p; p++) {
    if (*p == '"' || *p == '\\') fputc('\\', out);
    fputc(*p, out);
  }
  fputc('"', out);
}

static bool is_ident_byte(unsigned char c) {
  return isalnum(c) || c == '_' || (c == '$' && !option_assembler_input) || c == '\\' || c >= 0x80;
}

static bool is_number(Token *tok) {
  return tok->kind == TOKEN_NUM || tok->kind == TOKEN_PP_NUM;
}

static bool is_literal_prefix(Token *tok) {
  static const char *prefixes[] = {"L", "u", "U", "u8"};
  for (const char *p : prefixes)
    if ((size_t)tok->length == strlen(p) && memcmp(tok->start, p, (size_t)tok->length) == 0)
      return true;
  return false;
}

// Character pairs that would start one longer token: punctuators and the
// two comment openers.
static bool pair_would_join(unsigned char a, unsigned char b) {
  static const char *pairs[] = {
      "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "*=", "/=", "%=",
      "+=", "-=", "&=", "^=", "|=", "##", "<:", ":>", "<%", "%>", "%:", "..", "//", "/*",
  };
  for (const char *pair : pairs)
    if ((unsigned char)pair[0] == a && (unsigned char)pair[1] == b) return true;
  return false;
}

// True when printing `tok` right after `prev` would read back as different
// tokens: "- -1" must not become "--1", nor "x y" become "xy".
static bool would_paste(Token *prev, Token *tok) {
  if (prev->length <= 0 || tok->length <= 0) return false;
  unsigned char a = (unsigned char)prev->start[prev->length - 1];
  unsigned char b = (unsigned char)tok->start[0];
  if (is_ident_byte(a) && is_ident_byte(b)) return true;
  if ((b == '"' || b == '\'') && (prev->kind == TOKEN_IDENT || prev->kind == TOKEN_KEYWORD))
    return is_literal_prefix(prev);
  // A preprocessing number swallows dots and the sign after an exponent.
  if (is_number(prev) && (b == '.' || ((b == '+' || b == '-') && strchr("eEpP", a)))) return true;
  if (a == '.' && isdigit(b)) return true;
  if (a == ':' && b == '%' && prev->length >= 2 && prev->start[prev->length - 2] == '%')
    return true;
  return pair_would_join(a, b);
}

// Where a token stands for the line markers: a token that an expansion made
// stands where the outermost macro was invoked.
struct PresumedPlace {
  SourceFile *source;
  char *file;
  int64_t line;
};

static PresumedPlace presumed_place(Token *tok) {
  Token *root = tok;
  while (root->origin)
    root = root->origin;
  // Tokens of the output already carry their delta; an invocation does not.
  int64_t line =
      root == tok ? tok->line_number : (int64_t)root->line_number + token_place(root)->line_delta;
  return {root->file, token_place(root)->file_name, line};
}

// The files entered and not yet left, so that a marker says whether it
// enters a file (flag 1) or returns to one (flag 2), as gcc's do; a new
// name from #line is neither.
struct MarkerState {
  FILE *out;
  PresumedPlace at;
  bool at_line_start;
  SourceFile **stack;
  int depth;
};

static const char *marker_flag(MarkerState *st, SourceFile *source) {
  if (st->depth > 0 && st->stack[st->depth - 1] == source) return "";
  for (int i = st->depth - 1; i >= 0; i--) {
    if (st->stack[i] == source) {
      st->depth = i + 1;
      return " 2";
    }
  }
  st->stack = (SourceFile **)перевыделить(st->stack, (size_t)st->depth + 1, sizeof(SourceFile *));
  st->stack[st->depth++] = source;
  return st->depth == 1 ? "" : " 1";
}

static void write_marker(MarkerState *st, PresumedPlace at) {
  if (!st->at_line_start) fputc('\n', st->out);
  const char *flag = marker_flag(st, at.source);
  fprintf(st->out, "# %lld ", (long long)at.line);
  print_quoted_file_name(st->out, at.file);
  bool system = at.source && is_system_header(at.source->name);
  fprintf(st->out, "%s%s\n", flag, system ? " 3 4" : "");
  st->at = at;
  st->at_line_start = true;
}

// Moves the output to the token's line: a few blank lines within one file,
// else a marker.
static void move_to_line(MarkerState *st, PresumedPlace at, bool own_line) {
  int64_t gap = at.line - st->at.line;
  // A line of its own on a line already begun (the pragma of _Pragma and
  // the text after it) needs a marker to set the count right again.
  if (at.source != st->at.source || strcmp(at.file, st->at.file) != 0 || gap < 0 || gap > 8 ||
      (gap == 0 && !st->at_line_start && own_line)) {
    write_marker(st, at);
    return;
  }
  if (gap == 0 && !st->at_line_start) fputc(' ', st->out);
  for (int64_t i = 0; i < gap; i++)
    fputc('\n', st->out);
  if (gap > 0) st->at_line_start = true;
  st->at.line = at.line;
}

// Two tokens that stood side by side in the source print side by side, as
// written (a..b, x+++y): read back they give the same tokens again. Only
// neighbours from different places, such as a macro's replacement and the
// text after it, need the test for gluing.
static bool needs_space(Token *prev, Token *tok) {
  if (tok->at_line_start) return false;
  if (tok->space_before) return true;
  if (!prev || prev->start + prev->length == tok->start) return false;
  return would_paste(prev, tok);
}

// The preprocessor prints a pragma as one token of the whole line; no token
// read from a source file begins with "#".
static bool is_pragma_line(Token *tok) {
  return tok->length > 7 && strncmp(tok->start, "#pragma", 7) == 0;
}

void output_preprocessed_tokens(Token *tok) {
  // The driver names the file when the text is an intermediate (.S, -save-temps).
  char *path = compiler_output_path ? compiler_output_path : option_output_file;
  FILE *out = open_output_file(path);
  if (option_dump_macros) {
    print_defined_macros(out);
    close_output_file(out, path);
    return;
  }
  MarkerState st = {out, {}, true, nullptr, 0};
  bool markers = !option_no_line_markers;
  if (markers && tok->kind != TOKEN_EOF) {
    PresumedPlace first = presumed_place(tok);
    // The main file opens the output, as in gcc, even when a header's
    // tokens come first.
    SourceFile *main_file = first.source;
    SourceFile **files = get_input_files();
    for (int i = 0; files && files[i]; i++)
      if (strcmp(files[i]->name, base_file) == 0) main_file = files[i];
    write_marker(&st, {main_file, base_file, 1});
  }
  Token *prev = nullptr;
  for (; tok->kind != TOKEN_EOF; tok = tok->next) {
    if (markers && tok->at_line_start)
      move_to_line(&st, presumed_place(tok), is_pragma_line(tok) || (prev && is_pragma_line(prev)));
    else if (prev && tok->at_line_start)
      fprintf(out, "\n");
    else if (needs_space(prev, tok))
      fprintf(out, " ");
    fprintf(out, "%.*s", tok->length, tok->start);
    st.at_line_start = false;
    prev = tok;
  }
  fprintf(out, "\n");
  free(st.stack);
  close_output_file(out, path);
}

// ---------------------------------------------------------------------------
// Dependency rules (-M, -MD, -MMD)

// Escapes what make reads specially: "$" doubles, "#" gets a backslash, and
// a blank gets one while the backslashes right before it are doubled.
char *escape_for_makefile(char *s) {
  size_t len = strlen(s);
  char *buf = (char *)выделить(1, len * 2 + 1);
  size_t out = 0;
  for (size_t i = 0; i < len; i++) {
    char c = s[i];
    if (c == '$') {
      buf[out++] = '$';
    } else if (c == '#') {
      buf[out++] = '\\';
    } else if (c == ' ' || c == '\t') {
      for (size_t j = i; j > 0 && s[j - 1] == '\\'; j--)
        buf[out++] = '\\';
      buf[out++] = '\\';
    }
    buf[out++] = c;
  }
  return buf;
}

// "build/f1.o" -> "build/f1.d": the suffix of the last path component is
// replaced, and the directory kept.
static char *replace_suffix(char *path, const char *suffix) {
  char *slash = strrchr(path, '/');
  char *dot = strrchr(slash ? slash : path, '.');
  int keep = dot ? (int)(dot - path) : (int)strlen(path);
  return формат("%.*s%s", keep, path, suffix);
}

// Whether the dependency file's name is made (and freed) here.
static bool dependency_path_is_made(void) {
  return !option_depend_file && option_make_depend_with_compile && !option_make_depend;
}

// As gcc: -MF names the file; for -MD and -MMD it is the output's name with
// ".d" for its suffix, or the source's base name with ".d" without -o; for
// -M and -MM it is the -o file or standard output.

static char *dependency_output_path(void) {
  if (option_depend_file) return option_depend_file;
  if (dependency_path_is_made())
    return option_output_file ? replace_suffix(option_output_file, ".d")
                              : change_extension(base_file, ".d");
  return option_output_file ? option_output_file : (char *)"-";
}

// -E as the user gave it: a .S or a -save-temps child preprocesses too, yet
// names its dependency target after the -o file as a compilation does.
static bool user_preprocess_only;

// Without -MT or -MQ the target is the -o file when the dependencies come
// beside a compilation (-MD, -MMD without -E), else the source's base name
// with ".o".
static char *dependency_target(void) {
  if (option_target_name) return option_target_name;
  if (option_make_depend_with_compile && !option_make_depend && !user_preprocess_only &&
      !option_depend_target_is_source && option_output_file)
    return escape_for_makefile(option_output_file);
  char *object = change_extension(base_file, ".o");
  char *target = escape_for_makefile(object);
  free(object);
  return target;
}

static bool omitted_dependency(SourceFile *file) {
  return option_make_depend_only && is_system_header(file->name);
}

void output_file_dependencies(void) {
  char *path = dependency_output_path();
  FILE *out = open_output_file(path);
  char *target = dependency_target();
  fprintf(out, "%s:", target);
  if (target != option_target_name) free(target);

  SourceFile **files = get_input_files();
  for (int i = 0; files && files[i]; i++)
    if (!omitted_dependency(files[i])) {
      char *name = escape_for_makefile(files[i]->name);
      fprintf(out, " \\\n  %s", name);
      free(name);
    }
  fprintf(out, "\n\n");

  // An empty rule per header keeps make going when a header is deleted.
  if (option_phony_targets)
    for (int i = 1; files && files[0] && files[i]; i++)
      if (!omitted_dependency(files[i])) {
        char *name = escape_for_makefile(files[i]->name);
        fprintf(out, "%s:\n\n", name);
        free(name);
      }
  close_output_file(out, path);
  if (dependency_path_is_made()) free(path);
}

// ---------------------------------------------------------------------------
// The compiler proper

static Token *tokenize_input_file(char *path) {
  Token *tok = tokenize_file(path);
  if (!tok) error("%s: %s", path, file_error_text(errno));
  return tok;
}

static Token *concatenate_token_lists(Token *first, Token *second) {
  if (!first || first->kind == TOKEN_EOF) return second;
  Token *last = first;
  while (last->next->kind != TOKEN_EOF)
    last = last->next;
  last->next = second;
  return first;
}

static void free_compiler_state(void) {
  free_all_types();
  free_all_tokens();
  free_all_preprocess();
  арена_освободить(&арена_единицы);
}

// The assembly of a large unit runs to hundreds of megabytes. It is kept in
// a chain of fixed blocks: one buffer that doubles as it fills copies the
// text over and over and, at each step, holds the old and the new buffer.
struct TextBlock {
  TextBlock *next;
  size_t used;
  char data[1 << 22];
};

struct CollectedText {
  TextBlock *first;
  TextBlock *last;
};

static ssize_t collect_text(void *cookie, const char *buf, size_t size) {
  CollectedText *text = (CollectedText *)cookie;
  for (size_t done = 0; done < size;) {
    TextBlock *b = text->last;
    if (!b || b->used == sizeof b->data) {
      b = (TextBlock *)выделить(1, sizeof(TextBlock));
      if (text->last)
        text->last->next = b;
      else
        text->first = b;
      text->last = b;
    }
    size_t room = sizeof b->data - b->used;
    size_t n = size - done < room ? size - done : room;
    memcpy(b->data + b->used, buf + done, n);
    b->used += n;
    done += n;
  }
  return (ssize_t)size;
}

// The assembly is collected in memory and written only after generation
// succeeded, so a failed compilation never leaves a partial output file.
static void generate_assembly(Token *tok) {
  Symbol *prog = parse(tok);
  CollectedText text = {};
  cookie_io_functions_t io = {};
  io.write = collect_text;
  FILE *mem = fopencookie(&text, "w", io);
  if (!mem) error("fopencookie failed: %s", strerror(errno));
  Единица unit = единица_трансляции(prog);
  сгенерировать_единицу(&unit, mem);
  if (fclose(mem) != 0) нехватка_памяти();
  fail_if_warnings_were_errors();

  FILE *out = open_output_file(compiler_output_path);
  for (TextBlock *b = text.first; b; b = b->next)
    write_output(out, compiler_output_path, b->data, b->used);
  close_output_file(out, compiler_output_path);
  for (TextBlock *b = text.first, *next; b; b = next) {
    next = b->next;
    free(b);
  }
}

// What the compiler proper does with its input, by the input's kind: a .i
// is not preprocessed again (only its line markers act), a .S is only
// preprocessed, as assembly.
static void set_up_input_kind(void) {
  user_preprocess_only = option_preprocess_only;
  switch (determine_file_type(base_file)) {
  case FILE_PREPROCESSED:
    option_preprocessed_input = true;
    break;
  case FILE_ASSEMBLY_CPP:
    option_assembler_input = true;
    option_preprocess_only = true;
    option_no_line_markers = true;
    define_macro((char *)"__ASSEMBLER__", (char *)"1");
    break;
  default:
    break;
  }
  if (option_cc1_preprocess) option_preprocess_only = true;
  if (option_pthread) define_macro((char *)"_REENTRANT", (char *)"1");
}

static void compile_cc1(void) {
  set_up_input_kind();
  Token *tok = nullptr;
  for (int i = 0; i < forced_includes.count && !option_preprocessed_input; i++) {
    char *name = forced_includes.items[i];
    char *path = file_exists(name) ? name : search_include_paths(name);
    if (!path) error("-include: %s: %s", name, strerror(errno));
    tok = concatenate_token_lists(tok, tokenize_input_file(path));
  }
  tok = concatenate_token_lists(tok, tokenize_input_file(base_file));
  tok = preprocess(tok);

  // A .i has no headers left to list; its rules came with the text.
  if ((option_make_depend || option_make_depend_with_compile) && !option_preprocessed_input) {
    output_file_dependencies();
    if (option_make_depend) {
      free_compiler_state();
      return;
    }
  }
  if (option_preprocess_only) {
    fail_if_warnings_were_errors();
    output_preprocessed_tokens(tok);
  } else if (option_syntax_only) {
    parse(tok);
    fail_if_warnings_were_errors();
  } else
    generate_assembly(tok);
  free_compiler_state();
}

// ---------------------------------------------------------------------------
// The driver

static FileType type_by_suffix(char *name) {
  struct Suffix {
    const char *suffix;
    FileType type;
  };
  static constexpr Suffix suffixes[] = {
      {".c", FILE_C},
      {".рс", FILE_C},
      {".си", FILE_C},
      {".i", FILE_PREPROCESSED},
      {".s", FILE_ASSEMBLY},
      {".S", FILE_ASSEMBLY_CPP},
      {".sx", FILE_ASSEMBLY_CPP},
      {".o", FILE_OBJECT},
      {".a", FILE_ARCHIVE},
      {".so", FILE_SHARED_LIB},
  };
  for (const Suffix &s : suffixes)
    if (string_ends_with(name, s.suffix)) return s.type;
  // As gcc: libfoo.so.1.2.3, x.obj and every other name go to the linker.
  return FILE_LINKER_INPUT;
}

FileType determine_file_type(char *name) {
  FileType given = given_input_kind(name);
  return given != FILE_NONE ? given : type_by_suffix(name);
}

// "-Wl,-rpath,/x" passes "-rpath" and "/x"; empty pieces are dropped.
static void split_linker_word(StringArray *ld_inputs, char *word, StringArray *owned) {
  char *copy = строка_дублировать(word + strlen("-Wl,"));
  массив_строк_добавить(owned, copy);
  for (char *piece = copy; *piece;) {
    char *comma = strchr(piece, ',');
    if (comma) *comma = '\0';
    if (*piece) массив_строк_добавить(ld_inputs, piece);
    if (!comma) break;
    piece = comma + 1;
  }
}

// The name an intermediate file keeps under -save-temps: the source's base
// name with the stage's suffix, in the working directory, as gcc does.
static char *intermediate_file(char *input, const char *extn, StringArray *owned) {
  if (!option_save_temps) return create_temporary_file();
  char *path = change_extension(input, extn);
  массив_строк_добавить(owned, path);
  return path;
}

// Assembles `assembly`: into `output` under -c, else into an object for ld.
static void assemble(char *input, char *assembly, char *output, StringArray *ld_inputs,
                     StringArray *owned) {
  if (option_compile_only) {
    run_assembler(assembly, output);
    return;
  }
  char *object = intermediate_file(input, ".o", owned);
  run_assembler(assembly, object);
  массив_строк_добавить(ld_inputs, object);
}

static void compile_c_input(int argc, char **argv, char *input, char *output,
                            StringArray *ld_inputs, StringArray *owned) {
  if (option_preprocess_only || option_make_depend || option_syntax_only) {
    invoke_compiler_cc1(argc, argv, input, nullptr);
    return;
  }
  // -save-temps keeps the preprocessed text and compiles it, as gcc does.
  char *source = input;
  if (option_save_temps && determine_file_type(input) != FILE_PREPROCESSED) {
    source = intermediate_file(input, ".i", owned);
    run_cc1(argc, argv, input, source, "-cc1-preprocess");
  }
  if (option_assembly_only) {
    run_cc1(argc, argv, source, output, source == input ? nullptr : "-cc1-preprocessed");
    return;
  }
  char *assembly = intermediate_file(input, ".s", owned);
  run_cc1(argc, argv, source, assembly, source == input ? nullptr : "-cc1-preprocessed");
  assemble(input, assembly, output, ld_inputs, owned);
}

// A .S file: vexa preprocesses it as assembly, then `as` assembles it.
static void compile_assembly_cpp(int argc, char **argv, char *input, char *output,
                                 StringArray *ld_inputs, StringArray *owned) {
  if (option_preprocess_only || option_make_depend || option_assembly_only || option_syntax_only) {
    invoke_compiler_cc1(argc, argv, input, option_assembly_only ? output : nullptr);
    return;
  }
  char *assembly = intermediate_file(input, ".s", owned);
  invoke_compiler_cc1(argc, argv, input, assembly);
  assemble(input, assembly, output, ld_inputs, owned);
}

static void compile_assembly(char *input, char *output, StringArray *ld_inputs,
                             StringArray *owned) {
  if (option_assembly_only || option_preprocess_only || option_make_depend || option_syntax_only)
    return;
  assemble(input, input, output, ld_inputs, owned);
}

// Linker words and linker inputs do not count for the rule that -o with
// -c, -S or -E takes one source: `vexa -c b.c -o b.o -lm` is fine.
static int count_sources(void) {
  int n = 0;
  for (int i = 0; i < input_files.count; i++) {
    char *input = input_files.items[i];
    if (strncmp(input, "-l", 2) == 0 || strncmp(input, "-Wl,", 4) == 0) continue;
    FileType type = determine_file_type(input);
    if (type == FILE_OBJECT || type == FILE_ARCHIVE || type == FILE_SHARED_LIB ||
        type == FILE_LINKER_INPUT) {
      if (!option_preprocess_only) continue;
    }
    n++;
  }
  return n;
}

// The file that the step for an input of this type writes, if any: it must
// not be an input, and it is removed if the step fails.
static void guard_step_output(FileType type, char *output) {
  bool c_like = type == FILE_C || type == FILE_PREPROCESSED || type == FILE_C_HEADER;
  bool preprocessed_asm = type == FILE_ASSEMBLY_CPP;
  char *written = nullptr;
  if ((c_like || preprocessed_asm) && (option_preprocess_only || option_make_depend))
    written = option_output_file;
  else if (option_syntax_only)
    written = nullptr;
  else if ((c_like || preprocessed_asm) && (option_assembly_only || option_compile_only))
    written = output;
  else if (type == FILE_ASSEMBLY && option_compile_only && !option_assembly_only)
    written = output;
  refuse_output_over_input(written);
  remove_output_on_failure(written);
}

static void compile_input(int argc, char **argv, char *input, StringArray *ld_inputs,
                          StringArray *owned) {
  char *output = option_output_file ? option_output_file
                                    : change_extension(input, option_assembly_only ? ".s" : ".o");
  if (output != option_output_file) массив_строк_добавить(owned, output);
  FileType type = determine_file_type(input);
  // Under -E every input is preprocessed, whatever its name (gcc's cpp).
  if (option_preprocess_only && type != FILE_ASSEMBLY_CPP && type != FILE_PREPROCESSED)
    type = FILE_C;
  guard_step_output(type, output);
  switch (type) {
  case FILE_OBJECT:
  case FILE_ARCHIVE:
  case FILE_SHARED_LIB:
  case FILE_LINKER_INPUT:
    массив_строк_добавить(ld_inputs, input);
    break;
  case FILE_ASSEMBLY:
    compile_assembly(input, output, ld_inputs, owned);
    break;
  case FILE_ASSEMBLY_CPP:
    compile_assembly_cpp(argc, argv, input, output, ld_inputs, owned);
    break;
  case FILE_C_HEADER:
    if (!option_preprocess_only && !option_make_depend && !option_syntax_only)
      error("<command line>: precompiled headers are not supported: %s", input);
    invoke_compiler_cc1(argc, argv, input, nullptr);
    break;
  case FILE_C:
  case FILE_PREPROCESSED:
    compile_c_input(argc, argv, input, output, ld_inputs, owned);
    break;
  case FILE_NONE:
    break;
  }
  keep_outputs();
}

static void run_driver(int argc, char **argv) {
  install_driver_signal_handlers();
  if (count_sources() > 1 && option_output_file &&
      (option_compile_only || option_assembly_only || option_preprocess_only))
    error("cannot specify '-o' with '-c,' '-S' or '-E' with multiple files");

  StringArray ld_inputs = {};
  StringArray owned = {}; // strings made here, released after the link
  for (int i = 0; i < input_files.count; i++) {
    char *input = input_files.items[i];
    if (strncmp(input, "-l", 2) == 0) {
      массив_строк_добавить(&ld_inputs, input);
      continue;
    }
    if (strncmp(input, "-Wl,", 4) == 0) {
      split_linker_word(&ld_inputs, input, &owned);
      continue;
    }
    compile_input(argc, argv, input, &ld_inputs, &owned);
  }

  // Without a link step, linker words and objects are ignored: handing them
  // to ld would fail for want of main and clobber an existing a.out.
  bool links = !(option_compile_only || option_assembly_only || option_preprocess_only ||
                 option_make_depend || option_syntax_only);
  if (links && ld_inputs.count > 0) {
    if (option_pthread) массив_строк_добавить(&ld_inputs, (char *)"-lpthread");
    char *output = option_output_file ? option_output_file : (char *)"a.out";
    refuse_output_over_input(output);
    remove_output_on_failure(output);
    invoke_linker(&ld_inputs, output);
    keep_outputs();
  }
  free(ld_inputs.items);
  массив_строк_освободить(&owned);
}

// ---------------------------------------------------------------------------
// What build tools ask: the version, the target, where things are

void print_version_header(void) {
  fprintf(stderr, "vexa version %s\nTarget: %s\nThread model: posix\n", VEXA_VERSION,
          target.triple);
}

static void print_version(void) {
  printf("vexa (vexa) %s\n"
         "Copyright (C) 2026 the vexa developers\n"
         "A C compiler for x86-64 Linux; it accepts gcc's command line.\n\n",
         VEXA_VERSION);
}

// The program's path along PATH, as gcc names the tools it runs; the bare
// name when it is not found.
static char *find_program(char *name) {
  const char *path = getenv("PATH");
  if (strchr(name, '/') || !path) return name;
  char *copy = строка_дублировать(path);
  char *found = name;
  for (char *dir = strtok(copy, ":"); dir; dir = strtok(nullptr, ":")) {
    char *candidate = формат("%s/%s", *dir ? dir : ".", name);
    if (access(candidate, X_OK) == 0) {
      found = candidate;
      break;
    }
    free(candidate);
  }
  free(copy);
  return found;
}

// -print-file-name: vexa's own folder first (so "include" names vexa's
// headers), then gcc's support folder and the C library's.
static char *find_library_file(char *argv0, char *name) {
  char *own_include = compiler_include_dir(argv0);
  char *gcc = find_gcc_library_dir();
  char *dirs[] = {dirname(own_include), gcc, find_c_library_dir()};
  char *found = name;
  for (char *dir : dirs) {
    char *candidate = формат("%s/%s", dir, name);
    if (file_exists(candidate)) {
      found = candidate;
      break;
    }
    free(candidate);
  }
  free(own_include);
  free(gcc);
  return found;
}

void answer_probe(char *argv0) {
  switch (option_probe) {
  case PROBE_VERSION:
    print_version();
    break;
  case PROBE_DUMP_VERSION:
    printf("%s\n", VEXA_VERSION);
    break;
  case PROBE_DUMP_MACHINE:
    printf("%s\n", target.triple);
    break;
  case PROBE_SEARCH_DIRS: {
    char *include = compiler_include_dir(argv0);
    char *gcc = find_gcc_library_dir();
    printf("install: %s/\nprograms: =%s\nlibraries: =%s/:%s/", dirname(include),
           getenv("PATH") ? getenv("PATH") : "", gcc, find_c_library_dir());
    for (const char *const *dir = target.print_library_dirs; *dir; dir++)
      printf(":%s/", *dir);
    printf("\n");
    free(include);
    free(gcc);
    break;
  }
  case PROBE_LIBGCC: {
    char *gcc = find_gcc_library_dir();
    printf("%s/libgcc.a\n", gcc);
    free(gcc);
    break;
  }
  case PROBE_PROG_NAME:
  case PROBE_FILE_NAME: {
    char *found = option_probe == PROBE_PROG_NAME ? find_program(option_probe_name)
                                                  : find_library_file(argv0, option_probe_name);
    printf("%s\n", found);
    if (found != option_probe_name) free(found);
    break;
  }
  case PROBE_NONE:
    break;
  }
}

int главн(int argc, char **argv) {
  atexit(cleanup_temporary_files);
  init_macros();
  expand_response_files(&argc, &argv);
  parse_command_line(argc, argv);

  if (option_translate) {
    if (input_files.count != 1) error("--translate takes exactly one input file");
    translate_file(input_files.items[0], option_translate, option_output_file);
    return 0;
  }
  if (option_cc1_mode) {
    if (!base_file) error("-cc1 needs an input file given with -cc1-input");
    setup_default_include_paths(argv[0]);
    if (option_show_version) print_include_search_list();
    compile_cc1();
    // Already released at the end of compile_cc1; the second call is a
    // harmless no-op by contract.
    free_compiler_state();
    return 0;
  }
  if (option_show_version) print_version_header();
  if (option_probe) {
    answer_probe(argv[0]);
    return 0;
  }
  if (input_files.count == 0) return 0; // -v alone
  run_driver(argc, argv);
  return 0;
}
