// main.cpp: the program entry and its two roles. As the driver it walks the
// inputs, runs a copy of itself with -cc1 for each C file, then `as` and
// `ld`; as the compiler proper it runs the stages on one file. Also here:
// subprocesses, output files, preprocessed text and dependency rules.
#include "vexa.h"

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
// and compiles only the -cc1-input file.
static void invoke_compiler_cc1(int argc, char **argv, char *input, char *output) {
  char **args = (char **)выделить((size_t)argc + 10, sizeof(char *));
  memcpy(args, argv, (size_t)argc * sizeof(char *));
  int n = argc;
  args[n++] = (char *)"-cc1";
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

// ---------------------------------------------------------------------------
// Preprocessed text (-E)

static bool is_ident_byte(unsigned char c) {
  return isalnum(c) || c == '_' || c == '$' || c == '\\' || c >= 0x80;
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

void output_preprocessed_tokens(Token *tok) {
  FILE *out = open_output_file(option_output_file);
  Token *prev = nullptr;
  for (; tok->kind != TOKEN_EOF; tok = tok->next) {
    if (prev && tok->at_line_start) fprintf(out, "\n");
    if (needs_space(prev, tok)) fprintf(out, " ");
    fprintf(out, "%.*s", tok->length, tok->start);
    prev = tok;
  }
  fprintf(out, "\n");
  close_output_file(out, option_output_file);
}

// ---------------------------------------------------------------------------
// Dependency rules (-M, -MD, -MMD)

static bool is_standard_include_path(char *path) {
  for (int i = 0; i < standard_include_paths.count; i++) {
    char *dir = standard_include_paths.items[i];
    size_t len = strlen(dir);
    if (strncmp(path, dir, len) == 0 && path[len] == '/') return true;
  }
  return false;
}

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

static char *dependency_output_path(void) {
  if (option_depend_file) return option_depend_file;
  if (option_make_depend_with_compile)
    return change_extension(option_output_file ? option_output_file : base_file, ".d");
  return option_output_file ? option_output_file : (char *)"-";
}

static bool omitted_dependency(SourceFile *file) {
  return option_make_depend_only && is_standard_include_path(file->name);
}

void output_file_dependencies(void) {
  char *path = dependency_output_path();
  FILE *out = open_output_file(path);
  if (option_target_name)
    fprintf(out, "%s:", option_target_name);
  else
    fprintf(out, "%s:", escape_for_makefile(change_extension(base_file, ".o")));

  SourceFile **files = get_input_files();
  for (int i = 0; files && files[i]; i++)
    if (!omitted_dependency(files[i])) fprintf(out, " \\\n  %s", files[i]->name);
  fprintf(out, "\n\n");

  // An empty rule per header keeps make going when a header is deleted.
  if (option_phony_targets)
    for (int i = 1; files && files[0] && files[i]; i++)
      if (!omitted_dependency(files[i]))
        fprintf(out, "%s:\n\n", escape_for_makefile(files[i]->name));
  close_output_file(out, path);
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
  codegen(prog, mem);
  if (fclose(mem) != 0) нехватка_памяти();

  FILE *out = open_output_file(compiler_output_path);
  for (TextBlock *b = text.first; b; b = b->next)
    write_output(out, compiler_output_path, b->data, b->used);
  close_output_file(out, compiler_output_path);
  for (TextBlock *b = text.first, *next; b; b = next) {
    next = b->next;
    free(b);
  }
}

static void compile_cc1(void) {
  Token *tok = nullptr;
  for (int i = 0; i < forced_includes.count; i++) {
    char *name = forced_includes.items[i];
    char *path = file_exists(name) ? name : search_include_paths(name);
    if (!path) error("-include: %s: %s", name, strerror(errno));
    tok = concatenate_token_lists(tok, tokenize_input_file(path));
  }
  tok = concatenate_token_lists(tok, tokenize_input_file(base_file));
  tok = preprocess(tok);

  if (option_make_depend || option_make_depend_with_compile) {
    output_file_dependencies();
    if (option_make_depend) {
      free_compiler_state();
      return;
    }
  }
  if (option_preprocess_only)
    output_preprocessed_tokens(tok);
  else
    generate_assembly(tok);
  free_compiler_state();
}

// ---------------------------------------------------------------------------
// The driver

static FileType determine_file_type(char *name) {
  if (source_type_override != FILE_NONE) return source_type_override;
  if (string_ends_with(name, ".a")) return FILE_ARCHIVE;
  if (string_ends_with(name, ".so")) return FILE_SHARED_LIB;
  if (string_ends_with(name, ".o")) return FILE_OBJECT;
  if (string_ends_with(name, ".c") || string_ends_with(name, ".рс") ||
      string_ends_with(name, ".си"))
    return FILE_C;
  if (string_ends_with(name, ".s")) return FILE_ASSEMBLY;
  error("<command line>: unknown file extension: %s", name);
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

static void compile_c_input(int argc, char **argv, char *input, char *output,
                            StringArray *ld_inputs) {
  if (option_preprocess_only || option_make_depend) {
    invoke_compiler_cc1(argc, argv, input, nullptr);
  } else if (option_assembly_only) {
    invoke_compiler_cc1(argc, argv, input, output);
  } else if (option_compile_only) {
    char *assembly = create_temporary_file();
    invoke_compiler_cc1(argc, argv, input, assembly);
    run_assembler(assembly, output);
  } else {
    char *assembly = create_temporary_file();
    invoke_compiler_cc1(argc, argv, input, assembly);
    char *object = create_temporary_file();
    run_assembler(assembly, object);
    массив_строк_добавить(ld_inputs, object);
  }
}

// The file that the step for an input of this type writes, if any: it must
// not be an input, and it is removed if the step fails.
static void guard_step_output(FileType type, char *output) {
  char *written = nullptr;
  if (type == FILE_C && (option_preprocess_only || option_make_depend))
    written = option_output_file;
  else if (type == FILE_C && (option_assembly_only || option_compile_only))
    written = output;
  else if (type == FILE_ASSEMBLY && option_compile_only && !option_assembly_only)
    written = output;
  refuse_output_over_input(written);
  remove_output_on_failure(written);
}

static void run_driver(int argc, char **argv) {
  install_driver_signal_handlers();
  if (input_files.count > 1 && option_output_file &&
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

    char *output = option_output_file ? option_output_file
                                      : change_extension(input, option_assembly_only ? ".s" : ".o");
    if (output != option_output_file) массив_строк_добавить(&owned, output);
    FileType type = determine_file_type(input);
    guard_step_output(type, output);
    switch (type) {
    case FILE_OBJECT:
    case FILE_ARCHIVE:
    case FILE_SHARED_LIB:
      массив_строк_добавить(&ld_inputs, input);
      break;
    case FILE_ASSEMBLY:
      if (option_assembly_only) break;
      if (option_compile_only) {
        run_assembler(input, output);
      } else {
        char *object = create_temporary_file();
        run_assembler(input, object);
        массив_строк_добавить(&ld_inputs, object);
      }
      break;
    case FILE_C:
      compile_c_input(argc, argv, input, output, &ld_inputs);
      break;
    case FILE_NONE:
      break;
    }
    keep_outputs();
  }

  // Without a link step, linker words and objects are ignored: handing them
  // to ld would fail for want of main and clobber an existing a.out.
  bool links = !(option_compile_only || option_assembly_only || option_preprocess_only ||
                 option_make_depend);
  if (links && ld_inputs.count > 0) {
    char *output = option_output_file ? option_output_file : (char *)"a.out";
    refuse_output_over_input(output);
    remove_output_on_failure(output);
    invoke_linker(&ld_inputs, output);
    keep_outputs();
  }
  free(ld_inputs.items);
  массив_строк_освободить(&owned);
}

int главн(int argc, char **argv) {
  atexit(cleanup_temporary_files);
  init_macros();
  parse_command_line(argc, argv);

  if (option_translate) {
    if (input_files.count != 1) error("--translate takes exactly one input file");
    translate_file(input_files.items[0], option_translate, option_output_file);
    return 0;
  }
  if (option_cc1_mode) {
    if (!base_file) error("-cc1 needs an input file given with -cc1-input");
    setup_default_include_paths(argv[0]);
    compile_cc1();
    // Already released at the end of compile_cc1; the second call is a
    // harmless no-op by contract.
    free_compiler_state();
    return 0;
  }
  run_driver(argc, argv);
  return 0;
}
