// translate.cpp: `--translate=ru` and `--translate=en` rewrite one source
// file into the other language of C: keywords, directive names, the
// `defined` operator, `#pragma once` and the predefined names that have a
// twin (the predefined identifiers such as `__func__` are kept: each spelling
// is an object of its own). Every other byte (comments, spacing, line breaks, literals, header
// names, identifiers) is copied as it stands, and included files are not read,
// so a translated file compiles to the same program as its original.
#include "vexa.h"

#include <string>
#include <unordered_map>

namespace {

using WordMap = std::unordered_map<std::string, std::string>;

// The three vocabularies of a line: ordinary words (keywords and predefined
// names), directive names, and the words that only a directive gives meaning.
struct Vocabulary {
  WordMap words;
  WordMap directives;
  WordMap defined;
  WordMap once;
};

struct Pair {
  const char *english;
  const char *russian;
};

// The table's pairs; a keyword without a Russian form has "" for it.
constexpr Pair keyword_pairs[] = {
#define KEYWORD(id, english, russian) {english, russian},
#define KEYWORD_C23(id, english, russian)
#define SPELLING(id, english, russian) {english, russian},
#include "keywords.def"
};

// C23's words are translated only under -std=c23, where they are keywords.
constexpr Pair c23_keyword_pairs[] = {
#define KEYWORD_C23(id, english, russian) {english, russian},
#include "keywords.def"
};

constexpr Pair predefined_pairs[] = {
#define DYNAMIC(english, russian, handler) {english, russian},
#define FIXED(english, russian) {english, russian},
#include "predefined_names.def"
};

struct DirectiveRow {
  const char *id;
  const char *english;
  const char *russian;
};

constexpr DirectiveRow directive_rows[] = {
#define DIRECTIVE(id, english, russian) {#id, english, russian},
#include "preprocess/directives.def"
#undef DIRECTIVE
};

void add_pair(WordMap &map, const Pair &p, bool to_russian) {
  if (!*p.russian || strcmp(p.english, p.russian) == 0) return;
  if (to_russian)
    map[p.english] = p.russian;
  else
    map[p.russian] = p.english;
}

Vocabulary make_vocabulary(bool to_russian) {
  Vocabulary v;
  for (const Pair &p : keyword_pairs)
    add_pair(v.words, p, to_russian);
  if (c23_mode)
    for (const Pair &p : c23_keyword_pairs)
      add_pair(v.words, p, to_russian);
  for (const Pair &p : predefined_pairs)
    add_pair(v.words, p, to_russian);
  for (const DirectiveRow &d : directive_rows) {
    Pair p = {d.english, d.russian};
    if (strcmp(d.id, "DEFINED") == 0)
      add_pair(v.defined, p, to_russian);
    else if (strcmp(d.id, "ONCE") == 0)
      add_pair(v.once, p, to_russian);
    else
      add_pair(v.directives, p, to_russian);
  }
  return v;
}

// What the rest of a directive line may translate.
enum LineKind {
  LINE_CODE,      // ordinary source, or a directive whose operands are code
  LINE_INCLUDE,   // #include: a header name, then code
  LINE_CONDITION, // #if and #elif: code and `defined`
  LINE_PRAGMA,    // #pragma: only `once` as its first word
  LINE_TEXT,      // #error, #warning and unknown directives: nothing at all
};

LineKind kind_of_directive(const char *english) {
  if (!strcmp(english, "include") || !strcmp(english, "include_next")) return LINE_INCLUDE;
  if (!strcmp(english, "if") || !strcmp(english, "elif")) return LINE_CONDITION;
  if (!strcmp(english, "pragma")) return LINE_PRAGMA;
  if (!strcmp(english, "error") || !strcmp(english, "warning")) return LINE_TEXT;
  return LINE_CODE;
}

const char *english_directive(const std::string &word) {
  for (const DirectiveRow &d : directive_rows)
    if (word == d.english || word == d.russian) return d.english;
  return nullptr;
}

struct Scanner {
  const char *p;
  const char *end;
  std::string out;
  const Vocabulary *vocab;
  bool line_start = true; // nothing but blanks and comments since the newline
  bool in_directive = false;
  LineKind line = LINE_CODE;
  int words_on_line = 0; // words after the directive name
};

bool is_word_start(unsigned char c) {
  return isalpha(c) || c == '_' || c == '$' || c >= 0x80;
}

bool is_word_char(unsigned char c) {
  return isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

bool at_splice(const char *p, const char *end) {
  return p[0] == '\\' && p + 1 < end &&
         (p[1] == '\n' || (p[1] == '\r' && p + 2 < end && p[2] == '\n'));
}

void copy(Scanner &s, const char *to) {
  s.out.append(s.p, to);
  s.p = to;
}

const char *skip_line_comment(const char *p, const char *end) {
  while (p < end && *p != '\n')
    p += at_splice(p, end) ? 2 : 1;
  return p;
}

const char *skip_block_comment(const char *p, const char *end) {
  for (p += 2; p < end; p++)
    if (p[0] == '*' && p + 1 < end && p[1] == '/') return p + 2;
  return end;
}

// A string or character literal, or a header name: up to the closing
// delimiter, or to the end of the line when there is none.
const char *skip_quoted(const char *p, const char *end, char close) {
  for (p++; p < end && *p != '\n'; p++) {
    if (*p == '\\' && close != '>' && p + 1 < end)
      p++;
    else if (*p == close)
      return p + 1;
  }
  return p;
}

const char *skip_number(const char *p, const char *end) {
  for (p++; p < end; p++) {
    if ((*p == '+' || *p == '-') && strchr("eEpP", p[-1])) continue;
    // A digit separator, as in 1'000'000.
    if (*p == '\'' && p + 1 < end && is_word_char((unsigned char)p[1])) continue;
    if (!is_word_char((unsigned char)*p) && *p != '.') break;
  }
  return p;
}

const char *skip_word(const char *p, const char *end) {
  while (p < end) {
    if (is_word_char((unsigned char)*p))
      p++;
    else if (*p == '\\' && p + 1 < end && (p[1] == 'u' || p[1] == 'U'))
      p += 2;
    else
      break;
  }
  return p;
}

const std::string *lookup(const WordMap &map, const std::string &word) {
  auto it = map.find(word);
  return it == map.end() ? nullptr : &it->second;
}

// The replacement for a word in its place on the line, or null to keep it.
const std::string *translate_word(Scanner &s, const std::string &word) {
  if (!s.in_directive) return lookup(s.vocab->words, word);
  int index = s.words_on_line++;
  if (index == 0) {
    const char *english = english_directive(word);
    s.line = english ? kind_of_directive(english) : LINE_TEXT;
    return lookup(s.vocab->directives, word);
  }
  switch (s.line) {
  case LINE_TEXT:
    return nullptr;
  case LINE_PRAGMA:
    return index == 1 ? lookup(s.vocab->once, word) : nullptr;
  case LINE_CONDITION:
    if (const std::string *d = lookup(s.vocab->defined, word)) return d;
    return lookup(s.vocab->words, word);
  default:
    return lookup(s.vocab->words, word);
  }
}

void end_line(Scanner &s) {
  s.line_start = true;
  s.in_directive = false;
  s.line = LINE_CODE;
  s.words_on_line = 0;
}

void scan_word(Scanner &s) {
  const char *start = s.p;
  const char *stop = skip_word(s.p, s.end);
  std::string word(start, stop);
  s.p = stop;
  if (const std::string *twin = translate_word(s, word))
    s.out += *twin;
  else
    s.out += word;
  // A header name follows the directive name of an #include.
  if (s.in_directive && s.line == LINE_INCLUDE && s.words_on_line == 1) {
    const char *q = s.p;
    while (q < s.end && (*q == ' ' || *q == '\t'))
      q++;
    if (q < s.end && *q == '<') copy(s, skip_quoted(q, s.end, '>'));
  }
}

void scan(Scanner &s) {
  while (s.p < s.end) {
    unsigned char c = (unsigned char)*s.p;
    if (c == '\n') {
      copy(s, s.p + 1);
      end_line(s);
    } else if (at_splice(s.p, s.end)) {
      copy(s, s.p + (s.p[1] == '\n' ? 2 : 3));
    } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r') {
      copy(s, s.p + 1);
    } else if (c == '/' && s.p + 1 < s.end && s.p[1] == '/') {
      copy(s, skip_line_comment(s.p, s.end));
    } else if (c == '/' && s.p + 1 < s.end && s.p[1] == '*') {
      copy(s, skip_block_comment(s.p, s.end));
    } else if (s.line_start && (c == '#' || (c == '%' && s.p + 1 < s.end && s.p[1] == ':'))) {
      copy(s, s.p + (c == '#' ? 1 : 2));
      s.line_start = false;
      s.in_directive = true;
    } else {
      s.line_start = false;
      if (c == '"' || c == '\'')
        copy(s, skip_quoted(s.p, s.end, (char)c));
      else if (isdigit(c) || (c == '.' && s.p + 1 < s.end && isdigit((unsigned char)s.p[1])))
        copy(s, skip_number(s.p, s.end));
      else if (is_word_start(c) ||
               (c == '\\' && s.p + 1 < s.end && (s.p[1] == 'u' || s.p[1] == 'U')))
        scan_word(s);
      else
        copy(s, s.p + 1);
    }
  }
}

char *read_whole_file(char *path, size_t *size) {
  FILE *fp = strcmp(path, "-") == 0 ? stdin : fopen(path, "rb");
  if (!fp) error("cannot open %s: %s", path, strerror(errno));
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, fp)) > 0)
    data.append(buf, n);
  bool failed = ferror(fp);
  if (fp != stdin) fclose(fp);
  if (failed) error("cannot read %s: %s", path, strerror(errno));
  *size = data.size();
  char *copy_of = (char *)выделить(data.size() + 1, 1);
  memcpy(copy_of, data.data(), data.size());
  copy_of[data.size()] = '\0';
  return copy_of;
}

} // namespace

static std::string translate_source(const char *text, size_t size, bool to_russian) {
  static const Vocabulary russian = make_vocabulary(true);
  static const Vocabulary english = make_vocabulary(false);
  Scanner s = {text, text + size, {}, to_russian ? &russian : &english};
  s.out.reserve(size + size / 4);
  scan(s);
  return s.out;
}

void translate_file(char *path, const char *language, char *output) {
  bool to_russian = strcmp(language, "ru") == 0;
  if (!to_russian && strcmp(language, "en") != 0)
    error("unknown language for --translate: %s (expected ru or en)", language);
  size_t size;
  char *text = read_whole_file(path, &size);
  std::string result = translate_source(text, size, to_russian);
  free(text);
  char *out_path = output ? output : (char *)"-";
  FILE *out = open_output_file(out_path);
  fwrite(result.data(), 1, result.size(), out);
  close_output_file(out, out_path);
}
