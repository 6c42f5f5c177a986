// tokenize.cpp: source files and tokens, the diagnostics with their caret
// line, the registry of the lexical stage's allocations, loading and
// normalising source text, the tokenizer and the keyword set.
#include "vexa.h"

SourceFile *акт_файл;
bool начало_строки;
bool был_пробел;

SourceFile **все_вх_файлы;
int счётчик_файлов;
int ёмкость_вх_файлов;

void **все_выделения;
int счётчик_выделений;
int ёмкость_выделений;

// ---------------------------------------------------------------------------
// Tracked allocations and source files

void отследить_память(void *p) {
  if (!p) return;
  if (счётчик_выделений == ёмкость_выделений) {
    ёмкость_выделений = ёмкость_выделений ? ёмкость_выделений * 2 : 1024;
    все_выделения = (void **)realloc(все_выделения, sizeof(void *) * ёмкость_выделений);
  }
  все_выделения[счётчик_выделений++] = p;
}

void free_all_tokens(void) {
  for (int i = 0; i < счётчик_выделений; i++)
    free(все_выделения[i]);
  free(все_выделения);
  все_выделения = nullptr;
  счётчик_выделений = ёмкость_выделений = 0;
  free(все_вх_файлы);
  все_вх_файлы = nullptr;
  счётчик_файлов = ёмкость_вх_файлов = 0;
}

SourceFile *new_file(char *name, int file_no, char *contents) {
  SourceFile *file = (SourceFile *)calloc(1, sizeof(SourceFile));
  file->name = name;
  file->display_name = name;
  file->file_number = file_no;
  file->contents = contents;
  отследить_память(file);
  return file;
}

SourceFile **get_input_files(void) {
  return все_вх_файлы;
}

static void добавить_вх_файл(SourceFile *file) {
  if (ёмкость_вх_файлов < счётчик_файлов + 2) {
    ёмкость_вх_файлов = ёмкость_вх_файлов ? ёмкость_вх_файлов * 2 : 16;
    все_вх_файлы = (SourceFile **)realloc(все_вх_файлы, sizeof(SourceFile *) * ёмкость_вх_файлов);
  }
  все_вх_файлы[счётчик_файлов] = file;
  все_вх_файлы[счётчик_файлов + 1] = nullptr;
  счётчик_файлов++;
}

// ---------------------------------------------------------------------------
// Token predicates

// The first characters settle nearly every comparison the parser makes.
bool equal(Token *tok, const char *op) {
  if (tok->length > 0 && tok->start[0] != op[0]) return false;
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
  char *header = (char *)malloc(header_len + 1);
  snprintf(header, header_len + 1, "%s:%d: ", filename, line_no);
  fputs(header, stderr);
  int indent = display_width_lenient(header, header_len);
  free(header);
  fprintf(stderr, "%.*s\n", (int)(end - line), line);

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
  return option_preprocessed_input && tok->file_name ? tok->file_name : tok->file->name;
}

void error_tok(Token *tok, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в(diagnostic_file_name(tok), tok->file->contents, tok->line_number, tok->start, fmt,
                  ap);
  va_end(ap);
  exit(1);
}

void warn_tok(Token *tok, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в(diagnostic_file_name(tok), tok->file->contents, tok->line_number, tok->start, fmt,
                  ap);
  va_end(ap);
}

// ---------------------------------------------------------------------------
// Loading and the normalising passes

char *загрузить_файл(char *path) {
  FILE *fp;
  if (strcmp(path, "-") == 0) {
    fp = stdin;
  } else {
    fp = fopen(path, "r");
    if (!fp) return nullptr;
  }

  char *buf;
  size_t buflen;
  FILE *out = open_memstream(&buf, &buflen);
  for (;;) {
    char chunk[4096];
    size_t n = fread(chunk, 1, sizeof(chunk), fp);
    if (n == 0) break;
    fwrite(chunk, 1, n, out);
  }
  if (fp != stdin) fclose(fp);

  fflush(out);
  if (buflen == 0 || buf[buflen - 1] != '\n') fputc('\n', out);
  fputc('\0', out);
  fclose(out);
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

Token *создать_токен(TokenKind kind, char *start, char *end) {
  Token *tok = (Token *)calloc(1, sizeof(Token));
  отследить_память(tok);
  tok->kind = kind;
  tok->start = start;
  tok->length = (int)(end - start);
  tok->file = акт_файл;
  tok->file_name = акт_файл->display_name;
  tok->at_line_start = начало_строки;
  tok->space_before = был_пробел;
  начало_строки = был_пробел = false;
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
    if (!is_ident1(decode_utf8(&q, p))) return 0;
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
    if (!is_ident2(decode_utf8(&q, p))) break;
    p = q;
  }
  return (int)(p - start);
}

// Where two punctuators share a prefix the longer one comes first.
static constexpr const char *пунктуаторы[] = {
    "<<=", ">>=", "...", "==", "!=", "<=", ">=", "->", "+=", "-=", "*=", "/=",
    "++",  "--",  "%=",  "&=", "|=", "^=", "&&", "||", "<<", ">>", "##",
};

static int разбор_пунктуатора(char *p) {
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
    } else if (c >= 0x80) {
      char *q;
      if (!is_ident2(decode_utf8(&q, p))) return p;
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

// A character literal of any prefix, its value reduced to what the prefix
// allows, or null if none starts at p.
static Token *символьный_литерал(char *p) {
  // The reader itself narrows a plain literal: one character is a signed
  // char, several make an int.
  if (*p == '\'') return разбор_симв_литерала(p, p, ty_int);
  if (есть_префикс(p, "u'")) {
    Token *tok = разбор_симв_литерала(p, p + 1, ty_ushort);
    tok->value &= 0xFFFF;
    return tok;
  }
  if (есть_префикс(p, "L'")) return разбор_симв_литерала(p, p + 1, ty_int);
  if (есть_префикс(p, "U'")) return разбор_симв_литерала(p, p + 1, ty_uint);
  return nullptr;
}

// The opening quote of the string or character literal that starts at p,
// prefix included, or null.
static char *кавычка_литерала(char *p) {
  if (*p == '"' || *p == '\'') return p;
  if (есть_префикс(p, "u8\"")) return p + 2;
  if (*p && strchr("uLU", *p) && (p[1] == '"' || p[1] == '\'')) return p + 1;
  return nullptr;
}

// Whether the literal opened by the quote ends on its own line. Both kinds
// end at the next unescaped quote of their own; an escaped newline cannot
// occur, as the lines were spliced.
static bool литерал_закрыт(char *quote) {
  for (char *p = quote + 1; *p != *quote; p++) {
    if (*p == '\\' && p[1] && p[1] != '\n')
      p++;
    else if (*p == '\n' || *p == '\0')
      return false;
  }
  return true;
}

// A literal without its closing quote is valid text where it is never read
// as C: in a skipped group (#if 0 ... it's ... #endif) or the body of a
// macro that is never expanded. So it becomes a placeholder punctuator that
// runs to the end of the line, and convert_pp_tokens reports it if it
// survives preprocessing. No other punctuator starts with a quote or letter.
static bool заглушка_литерала(Token *tok) {
  return tok->kind == TOKEN_PUNCT &&
         (isalpha((unsigned char)*tok->start) || *tok->start == '"' || *tok->start == '\'');
}

// The token that starts at p, which is neither whitespace nor a comment.
static Token *следующий_токен(char *p) {
  if (isdigit((unsigned char)*p) || (*p == '.' && isdigit((unsigned char)p[1])))
    return создать_токен(TOKEN_PP_NUM, p, разбор_пп_числа(p));
  if (char *quote = кавычка_литерала(p); quote && !литерал_закрыт(quote))
    return создать_токен(TOKEN_PUNCT, p, strchrnul(p, '\n'));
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
      p += 2;
      while (*p && *p != '\n')
        p++;
      был_пробел = true;
      continue;
    }
    if (есть_префикс(p, "/*")) {
      char *q = strstr(p + 2, "*/");
      if (!q) error_at(p, "незакрытый блочный комментарий");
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
  t->file_name = tok->file_name;
  t->line_number = tok->line_number;
  t->line_delta = tok->line_delta;
  t->at_line_start = tok->at_line_start;
  t->space_before = tok->space_before;
  t->hideset = tok->hideset;
  t->origin = tok->origin;
  t->next = tok->next;
  return t;
}

// ---------------------------------------------------------------------------
// Keywords

static constexpr const char *ключевые_слова[] = {
#define KEYWORD(spelling, twin) spelling,
#include "keywords.def"
#undef KEYWORD
};

bool зарезервированное_слово(Token *tok) {
  static HashMap map;
  if (map.capacity == 0)
    for (const char *kw : ключевые_слова)
      хеш_вставить(&map, kw, (void *)1);
  return хеш_получить2(&map, tok->start, tok->length) != nullptr;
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
    if (заглушка_литерала(t))
      сообщить_о_незакрытом(t);
    else if (зарезервированное_слово(t))
      t->kind = TOKEN_KEYWORD;
    else if (t->kind == TOKEN_PP_NUM)
      преобразовать_пп_число(t);
  }
}
