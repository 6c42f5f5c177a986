// include.cpp: #include and #include_next: reading the file name in its three
// forms, the search along the include path with its cache, include guards and
// #pragma once, the bound on nesting, and splicing a file into the input.
#include "preprocess/preprocess.h"

#include <libgen.h>
#include <sys/stat.h>

StringArray include_paths;
int include_bracket_start;
int include_system_start;
HashMap include_paths_cache;
int include_search_position;
HashMap include_guards;
HashMap pragma_once_registry;

// Path of a file found along the include path -> 1 + the index of the
// directory it was found in; #include_next inside that file goes on after it.
static HashMap found_in_directory;

// Paths of the headers that are system headers: found in a system directory
// (-isystem, the defaults, -idirafter) or beside a system header that
// included them with quotes. -MMD leaves these out.
static HashMap system_headers;

static void note_found(char *path, int index) {
  хеш_вставить(&found_in_directory, path, (void *)(intptr_t)(index + 1));
  if (index >= include_system_start) хеш_вставить(&system_headers, path, (void *)1);
}

void mark_system_header(char *path) {
  хеш_вставить(&system_headers, path, (void *)1);
}

bool is_system_header(char *path) {
  return хеш_получить(&system_headers, path) != nullptr;
}

// Include depth of every loaded file, indexed by file number: the main file
// and forced includes are at depth 0, a file is one deeper than its includer.
static int *file_depths;
static int file_depth_capacity;

static int depth_of(int file_number) {
  return file_number < file_depth_capacity ? file_depths[file_number] : 0;
}

static void set_depth(int file_number, int depth) {
  if (file_number >= file_depth_capacity) {
    int cap = file_depth_capacity ? file_depth_capacity : 64;
    while (cap <= file_number)
      cap *= 2;
    file_depths = (int *)перевыделить(file_depths, cap, sizeof(int));
    memset(file_depths + file_depth_capacity, 0, sizeof(int) * (cap - file_depth_capacity));
    file_depth_capacity = cap;
  }
  file_depths[file_number] = depth;
}

// A directory of the same name as the header is not the header: the search
// goes on past it.
static bool is_include_candidate(char *path) {
  struct stat st;
  return stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

// The key under which #pragma once and the include-guard cache remember a
// file: its device and inode, so "h.h", "./h.h" and a link to it are one
// file, as they are to gcc. A name that cannot be examined keys itself.
char *file_identity(char *path) {
  struct stat st;
  if (strcmp(path, "-") == 0 || stat(path, &st) != 0) return path;
  return (char *)track_pp(формат("%ju:%ju", (uintmax_t)st.st_dev, (uintmax_t)st.st_ino));
}

static char *join_path(const char *dir, const char *name) {
  return (char *)track_pp(формат("%s/%s", dir, name));
}

// ---------------------------------------------------------------------------
// The file name

static char *read_filename(Token **rest, Token *tok, bool *is_quoted, bool allow_macro) {
  if (tok->kind == TOKEN_STR && !tok->at_line_start) {
    *is_quoted = true;
    *rest = skip_to_end_of_line(tok->next);
    return pp_strndup(tok->start + 1, tok->length - 2);
  }
  if (equal(tok, "<") && !tok->at_line_start) {
    Token *end = tok->next;
    for (; !equal(end, ">"); end = end->next)
      if (end->at_line_start || end->kind == TOKEN_EOF) error_tok(end, "ожидался '>'");
    *is_quoted = false;
    *rest = skip_to_end_of_line(end->next);
    return merge_token_sequence(tok->next, end);
  }
  if (allow_macro && tok->kind == TOKEN_IDENT && !tok->at_line_start) {
    Token *line = preprocess_internal(extract_line_tokens(rest, tok));
    Token *ignored;
    return read_filename(&ignored, line, is_quoted, false);
  }
  error_tok(tok, "ожидалось имя файла");
}

char *extract_include_filename(Token **rest, Token *tok, bool *is_quoted) {
  char *name = read_filename(rest, tok, is_quoted, true);
  if (!*name) error_tok(tok, "ожидалось имя файла");
  return name;
}

// ---------------------------------------------------------------------------
// The search

char *search_include_paths(char *filename) {
  if (filename[0] == '/') return filename;
  char *cached = (char *)хеш_получить(&include_paths_cache, filename);
  if (cached) return cached;
  for (int i = include_bracket_start; i < include_paths.count; i++) {
    char *path = join_path(include_paths.items[i], filename);
    if (!is_include_candidate(path)) continue;
    хеш_вставить(&include_paths_cache, filename, path);
    note_found(path, i);
    include_search_position = i + 1;
    return path;
  }
  return nullptr;
}

// A quoted name is looked for in the -iquote directories before the
// directories that <name> searches.
static char *search_quoted(char *filename) {
  for (int i = 0; i < include_bracket_start; i++) {
    char *path = join_path(include_paths.items[i], filename);
    if (!is_include_candidate(path)) continue;
    note_found(path, i);
    include_search_position = i + 1;
    return path;
  }
  return search_include_paths(filename);
}

// The position moves past the directory where the file was found, so that
// each #include_next of a chain of same-named headers finds a later one.
// A candidate that is the including file itself (the same directory listed
// twice) is passed over for the same reason.
static char *search_on(char *filename, char *including) {
  for (; include_search_position < include_paths.count; include_search_position++) {
    int i = include_search_position;
    char *path = join_path(include_paths.items[i], filename);
    if (!is_include_candidate(path) || !strcmp(path, including)) continue;
    note_found(path, i);
    include_search_position = i + 1;
    return path;
  }
  return nullptr;
}

char *find_next_include_path(char *filename) {
  return search_on(filename, (char *)"");
}

// ---------------------------------------------------------------------------
// Splicing

char *identify_include_guard(Token *tok) {
  if (!is_directive_start(tok) || !is_directive(tok->next, DIRECTIVE_IFNDEF)) return nullptr;
  Token *name = tok->next->next;
  if (name->kind != TOKEN_IDENT || name->at_line_start) return nullptr;
  Token *def = name->next;
  if (!is_directive_start(def) || !is_directive(def->next, DIRECTIVE_DEFINE)) return nullptr;
  Token *operand = def->next->next;
  if (operand->at_line_start || operand->length != name->length ||
      memcmp(operand->start, name->start, name->length))
    return nullptr;
  // Only the #endif that closes the opening #ifndef counts, and only when
  // nothing follows it: code after the group is read on every inclusion.
  Token *end = skip_to_conditional_branch(def);
  if (end->kind == TOKEN_EOF || !is_directive(end->next, DIRECTIVE_ENDIF)) return nullptr;
  if (end->next->next->kind != TOKEN_EOF) return nullptr;
  return pp_strndup(name->start, name->length);
}

Token *process_include_directive(Token *tok, char *path, Token *filename_tok) {
  char *identity = file_identity(path);
  if (хеш_получить(&pragma_once_registry, identity)) return tok;
  char *guard = (char *)хеш_получить(&include_guards, identity);
  if (guard && хеш_получить(&macro_registry, guard)) return tok;

  int depth = depth_of(filename_tok->file->file_number) + 1;
  if (depth > MAX_INCLUDE_DEPTH) error_tok(filename_tok, "слишком глубокая вложенность #include");
  Token *file = tokenize_file(path);
  if (!file)
    error_tok(filename_tok, "%s: не удалось открыть файл: %s", path, file_error_text(errno));
  set_depth(file->file->file_number, depth);
  record_macro_event(MACRO_EVENT_INCLUDE, filename_tok, nullptr, file->file->file_number);

  guard = identify_include_guard(file);
  if (guard) хеш_вставить(&include_guards, identity, guard);

  // The file's own tokens are spliced in: nothing else refers to them.
  if (file->kind == TOKEN_EOF) return tok;
  Token *last = file;
  while (last->next->kind != TOKEN_EOF)
    last = last->next;
  last->next = tok;
  return file;
}

// The path that `#include` (or `#include_next`) of `filename` in the file
// `including` opens. A name found nowhere is opened as it is written,
// relative to the working directory.
static char *find_include(SourceFile *including, char *filename, bool is_quoted, bool is_next) {
  char *path;
  if (is_next) {
    intptr_t found = (intptr_t)хеш_получить(&found_in_directory, including->name);
    // A file that was not found along the include path (the main file, or a
    // header next to its includer) searches the whole path.
    include_search_position = found ? (int)found : is_quoted ? 0 : include_bracket_start;
    path = search_on(filename, including->name);
  } else {
    if (filename[0] != '/' && is_quoted) {
      // Beside a file named without a directory, the name stays as written,
      // as gcc gives it to __FILE__, line markers and dependency lists.
      char *dir = dirname(pp_strndup(including->name, strlen(including->name)));
      char *local = strchr(including->name, '/') ? join_path(dir, filename) : filename;
      if (is_include_candidate(local)) {
        if (is_system_header(including->name)) хеш_вставить(&system_headers, local, (void *)1);
        return local;
      }
    }
    path = is_quoted ? search_quoted(filename) : search_include_paths(filename);
  }
  return path ? path : filename;
}

Token *include_directive(Token *start, Token *name, bool is_next) {
  Token *filename_tok = name->next;
  bool is_quoted;
  Token *tok;
  char *filename = extract_include_filename(&tok, filename_tok, &is_quoted);
  char *path = find_include(start->file, filename, is_quoted, is_next);
  return process_include_directive(tok, path, filename_tok);
}

bool include_file_exists(SourceFile *including, char *filename, bool is_quoted, bool is_next) {
  return is_include_candidate(find_include(including, filename, is_quoted, is_next));
}

// -v: the search path in gcc's words, which build tools (CMake) read to
// learn the compiler's implicit include directories.
void print_include_search_list(void) {
  fprintf(stderr, "#include \"...\" search starts here:\n");
  for (int i = 0; i < include_bracket_start; i++)
    fprintf(stderr, " %s\n", include_paths.items[i]);
  fprintf(stderr, "#include <...> search starts here:\n");
  for (int i = include_bracket_start; i < include_paths.count; i++)
    fprintf(stderr, " %s\n", include_paths.items[i]);
  fprintf(stderr, "End of search list.\n");
}

void reset_include_state(void) {
  reset_map(&include_paths_cache);
  reset_map(&include_guards);
  reset_map(&pragma_once_registry);
  reset_map(&found_in_directory);
  reset_map(&system_headers);
  include_search_position = 0;
  free(file_depths);
  file_depths = nullptr;
  file_depth_capacity = 0;
}
