// tokenize.cpp: source files and tokens, the diagnostics with their caret
// line, loading and normalising source text, the tokenizer and the keyword
// set.
#include "vexa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SourceFile *акт_файл;
bool начало_строки;
bool был_пробел;

SourceFile **все_вх_файлы;
int счётчик_файлов;
int ёмкость_вх_файлов;

// ---------------------------------------------------------------------------
// Source files

// The records of literal values and presumed places; place 0 is that of
// a token made outside any file (no name, no shift).
const TokenLiteral no_literal = {};
static TokenPlace *token_places;
static uint32_t place_count = 1, place_capacity;

TokenLiteral *new_literal(Token *tok) {
  TokenLiteral *lit = новая_запись<TokenLiteral>();
  *lit = *literal_of(tok);
  tok->literal = lit;
  return lit;
}

const TokenPlace *token_place(const Token *tok) {
  static const TokenPlace nowhere = {};
  return tok->place ? &token_places[tok->place] : &nowhere;
}

// Tokens of a file take their place in order, so the place made last for
// the file is nearly always the one asked for again.
uint32_t place_index(SourceFile *file, char *file_name, int line_delta) {
  if (!file_name && !line_delta) return 0;
  if (file && file->place && token_places[file->place].file_name == file_name &&
      token_places[file->place].line_delta == line_delta)
    return file->place;
  if (place_count >= place_capacity) {
    place_capacity = place_capacity ? place_capacity * 2 : 256;
    token_places = (TokenPlace *)перевыделить(token_places, place_capacity, sizeof(TokenPlace));
  }
  token_places[place_count] = {file_name, line_delta};
  if (file) file->place = place_count;
  return place_count++;
}

// The files and tokens themselves are the unit arena's.
void free_all_tokens(void) {
  free(token_places);
  token_places = nullptr;
  place_count = 1;
  place_capacity = 0;
  free(все_вх_файлы);
  все_вх_файлы = nullptr;
  счётчик_файлов = ёмкость_вх_файлов = 0;
}

SourceFile *new_file(char *name, int file_no, char *contents) {
  SourceFile *file = новая_запись<SourceFile>();
  file->name = name;
  file->display_name = name;
  file->file_number = file_no;
  file->contents = contents;
  return file;
}

SourceFile **get_input_files(void) {
  return все_вх_файлы;
}

static void добавить_вх_файл(SourceFile *file) {
  if (ёмкость_вх_файлов < счётчик_файлов + 2) {
    ёмкость_вх_файлов = ёмкость_вх_файлов ? ёмкость_вх_файлов * 2 : 16;
    все_вх_файлы =
        (SourceFile **)перевыделить(все_вх_файлы, ёмкость_вх_файлов, sizeof(SourceFile *));
  }
  все_вх_файлы[счётчик_файлов] = file;
  все_вх_файлы[счётчик_файлов + 1] = nullptr;
  счётчик_файлов++;
}

// ---------------------------------------------------------------------------
// Token predicates

// The digraphs (C95) are [ ] { } # ## spelt another way; a digraph token
// keeps its own text, so that -E and # print it as written, and compares
// equal to the punctuator it stands for.
static const char *digraph_meaning(Token *tok) {
  static constexpr const char *pairs[][2] = {
      {"<:", "["}, {":>", "]"}, {"<%", "{"}, {"%>", "}"}, {"%:", "#"}, {"%:%:", "##"},
  };
  if (tok->kind != TOKEN_PUNCT) return nullptr;
  for (auto &pair : pairs)
    if ((size_t)tok->length == strlen(pair[0]) && memcmp(tok->start, pair[0], strlen(pair[0])) == 0)
      return pair[1];
  return nullptr;
}

// The first characters settle nearly every comparison the parser makes.
bool equal(Token *tok, const char *op) {
  if (tok->length > 0 && tok->start[0] != op[0]) {
    char c = tok->start[0];
    if (c != '<' && c != ':' && c != '%') return false;
    const char *meaning = digraph_meaning(tok);
    return meaning && strcmp(meaning, op) == 0;
  }
  return strncmp(tok->start, op, tok->length) == 0 && op[tok->length] == '\0';
}

Token *skip(Token *tok, const char *op) {
  if (!equal(tok, op)) error_tok(tok, "ожидался '%s'", op);
  return tok->next;
}

bool consume(Token **rest, Token *tok, const char *str) {
  if (equal(tok, str)) {
    *rest = tok->next;
    return true;
  }
  *rest = tok;
  return false;
}

// ---------------------------------------------------------------------------
// Diagnostics

// The file whose line the printer is showing. A source line that holds
// invalid UTF-8 before the reported position makes the caret computation
// report that sequence through error_at; it must then count lines in the
// file being shown, which need not be the file being tokenized.
static char *показ_имя;
static char *показ_текст;

// A source line longer than this many bytes is shown as a window around
// the reported position: a generated file may hold megabytes on one line.
static const long ДЛИННАЯ_СТРОКА = 300;
static const long ПОЛОКНА = 120;
static const char МЕТКА_ОБРЕЗКИ[] = "...";

// Moves p back to the first byte of the UTF-8 sequence it is inside of, so a
// cut never splits a character.
static char *к_началу_символа(char *p, char *limit) {
  while (p > limit && ((unsigned char)*p & 0xC0) == 0x80)
    p--;
  return p;
}

// Prints the line [*line, *end) that holds loc, or the window of it around
// loc with a marker at each cut end; narrows *line and *end to what was
// printed and returns the columns the leading marker took.
static int показать_строку(char **line, char **end, char *loc) {
  int marker = 0;
  if (*end - *line > ДЛИННАЯ_СТРОКА) {
    char *from = loc - *line > ПОЛОКНА ? к_началу_символа(loc - ПОЛОКНА, *line) : *line;
    char *to = *end - loc > ПОЛОКНА ? к_началу_символа(loc + ПОЛОКНА, loc) : *end;
    if (from > *line) {
      fputs(МЕТКА_ОБРЕЗКИ, stderr);
      marker = (int)strlen(МЕТКА_ОБРЕЗКИ);
    }
    bool cut_end = to < *end;
    *line = from;
    *end = to;
    fprintf(stderr, "%.*s%s\n", (int)(to - from), from, cut_end ? МЕТКА_ОБРЕЗКИ : "");
    return marker;
  }
  fprintf(stderr, "%.*s\n", (int)(*end - *line), *line);
  return 0;
}

void формат_ошибки_в(char *filename, char *input, int line_no, char *loc, const char *fmt,
                     va_list ap) {
  char *line = loc;
  while (input < line && line[-1] != '\n')
    line--;
  char *end = loc;
  while (*end && *end != '\n')
    end++;

  // The indent is measured in columns, so a Cyrillic file name keeps the
  // caret aligned as well as an ASCII one.
  int header_len = snprintf(nullptr, 0, "%s:%d: ", filename, line_no);
  char *header = (char *)выделить(header_len + 1, 1);
  snprintf(header, header_len + 1, "%s:%d: ", filename, line_no);
  fputs(header, stderr);
  int indent = display_width_lenient(header, header_len);
  free(header);
  indent += показать_строку(&line, &end, loc);

  показ_имя = filename;
  показ_текст = input;
  int pos = indent + display_width(line, (int)(loc - line));
  показ_имя = показ_текст = nullptr;

  fprintf(stderr, "%*s", pos, "");
  fprintf(stderr, "^ ");
  vfprintf(stderr, fmt, ap);
  fprintf(stderr, "\n");
}

void error(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vfprintf(stderr, fmt, ap);
  fprintf(stderr, "\n");
  va_end(ap);
  exit(1);
}

void error_at(char *loc, const char *fmt, ...) {
  if (!показ_текст && !акт_файл) {
    va_list ap;
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    fprintf(stderr, "\n");
    va_end(ap);
    exit(1);
  }
  char *name = показ_текст ? показ_имя : акт_файл->name;
  char *input = показ_текст ? показ_текст : акт_файл->contents;
  int line_no = 1;
  for (char *p = input; p < loc && *p; p++)
    if (*p == '\n') line_no++;
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в(name, input, line_no, loc, fmt, ap);
  va_end(ap);
  exit(1);
}

// In a .i file the line markers name the file the user wrote.
static char *diagnostic_file_name(Token *tok) {
  return option_preprocessed_input && token_place(tok)->file_name ? token_place(tok)->file_name
                                                                  : tok->file->name;
}

void error_tok(Token *tok, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в(diagnostic_file_name(tok), tok->file->contents, tok->line_number, tok->start, fmt,
                  ap);
  va_end(ap);
  exit(1);
}

static void напечатать_в(char *filename, char *input, int line_no, char *loc, const char *fmt,
                         ...) {
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в(filename, input, line_no, loc, fmt, ap);
  va_end(ap);
}

void warning_at(char *filename, char *input, int line_no, char *loc, const char *flag,
                const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char *msg = формат_из(fmt, ap);
  va_end(ap);
  if (flag)
    напечатать_в(filename, input, line_no, loc, "предупреждение: %s [-W%s]", msg, flag);
  else
    напечатать_в(filename, input, line_no, loc, "предупреждение: %s", msg);
  free(msg);
}

// ---------------------------------------------------------------------------
// Loading and the normalising passes

// A NUL byte in a source file is whitespace with a warning, as gcc has it,
// one warning for each run of NULs and blanks; the text after it is still
// compiled. In a comment it goes unremarked. In a string or character
// literal it cannot be kept (the text is NUL-terminated from here on) and
// must not silently become another character, so there it is an error.
enum ЛексСостояние { ЛС_КОД, ЛС_СТРОКА, ЛС_СИМВОЛ, ЛС_КОММ_СТРОКИ, ЛС_КОММ_БЛОКА };

// The state after the bytes at p; *шаг receives how many were read.
static ЛексСостояние после_байта(ЛексСостояние st, char *p, char *end, int *шаг) {
  *шаг = 1;
  bool two = p + 1 < end;
  switch (st) {
  case ЛС_КОД:
    if (p[0] == '"') return ЛС_СТРОКА;
    if (p[0] == '\'') return ЛС_СИМВОЛ;
    if (two && p[0] == '/' && (p[1] == '/' || p[1] == '*')) {
      *шаг = 2;
      return p[1] == '/' ? ЛС_КОММ_СТРОКИ : ЛС_КОММ_БЛОКА;
    }
    return st;
  case ЛС_СТРОКА:
  case ЛС_СИМВОЛ:
    if (p[0] == '\\' && two) {
      *шаг = 2;
      return st;
    }
    if (p[0] == '\n' || p[0] == (st == ЛС_СТРОКА ? '"' : '\'')) return ЛС_КОД;
    return st;
  case ЛС_КОММ_СТРОКИ:
    return p[0] == '\n' ? ЛС_КОД : st;
  case ЛС_КОММ_БЛОКА:
    if (two && p[0] == '*' && p[1] == '/') {
      *шаг = 2;
      return ЛС_КОД;
    }
    return st;
  }
  return st;
}

static int номер_строки(char *text, char *loc) {
  int n = 1;
  for (char *p = text; p < loc; p++)
    if (*p == '\n') n++;
  return n;
}

static void убрать_нулевые_байты(char *path, char *buf, size_t len) {
  char **места = nullptr; // the first NUL of each run outside literals
  size_t число = 0;
  char *в_литерале = nullptr;
  bool в_серии = false;
  ЛексСостояние st = ЛС_КОД;
  char *end = buf + len;
  for (char *p = buf; p < end;) {
    if (*p == '\0') {
      if ((st == ЛС_СТРОКА || st == ЛС_СИМВОЛ) && !в_литерале) в_литерале = p;
      if (st == ЛС_КОД && !в_серии) {
        места = (char **)перевыделить(места, (число + 1), sizeof(char *));
        места[число++] = p;
      }
      в_серии = st == ЛС_КОД;
      p++;
      continue;
    }
    if (*p != ' ' && *p != '\t') в_серии = false;
    int шаг;
    st = после_байта(st, p, end, &шаг);
    p += шаг;
  }
  // Every NUL becomes a blank first, so that each reported line is shown
  // whole.
  for (char *p = buf; p < end; p++)
    if (*p == '\0') *p = ' ';
  if (в_литерале) {
    // The file has no record yet: a stand-in lets error_at show its line.
    SourceFile shown = {};
    shown.name = path;
    shown.contents = buf;
    акт_файл = &shown;
    error_at(в_литерале, "нулевой символ в литерале");
  }
  for (size_t k = 0; k < число; k++)
    warning_at(path, buf, номер_строки(buf, места[k]), места[k], nullptr,
               "нулевые символы пропущены");
  free(места);
}

// Opens the file to load. A directory opens like a file on Linux and then
// reads as empty, and so does a closed standard input: both are refused
// here, with errno telling why.
static FILE *открыть_исходный(char *path) {
  if (strcmp(path, "-") == 0) {
    if (fcntl(STDIN_FILENO, F_GETFD) == -1) return nullptr;
    return stdin;
  }
  FILE *fp = fopen(path, "r");
  if (!fp) return nullptr;
  struct stat st;
  if (fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    fclose(fp);
    errno = EISDIR;
    return nullptr;
  }
  return fp;
}

// Why a file could not be read: a directory is named as such.
const char *file_error_text(int err) {
  return err == EISDIR ? "это каталог" : strerror(err);
}

char *загрузить_файл(char *path) {
  FILE *fp = открыть_исходный(path);
  if (!fp) return nullptr;

  // The memory stream grows as it is written: a short write is memory.
  char *buf;
  size_t buflen;
  FILE *out = open_memstream(&buf, &buflen);
  if (!out) нехватка_памяти();
  for (;;) {
    char chunk[4096];
    size_t n = fread(chunk, 1, sizeof(chunk), fp);
    if (n == 0) break;
    if (fwrite(chunk, 1, n, out) != n) нехватка_памяти();
  }
  // A read error is no end of file: the text would be cut short.
  int read_error = ferror(fp) ? errno : 0;
  if (fp != stdin) fclose(fp);
  if (read_error) {
    fclose(out);
    free(buf);
    errno = read_error;
    return nullptr;
  }

  if (fflush(out) != 0) нехватка_памяти();
  if (memchr(buf, '\0', buflen)) убрать_нулевые_байты(path, buf, buflen);
  if (buflen == 0 || buf[buflen - 1] != '\n') fputc('\n', out);
  fputc('\0', out);
  if (fclose(out) != 0) нехватка_памяти();
  отследить_память(buf);
  return buf;
}

void нормализовать_переносы(char *p) {
  size_t i = 0, j = 0;
  while (p[i]) {
    if (p[i] == '\r') {
      p[j++] = '\n';
      i += p[i + 1] == '\n' ? 2 : 1;
    } else {
      p[j++] = p[i++];
    }
  }
  p[j] = '\0';
}

// Each removed backslash-newline is paid back after the next newline, so a
// logical line is joined while the lines after it keep their numbers.
void убрать_продолжения_строк(char *p) {
  size_t i = 0, j = 0;
  int n = 0;
  while (p[i]) {
    if (p[i] == '\\' && p[i + 1] == '\n') {
      i += 2;
      n++;
    } else if (p[i] == '\n') {
      p[j++] = p[i++];
      for (; n > 0; n--)
        p[j++] = '\n';
    } else {
      p[j++] = p[i++];
    }
  }
  for (; n > 0; n--)
    p[j++] = '\n';
  p[j] = '\0';
}

uint32_t разбор_универсального(char *p, int len) {
  uint32_t c = 0;
  for (int i = 0; i < len; i++) {
    if (!isxdigit((unsigned char)p[i])) return 0;
    c = (c << 4) | (uint32_t)знач_шестн_цифры(p[i]);
  }
  return c;
}

// The UTF-8 form of a name is never longer than the name (at most 4 bytes
// for the 10 of \UXXXXXXXX, 3 for the 6 of \uXXXX), so the pass works in place.
void раскрыть_универсальные(char *p) {
  char *q = p;
  while (*p) {
    if (есть_префикс(p, "\\u")) {
      uint32_t c = разбор_универсального(p + 2, 4);
      if (c) {
        p += 6;
        q += encode_utf8(q, c);
        continue;
      }
    } else if (есть_префикс(p, "\\U")) {
      uint32_t c = разбор_универсального(p + 2, 8);
      if (c) {
        p += 10;
        q += encode_utf8(q, c);
        continue;
      }
    } else if (p[0] == '\\' && p[1]) {
      *q++ = *p++;
      *q++ = *p++;
      continue;
    }
    *q++ = *p++;
  }
  *q = '\0';
}

// ---------------------------------------------------------------------------
// The tokenizer

// ---------------------------------------------------------------------------
// Comments that say falling into the next case label is meant, as gcc's
// -Wimplicit-fallthrough=N reads them. The text runs from p to end.

static bool был_комментарий_провала;

static const char *после_слова(const char *p, const char *end, const char *word) {
  size_t n = strlen(word);
  return (size_t)(end - p) >= n && !memcmp(p, word, n) ? p + n : nullptr;
}

static const char *пропустить_из(const char *p, const char *end, const char *set) {
  while (p < end && strchr(set, *p))
    p++;
  return p;
}

// `[ \t.!]*` and an optional `-...` to the end of the line.
static bool хвост_провала(const char *p, const char *end) {
  p = пропустить_из(p, end, " \t.!");
  if (p < end && *p == '-')
    while (p < end && *p != '\n' && *p != '\r')
      p++;
  return p == end;
}

// `word` at p; with `any_first`, its first letter in either case.
static const char *после_слова_п(const char *p, const char *end, const char *word, bool any_first) {
  if (!any_first || p == end || tolower((unsigned char)*p) != word[0])
    return после_слова(p, end, word);
  return после_слова(p + 1, end, word + 1);
}

// One of `ELSE,? ` and `INTENTIONAL(LY)? ` in the spelling of its row,
// before the words themselves.
static const char *приставка_провала(const char *p, const char *end, const char *else_w,
                                     const char *intent_w, const char *ly, bool any_first) {
  if (const char *q = после_слова_п(p, end, else_w, any_first)) {
    if (q < end && *q == ',') q++;
    if (q < end && *q == ' ') return q + 1;
  }
  if (const char *q = после_слова_п(p, end, intent_w, any_first)) {
    if (const char *r = после_слова(q, end, ly)) q = r;
    if (q < end && *q == ' ') return q + 1;
  }
  return p;
}

static const char *конец_thr(const char *p, const char *end, const char *thr, const char *ough,
                             const char *u) {
  p = p ? после_слова(p, end, thr) : nullptr;
  if (!p) return nullptr;
  if (const char *q = после_слова(p, end, ough)) return q;
  return после_слова(p, end, u);
}

// `FALL(S | |-)?THR(OUGH|U)` and its lower-case row.
static const char *слова_провала(const char *p, const char *end, bool upper) {
  p = после_слова(p, end, upper ? "FALL" : "fall");
  if (!p) return nullptr;
  const char *thr = upper ? "THR" : "thr";
  const char *const seps[] = {"", upper ? "S " : "s ", " ", "-"};
  for (const char *sep : seps)
    if (const char *q = конец_thr(после_слова(p, end, sep), end, thr, upper ? "OUGH" : "ough",
                                  upper ? "U" : "u"))
      return q;
  return nullptr;
}

// `Fall((s | |-)[Tt]|t)hr(ough|u)`.
static const char *слова_провала_с_прописной(const char *p, const char *end) {
  p = после_слова(p, end, "Fall");
  if (!p) return nullptr;
  if (const char *q = конец_thr(p, end, "thr", "ough", "u")) return q;
  static const char *const seps[] = {"s ", " ", "-"};
  for (const char *sep : seps) {
    const char *q = после_слова(p, end, sep);
    if (q && q < end && (*q == 'T' || *q == 't'))
      if (const char *r = конец_thr(q + 1, end, "hr", "ough", "u")) return r;
  }
  return nullptr;
}

static bool уровень3(const char *p, const char *end) {
  if (после_слова(p, end, "-fallthrough") == end || после_слова(p, end, "@fallthrough@") == end)
    return true;
  if (const char *q = после_слова(p, end, "lint -fallthrough"))
    if (пропустить_из(q, end, " \t") == end) return true;
  p = пропустить_из(p, end, " \t.!");
  const char *q =
      слова_провала(приставка_провала(p, end, "ELSE", "INTENTIONAL", "LY", false), end, true);
  if (!q)
    q = слова_провала_с_прописной(приставка_провала(p, end, "Else", "Intentional", "ly", false),
                                  end);
  if (!q)
    q = слова_провала(приставка_провала(p, end, "else", "intentional", "ly", true), end, false);
  return q && хвост_провала(q, end);
}

static bool уровень4(const char *p, const char *end) {
  if (после_слова(p, end, "-fallthrough") == end || после_слова(p, end, "@fallthrough@") == end)
    return true;
  if (const char *q = после_слова(p, end, "lint -fallthrough"))
    if (пропустить_из(q, end, " \t") == end) return true;
  const char *q = конец_thr(пропустить_из(p, end, " \t"), end, "FALLTHR", "OUGH", "U");
  return q && пропустить_из(q, end, " \t") == end;
}

// `.*falls?[ \t-]*thr(ough|u).*`, in any case.
static bool уровень2(const char *p, const char *end) {
  for (; p + 4 <= end; p++) {
    if (strncasecmp(p, "fall", 4) != 0) continue;
    const char *q = p + 4;
    if (q < end && (*q == 's' || *q == 'S')) q++;
    q = пропустить_из(q, end, " \t-");
    if (end - q >= 3 && strncasecmp(q, "thr", 3) == 0) {
      q += 3;
      if ((end - q >= 4 && strncasecmp(q, "ough", 4) == 0) || (q < end && (*q == 'u' || *q == 'U')))
        return true;
    }
  }
  return false;
}

static bool комментарий_провала(const char *p, const char *end) {
  switch (fallthrough_comment_level) {
  case 1:
    return true;
  case 2:
    return уровень2(p, end);
  case 3:
    return уровень3(p, end);
  case 4:
    return уровень4(p, end);
  default:
    return false;
  }
}

Token *создать_токен(TokenKind kind, char *start, char *end) {
  Token *tok = новая_запись<Token>();
  tok->kind = kind;
  tok->start = start;
  tok->length = (int)(end - start);
  tok->file = акт_файл;
  tok->place = place_index(акт_файл, акт_файл->display_name, 0);
  tok->at_line_start = начало_строки;
  tok->space_before = был_пробел;
  tok->after_fallthrough_comment = был_комментарий_провала;
  начало_строки = был_пробел = был_комментарий_провала = false;
  return tok;
}

bool есть_префикс(const char *p, const char *q) {
  return strncmp(p, q, strlen(q)) == 0;
}

// In assembly run through the preprocessor `$` marks an immediate
// (`$RESULT`), so there it is no identifier character, as in gcc.
static bool is_dollar_ident(unsigned char c) {
  return c == '$' && !option_assembler_input;
}

static bool is_ascii_ident1(unsigned char c) {
  return isalpha(c) || c == '_' || is_dollar_ident(c);
}

static int разбор_идентификатора(char *start) {
  char *p = start;
  unsigned char c0 = (unsigned char)*p;
  if (c0 < 0x80) {
    if (!is_ascii_ident1(c0)) return 0;
    p++;
  } else {
    char *q;
    if (!utf8_length(p) || !is_ident1(decode_utf8(&q, p))) return 0;
    p = q;
  }
  for (;;) {
    unsigned char c = (unsigned char)*p;
    if (c < 0x80) {
      if (!isalnum(c) && c != '_' && !is_dollar_ident(c)) break;
      p++;
      continue;
    }
    char *q;
    if (!utf8_length(p) || !is_ident2(decode_utf8(&q, p))) break;
    p = q;
  }
  return (int)(p - start);
}

// Where two punctuators share a prefix the longer one comes first.
static constexpr const char *пунктуаторы[] = {
    "<<=", ">>=", "...", "==", "!=", "<=", ">=", "->", "+=", "-=", "*=", "/=",
    "++",  "--",  "%=",  "&=", "|=", "^=", "&&", "||", "<<", ">>", "##",
};

// Assembly keeps "%:" and "<%" apart: there "%" starts a register name.
static constexpr const char *диграфы[] = {"%:%:", "<:", ":>", "<%", "%>", "%:"};

static int разбор_пунктуатора(char *p) {
  if (!option_assembler_input)
    for (const char *dg : диграфы)
      if (p[0] == dg[0] && есть_префикс(p, dg)) return (int)strlen(dg);
  for (const char *kw : пунктуаторы)
    if (p[0] == kw[0] && есть_префикс(p, kw)) return (int)strlen(kw);
  return ispunct((unsigned char)*p) ? 1 : 0;
}

// A preprocessing number (C11 6.4.8) goes on through digits, identifier
// characters (so 1_000 and the paste of 1 and _ are one token), dots and
// the signs after an exponent letter.
static char *разбор_пп_числа(char *p) {
  p++;
  for (;;) {
    unsigned char c = (unsigned char)*p;
    if (c && p[1] && strchr("eEpP", c) && strchr("+-", p[1])) {
      p += 2;
    } else if (isalnum(c) || c == '.' || c == '_' || c == '$') {
      p++;
    } else if (c == '\'' && c23_mode && (isalnum((unsigned char)p[1]) || p[1] == '_')) {
      p++; // C23: pp-number ' digit, pp-number ' nondigit
    } else if (c >= 0x80) {
      char *q;
      if (!utf8_length(p) || !is_ident2(decode_utf8(&q, p))) return p;
      p = q;
    } else {
      return p;
    }
  }
}

// A string literal of any prefix, or null if none starts at p.
static Token *строковый_литерал(char *p) {
  if (*p == '"') return разбор_строкового_литерала(p, p);
  if (есть_префикс(p, "u8\"")) return разбор_строкового_литерала(p, p + 2);
  if (есть_префикс(p, "u\"")) return разбор_utf16_строки(p, p + 1);
  if (есть_префикс(p, "L\"")) return разбор_utf32_строки(p, p + 1, ty_int);
  if (есть_префикс(p, "U\"")) return разбор_utf32_строки(p, p + 1, ty_uint);
  return nullptr;
}

// C23's u8'c': an unsigned char holding one UTF-8 code unit, so a character
// beyond ASCII (two bytes or more) or several characters do not fit.
static Token *utf8_символ(char *p) {
  Token *tok = разбор_симв_литерала(p, p + 2, ty_uchar);
  bool escape = p[3] == '\\';
  if (literal_of(tok)->value > 0xFF || (!escape && ((unsigned char)p[3] >= 0x80 || p[4] != '\'')))
    error_at(p, "символьная константа u8 должна умещаться в один байт UTF-8");
  return tok;
}

// A character literal of any prefix, its value reduced to what the prefix
// allows, or null if none starts at p.
static Token *символьный_литерал(char *p) {
  // The reader itself narrows a plain literal: one character is a signed
  // char, several make an int.
  if (*p == '\'') return разбор_симв_литерала(p, p, ty_int);
  if (есть_префикс(p, "u'")) {
    Token *tok = разбор_симв_литерала(p, p + 1, ty_ushort);
    tok->literal->value &= 0xFFFF;
    return tok;
  }
  if (есть_префикс(p, "L'")) return разбор_симв_литерала(p, p + 1, ty_int);
  if (c23_mode && есть_префикс(p, "u8'")) return utf8_символ(p);
  if (есть_префикс(p, "U'")) return разбор_симв_литерала(p, p + 1, ty_uint);
  return nullptr;
}

// The opening quote of the string or character literal that starts at p,
// prefix included, or null.
static char *кавычка_литерала(char *p) {
  if (*p == '"' || *p == '\'') return p;
  if (есть_префикс(p, "u8\"") || (c23_mode && есть_префикс(p, "u8'"))) return p + 2;
  if (*p && strchr("uLU", *p) && (p[1] == '"' || p[1] == '\'')) return p + 1;
  return nullptr;
}

// The closing quote of the literal opened by the quote, or null when it
// does not end on its own line. Both kinds end at the next unescaped quote
// of their own; an escaped newline cannot occur, as the lines were spliced.
static char *конец_литерала(char *quote) {
  char *p = quote + 1;
  for (; *p != *quote; p++) {
    if (*p == '\\' && p[1] && p[1] != '\n')
      p++;
    else if (*p == '\n' || *p == '\0')
      return nullptr;
  }
  return p;
}

// Whether the literal from quote to its closing quote holds bytes that are
// no UTF-8 and that its reader would decode: the readers of character
// constants and of u"", U"" and L"" strings do; a plain or u8 string keeps
// its bytes as they are.
static bool литерал_с_плохим_utf8(char *p, char *quote, char *close) {
  if (*quote == '"' && (quote == p || quote == p + 2)) return false;
  for (char *q = quote + 1; q < close;) {
    if (*q == '\\') {
      q += 2;
    } else if ((unsigned char)*q >= 0x80) {
      int len = utf8_length(q);
      if (!len) return true;
      q += len;
    } else {
      q++;
    }
  }
  return false;
}

// A literal without its closing quote is valid text where it is never read
// as C: in a skipped group (#if 0 ... it's ... #endif) or the body of a
// macro that is never expanded. So it becomes a placeholder punctuator that
// runs to the end of the line, and convert_pp_tokens reports it if it
// survives preprocessing. No other punctuator starts with a quote or letter.
// A literal with bytes that are no UTF-8 is the same kind of placeholder,
// and so is each such byte outside literals: gcc skips them in a group
// that is not taken. No punctuator starts with a byte above 0x7F either.
static bool заглушка_литерала(Token *tok) {
  return tok->kind == TOKEN_PUNCT &&
         (isalpha((unsigned char)*tok->start) || *tok->start == '"' || *tok->start == '\'');
}

static bool заглушка_utf8(Token *tok) {
  return tok->kind == TOKEN_PUNCT && (unsigned char)*tok->start >= 0x80;
}

// The token that starts at p, which is neither whitespace nor a comment.
static Token *следующий_токен(char *p) {
  if (isdigit((unsigned char)*p) || (*p == '.' && isdigit((unsigned char)p[1])))
    return создать_токен(TOKEN_PP_NUM, p, разбор_пп_числа(p));
  if (char *quote = кавычка_литерала(p)) {
    char *close = конец_литерала(quote);
    if (!close) return создать_токен(TOKEN_PUNCT, p, strchrnul(p, '\n'));
    if (литерал_с_плохим_utf8(p, quote, close)) return создать_токен(TOKEN_PUNCT, p, close + 1);
  }
  if ((unsigned char)*p >= 0x80 && !utf8_length(p)) return создать_токен(TOKEN_PUNCT, p, p + 1);
  if (Token *tok = строковый_литерал(p)) return tok;
  if (Token *tok = символьный_литерал(p)) return tok;
  if (int len = разбор_идентификатора(p)) return создать_токен(TOKEN_IDENT, p, p + len);
  if (int len = разбор_пунктуатора(p)) return создать_токен(TOKEN_PUNCT, p, p + len);
  error_at(p, "недопустимый токен");
}

Token *tokenize(SourceFile *file) {
  акт_файл = file;
  char *p = file->contents;
  Token head = {};
  Token *cur = &head;
  начало_строки = true;
  был_пробел = false;

  while (*p) {
    if (есть_префикс(p, "//")) {
      char *text = p + 2;
      p += 2;
      while (*p && *p != '\n')
        p++;
      был_комментарий_провала |= комментарий_провала(text, p);
      был_пробел = true;
      continue;
    }
    if (есть_префикс(p, "/*")) {
      char *q = strstr(p + 2, "*/");
      if (!q) error_at(p, "незакрытый блочный комментарий");
      был_комментарий_провала |= комментарий_провала(p + 2, q);
      p = q + 2;
      был_пробел = true;
      continue;
    }
    if (*p == '\n') {
      p++;
      начало_строки = true;
      был_пробел = false;
      continue;
    }
    if (isspace((unsigned char)*p)) {
      p++;
      был_пробел = true;
      continue;
    }

    Token *tok = следующий_токен(p);
    cur = cur->next = tok;
    p += tok->length;
  }

  cur->next = создать_токен(TOKEN_EOF, p, p);
  назначить_номера_строк(head.next);
  return head.next;
}

// One walk over the text: tokens are in text order, so each is numbered
// when the walk reaches its first byte.
void назначить_номера_строк(Token *tok) {
  char *p = акт_файл->contents;
  int n = 1;
  for (;;) {
    while (tok && p == tok->start) {
      tok->line_number = n;
      tok = tok->next;
    }
    if (!*p) break;
    if (*p == '\n') n++;
    p++;
  }
}

Token *tokenize_file(char *path) {
  char *p = загрузить_файл(path);
  if (!p) return nullptr;
  if (есть_префикс(p, "\xef\xbb\xbf")) p += 3;
  нормализовать_переносы(p);
  убрать_продолжения_строк(p);
  раскрыть_универсальные(p);

  SourceFile *file = new_file(path, счётчик_файлов + 1, p);
  добавить_вх_файл(file);
  return tokenize(file);
}

// The literal is read again from its first byte, taken as the opening quote,
// while its own file is the current one, so a decoding error in the wider
// reading names the right file and line.
Token *tokenize_string_literal(Token *tok, Type *basety) {
  SourceFile *saved = акт_файл;
  акт_файл = tok->file;
  Token *t = basety->size == 2 ? разбор_utf16_строки(tok->start, tok->start)
                               : разбор_utf32_строки(tok->start, tok->start, basety);
  акт_файл = saved;
  t->place = tok->place;
  t->line_number = tok->line_number;
  t->at_line_start = tok->at_line_start;
  t->space_before = tok->space_before;
  t->hideset = tok->hideset;
  t->origin = tok->origin;
  t->next = tok->next;
  return t;
}

// ---------------------------------------------------------------------------
// Keywords

// Every spelling of the table, English and Russian.
static constexpr KeywordSpelling написания[] = {
#define ROW(id, english, russian, keyword, c23)                                                    \
  {english, KW_##id, keyword, c23}, {russian, KW_##id, keyword && !(sizeof russian == 1), c23},
#define KEYWORD(id, english, russian) ROW(id, english, russian, true, false)
#define KEYWORD_C23(id, english, russian) ROW(id, english, russian, true, true)
#define KEYWORD_EN(id, english, russian)                                                           \
  {english, KW_##id, true, false}, {russian, KW_##id, false, false},
#define SPELLING(id, english, russian) ROW(id, english, russian, false, false)
#include "keywords.def"
#undef ROW
};

const KeywordSpelling *keyword_spelling(Token *tok) {
  static HashMap map;
  if (map.capacity == 0)
    for (const KeywordSpelling &w : написания)
      if (*w.spelling) хеш_вставить(&map, w.spelling, (void *)&w);
  return (const KeywordSpelling *)хеш_получить2(&map, tok->start, tok->length);
}

// The C23 words are keywords only in the C23 modes: `int bool;` is a
// declaration of a variable under -std=c11.
bool зарезервированное_слово(Token *tok) {
  const KeywordSpelling *w = keyword_spelling(tok);
  return w && w->keyword && (!w->c23 || c23_mode);
}

// Reading the literal once more, with its own file current, reports it
// exactly as the tokenizer would have: the same message at the same place.
[[noreturn]] static void сообщить_о_незакрытом(Token *tok) {
  акт_файл = tok->file;
  if (!строковый_литерал(tok->start)) символьный_литерал(tok->start);
  error_tok(tok, *кавычка_литерала(tok->start) == '"' ? "незакрытый строковый литерал"
                                                      : "незакрытый символьный литерал");
}

void convert_pp_tokens(Token *tok) {
  for (Token *t = tok; t->kind != TOKEN_EOF; t = t->next) {
    if (заглушка_литерала(t)) сообщить_о_незакрытом(t);
    if (заглушка_utf8(t)) {
      акт_файл = t->file;
      char *next;
      decode_utf8(&next, t->start);
    }
    const KeywordSpelling *w = t->kind == TOKEN_IDENT ? keyword_spelling(t) : nullptr;
    if (w && (!w->c23 || c23_mode)) {
      t->keyword = w->id;
      if (w->keyword) t->kind = TOKEN_KEYWORD;
    } else if (t->kind == TOKEN_PP_NUM)
      преобразовать_пп_число(t);
    else if (t->kind == TOKEN_STR || t->kind == TOKEN_NUM)
      проверить_литерал(t);
  }
}
