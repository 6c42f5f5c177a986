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

// ---------------------------------------------------------------------------
// #embed

struct EmbedParams {
  int64_t limit;                     // -1: none
  Token *prefix, *suffix, *if_empty; // copied tokens ending in EOF, or null
  bool unknown;
};

// The balanced tokens between `open` (a "(") and its ")", copied into a
// list of their own; *rest is the token after the ")".
static Token *parameter_tokens(Token **rest, Token *open, Token *end) {
  Token head = {};
  Token *cur = &head;
  int depth = 0;
  Token *tok = open->next;
  for (;; tok = tok->next) {
    if (tok == end || tok->kind == TOKEN_EOF) error_tok(open, "ожидался '%s'", ")");
    if (equal(tok, "(")) depth++;
    if (equal(tok, ")") && depth-- == 0) break;
    cur = cur->next = duplicate_token(tok);
  }
  cur->next = create_eof_token(tok);
  *rest = tok->next;
  return head.next;
}

// A parameter's name, `__name__` as `name`.
static bool parameter_is(Token *tok, const char *name) {
  size_t n = strlen(name);
  if ((size_t)tok->length == n) return !strncmp(tok->start, name, n);
  return (size_t)tok->length == n + 4 && !strncmp(tok->start, "__", 2) &&
         !strncmp(tok->start + 2, name, n) && !strncmp(tok->start + 2 + n, "__", 2);
}

// The file name at tok and the parameters after it, up to `end`.
static char *embed_operand(Token *tok, Token *end, bool *is_quoted, EmbedParams *p) {
  char *name;
  if (tok->kind == TOKEN_STR) {
    *is_quoted = true;
    name = pp_strndup(tok->start + 1, tok->length - 2);
    tok = tok->next;
  } else if (equal(tok, "<")) {
    Token *close = tok->next;
    for (; !equal(close, ">"); close = close->next)
      if (close == end || close->kind == TOKEN_EOF) error_tok(close, "ожидался '>'");
    *is_quoted = false;
    name = merge_token_sequence(tok->next, close);
    tok = close->next;
  } else {
    error_tok(tok, "ожидалось имя файла");
  }
  if (!*name) error_tok(tok, "ожидалось имя файла");
  *p = {-1, nullptr, nullptr, nullptr, false};
  while (tok != end && tok->kind != TOKEN_EOF) {
    Token *param = tok;
    if (param->kind != TOKEN_IDENT) error_tok(param, "ожидался параметр #embed");
    tok = tok->next;
    // A vendor's parameter `ns::name` is not vexa's.
    bool scoped = equal(tok, ":") && equal(tok->next, ":");
    if (scoped) tok = tok->next->next->next;
    Token *args = nullptr;
    if (tok != end && equal(tok, "(")) args = parameter_tokens(&tok, tok, end);
    if (scoped) {
      p->unknown = true;
    } else if (parameter_is(param, "limit")) {
      if (!args) error_tok(param, "ожидался '%s'", "(");
      Token *expr = duplicate_token(param);
      expr->next = args;
      Token *ignored;
      bool in_if = pp_directive_expr; // __has_embed inside an #if
      p->limit = evaluate_constant_expression(&ignored, expr);
      pp_directive_expr = in_if;
      if (p->limit < 0) error_tok(param, "отрицательный предел #embed");
    } else if (parameter_is(param, "prefix")) {
      p->prefix = args;
    } else if (parameter_is(param, "suffix")) {
      p->suffix = args;
    } else if (parameter_is(param, "if_empty")) {
      p->if_empty = args;
    } else {
      p->unknown = true;
    }
  }
  return name;
}

// The line of #embed, macro-expanded when it does not start with a name.
static Token *embed_line(Token **rest, Token *tok) {
  Token *line = extract_line_tokens(rest, tok);
  if (line->kind == TOKEN_STR || equal(line, "<")) return line;
  return preprocess_internal(line);
}

static Token *append_copies(Token *cur, Token *list, Token *model) {
  for (Token *t = list; t && t->kind != TOKEN_EOF; t = t->next) {
    cur = cur->next = duplicate_token(t);
    cur->at_line_start = false;
    cur->origin = model;
  }
  return cur;
}

Token *embed_directive(Token *start, Token *name) {
  Token *rest;
  Token *line = embed_line(&rest, name->next);
  if (line->kind == TOKEN_EOF) error_tok(name, "ожидалось имя файла");
  bool is_quoted;
  EmbedParams p;
  char *filename = embed_operand(line, nullptr, &is_quoted, &p);
  if (p.unknown) error_tok(name, "неизвестный параметр #embed");
  char *path = find_include(start->file, filename, is_quoted, false);
  FILE *f = fopen(path, "rb");
  if (!f) error_tok(line, "%s: не удалось открыть файл: %s", path, file_error_text(errno));
  // The bytes as "1,2,3": four characters at most each.
  size_t cap = 4096, len = 0, count = 0;
  char *text = (char *)malloc(cap);
  for (int c; (p.limit < 0 || (int64_t)count < p.limit) && (c = fgetc(f)) != EOF; count++) {
    if (len + 5 >= cap) text = (char *)realloc(text, cap *= 2);
    len += (size_t)snprintf(text + len, cap - len, count ? ",%d" : "%d", c);
  }
  fclose(f);
  text[len++] = '\n';
  text[len] = '\0';
  track_pp(text);

  Token head = {};
  Token *cur = &head;
  if (count == 0) {
    cur = append_copies(cur, p.if_empty, start);
  } else {
    cur = append_copies(cur, p.prefix, start);
    for (Token *t = tokenize_text(start, text); t->kind != TOKEN_EOF; t = t->next) {
      cur = cur->next = t;
      t->at_line_start = false;
      t->line_number = start->line_number;
      t->origin = start;
    }
    cur = append_copies(cur, p.suffix, start);
  }
  cur->next = rest;
  return head.next ? head.next : rest;
}

int has_embed(Token *start, Token *operand) {
  Token *end = operand;
  while (end->kind != TOKEN_EOF)
    end = end->next;
  if (operand->kind != TOKEN_STR && !equal(operand, "<")) operand = preprocess_internal(operand);
  bool is_quoted;
  EmbedParams p;
  char *filename = embed_operand(operand, nullptr, &is_quoted, &p);
  if (p.unknown) return 0;
  Token *where = start;
  while (where->origin)
    where = where->origin;
  char *path = find_include(where->file, filename, is_quoted, false);
  FILE *f = fopen(path, "rb");
  if (!f) return 0;
  bool empty = p.limit == 0 || fgetc(f) == EOF;
  fclose(f);
  return empty ? 2 : 1;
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
