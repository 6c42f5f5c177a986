// literal.cpp: the values and types of literals: escape sequences, character
// constants, string literals of every prefix (bytes, UTF-16 and UTF-32
// elements) and the conversion of preprocessing numbers into constants.
#include "vexa.h"

int знач_шестн_цифры(int c) {
  if ('0' <= c && c <= '9') return c - '0';
  if ('a' <= c && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

static bool is_octal(char c) {
  return '0' <= c && c <= '7';
}

// p is the byte after the backslash.
int разбор_эскейп_посл(char **new_pos, char *p) {
  if (is_octal(*p)) {
    int c = *p++ - '0';
    for (int i = 0; i < 2 && is_octal(*p); i++)
      c = (c << 3) + (*p++ - '0');
    *new_pos = p;
    return c;
  }

  if (*p == 'x') {
    p++;
    if (!isxdigit((unsigned char)*p))
      error_at(p, "недопустимая шестнадцатеричная escape-последовательность");
    // Any number of digits is taken; the value wraps around in 32 bits.
    uint32_t c = 0;
    for (; isxdigit((unsigned char)*p); p++)
      c = (c << 4) + (uint32_t)знач_шестн_цифры(*p);
    *new_pos = p;
    return (int32_t)c;
  }

  *new_pos = p + 1;
  switch (*p) {
  case 'a':
    return 7;
  case 'b':
    return 8;
  case 'e':
    return 27;
  case 'f':
    return 12;
  case 'n':
    return 10;
  case 'r':
    return 13;
  case 't':
    return 9;
  case 'v':
    return 11;
  default:
    return (unsigned char)*p;
  }
}

// p is the byte after the opening quote. A real newline cannot be part of a
// literal, escaped or not: after line splicing it only remains where the
// line really ends.
char *найти_конец_строки(char *p) {
  char *start = p;
  for (; *p != '"'; p++) {
    if (*p == '\\') p++;
    if (*p == '\n' || *p == '\0') error_at(start, "незакрытый строковый литерал");
  }
  return p;
}

static Token *строковый_токен(char *start, char *end, void *buf, Type *elem, int len) {
  Token *tok = создать_токен(TOKEN_STR, start, end + 1);
  отследить_память(buf);
  TokenLiteral *lit = new_literal(tok);
  lit->string_value = (char *)buf;
  lit->type = array_of(elem, len + 1);
  return tok;
}

// Bytes outside escapes are copied as they are, so UTF-8 text stays UTF-8
// and is never validated.
Token *разбор_строкового_литерала(char *start, char *quote) {
  char *end = найти_конец_строки(quote + 1);
  char *buf = (char *)выделить(end - quote, 1);
  int len = 0;
  for (char *p = quote + 1; p < end;) {
    if (*p == '\\')
      buf[len++] = (char)разбор_эскейп_посл(&p, p + 1);
    else
      buf[len++] = *p++;
  }
  // C23 gives a u8 string the element type char8_t, unsigned char.
  Type *elem = c23_mode && quote != start ? ty_uchar : ty_char;
  return строковый_токен(start, end, buf, elem, len);
}

// No element takes fewer source bytes than it fills (a surrogate pair comes
// from four bytes), so the distance between the quotes bounds the count.
Token *разбор_utf16_строки(char *start, char *quote) {
  char *end = найти_конец_строки(quote + 1);
  uint16_t *buf = (uint16_t *)выделить(end - quote, sizeof(uint16_t));
  int len = 0;
  for (char *p = quote + 1; p < end;) {
    if (*p == '\\') {
      buf[len++] = (uint16_t)разбор_эскейп_посл(&p, p + 1);
      continue;
    }
    uint32_t c = decode_utf8(&p, p);
    if (c < 0x10000) {
      buf[len++] = (uint16_t)c;
    } else {
      c -= 0x10000;
      buf[len++] = (uint16_t)(0xD800 + ((c >> 10) & 0x3FF));
      buf[len++] = (uint16_t)(0xDC00 + (c & 0x3FF));
    }
  }
  return строковый_токен(start, end, buf, ty_ushort, len);
}

Token *разбор_utf32_строки(char *start, char *quote, Type *ty) {
  char *end = найти_конец_строки(quote + 1);
  uint32_t *buf = (uint32_t *)выделить(end - quote, sizeof(uint32_t));
  int len = 0;
  for (char *p = quote + 1; p < end;) {
    if (*p == '\\')
      buf[len++] = (uint32_t)разбор_эскейп_посл(&p, p + 1);
    else
      buf[len++] = decode_utf8(&p, p);
  }
  return строковый_токен(start, end, buf, ty, len);
}

// One character of a character constant: an escape, or one UTF-8 code point.
static uint32_t символ_константы(char **rest, char *p) {
  if (*p == '\\') return (uint32_t)разбор_эскейп_посл(rest, p + 1);
  return decode_utf8(rest, p);
}

// The value a plain constant of several characters has in gcc: every byte
// shifts in from the right ('ab' is 0x6162), an escape giving its low byte
// and any other character the bytes of its UTF-8 form; only the last four
// bytes remain, read as an int.
static int32_t байты_константы(char *p, char *end) {
  uint32_t val = 0;
  while (p < end) {
    char *from = p;
    uint32_t c = символ_константы(&p, p);
    if (*from == '\\') {
      val = val << 8 | (uint8_t)c;
      continue;
    }
    for (; from < p; from++)
      val = val << 8 | (uint8_t)*from;
  }
  return (int32_t)val;
}

// A plain constant of one character is that character's low byte as a
// char, signed unless -funsigned-char ('ж', U+0436, is 0x36); of several characters it is the int
// of their bytes. A prefixed constant of several characters has the value
// of the last one, as L'ab' has in gcc; the tokenizer narrows a u'' value.
// The first character is read before the closing quote is looked for, so
// a bad escape there is reported before a missing quote; the closing quote
// must be on the same line.
Token *разбор_симв_литерала(char *start, char *quote, Type *ty) {
  char *p = quote + 1;
  if (*p == '\0' || *p == '\n') error_at(start, "незакрытый символьный литерал");
  if (*p == '\'') error_at(start, "пустой символьный литерал");

  uint32_t c = символ_константы(&p, p);
  char *end = p;
  for (; *end != '\''; end++) {
    if (*end == '\\' && end[1] != '\n' && end[1] != '\0')
      end++;
    else if (*end == '\n' || *end == '\0')
      error_at(p, "незакрытый символьный литерал");
  }

  bool single = p == end;
  for (char *q = p; q < end;)
    c = символ_константы(&q, q);

  Token *tok = создать_токен(TOKEN_NUM, start, end + 1);
  TokenLiteral *lit = new_literal(tok);
  if (quote != start)
    lit->value = (int32_t)c;
  else if (single)
    lit->value = ty_char->is_unsigned ? (int64_t)(uint8_t)c : (int64_t)(int8_t)(uint8_t)c;
  else
    lit->value = байты_константы(quote + 1, end);
  lit->type = ty;
  return tok;
}

// ---------------------------------------------------------------------------
// Numbers

static bool has_suffix(char *p, char *end, const char *s) {
  size_t n = strlen(s);
  return (size_t)(end - p) >= n && memcmp(p, s, n) == 0;
}

static int digit_value(char c) {
  if (isdigit((unsigned char)c)) return c - '0';
  if (isalpha((unsigned char)c)) return tolower((unsigned char)c) - 'a' + 10;
  return 99;
}

// Reads digits of the base; a value too large for 64 bits saturates at the
// largest one, as the C library's strtoul does.
static uint64_t read_digits(char **rest, char *p, char *end, int base, bool *overflowed) {
  uint64_t val = 0;
  bool overflow = false;
  for (; p < end && digit_value(*p) < base; p++) {
    unsigned d = (unsigned)digit_value(*p);
    if (val > (UINT64_MAX - d) / (unsigned)base) overflow = true;
    val = val * (unsigned)base + d;
  }
  *rest = p;
  *overflowed = overflow;
  return overflow ? UINT64_MAX : val;
}

static bool fits(uint64_t val, int bits) {
  return val < ((uint64_t)1 << bits);
}

// C23's `wb` and `uwb` suffixes: `wb` or `WB`, with `u` or `U` before or
// after it.
static bool bitint_suffix(char *p, char *end, bool *is_unsigned) {
  auto wb = [](char *q) { return (q[0] == 'w' && q[1] == 'b') || (q[0] == 'W' && q[1] == 'B'); };
  auto u = [](char c) { return c == 'u' || c == 'U'; };
  long n = end - p;
  *is_unsigned = n == 3;
  if (n == 2) return wb(p);
  return n == 3 && ((u(p[0]) && wb(p + 1)) || (wb(p) && u(p[2])));
}

// A `wb` constant: the value in 128 bits, the type the narrowest
// `_BitInt(N)` that holds it (N at least 2 for the signed one).
static bool bitint_constant(Token *tok, char *p, char *end, int base) {
  unsigned __int128 val = 0;
  for (; p < end && digit_value(*p) < base; p++) {
    unsigned d = (unsigned)digit_value(*p);
    if (val > (~(unsigned __int128)0 - d) / (unsigned)base) return false;
    val = val * (unsigned)base + d;
  }
  bool is_unsigned = false;
  if (!bitint_suffix(p, end, &is_unsigned)) return false;
  int width = 0;
  for (unsigned __int128 v = val; v; v >>= 1)
    width++;
  if (!is_unsigned) width++;
  if (width < 2 && !is_unsigned) width = 2;
  if (width < 1) width = 1;
  if (width > МАКС_BITINT) error_tok(tok, "константа не помещается в _BitInt(%d)", МАКС_BITINT);
  tok->kind = TOKEN_NUM;
  TokenLiteral *lit = new_literal(tok);
  lit->value = (int64_t)(uint64_t)val;
  lit->value_hi = (int64_t)(uint64_t)(val >> 64);
  lit->type = bitint_type(width, is_unsigned);
  return true;
}

// What reading an integer constant found worth a warning.
enum ИзбытокЦелого { ЦЕЛОЕ_ВПОРУ, ЦЕЛОЕ_ВЕЛИКО, ЦЕЛОЕ_БЕЗЗНАКОВОЕ };

static bool разбор_целого_с(Token *tok, ИзбытокЦелого *избыток);

bool разбор_целого(Token *tok) {
  ИзбытокЦелого избыток;
  return разбор_целого_с(tok, &избыток);
}

static bool разбор_целого_с(Token *tok, ИзбытокЦелого *избыток) {
  *избыток = ЦЕЛОЕ_ВПОРУ;
  char *p = tok->start;
  char *end = p + tok->length;

  int base = 10;
  if (!strncasecmp(p, "0x", 2) && isxdigit((unsigned char)p[2])) {
    p += 2;
    base = 16;
  } else if (!strncasecmp(p, "0b", 2) && (p[2] == '0' || p[2] == '1')) {
    p += 2;
    base = 2;
  } else if (*p == '0') {
    base = 8;
  }

  bool ends_wb = tolower((unsigned char)end[-1]) == 'b' ||
                 (tok->length > 1 && tolower((unsigned char)end[-2]) == 'b');
  if (ends_wb && bitint_constant(tok, p, end, base)) return true;
  bool велико = false;
  uint64_t val = read_digits(&p, p, end, base, &велико);

  bool l = false, u = false, ll = false;
  static constexpr const char *llu[] = {"LLU", "LLu", "llU", "llu", "ULL", "Ull", "uLL", "ull"};
  bool matched = false;
  for (const char *s : llu) {
    if (has_suffix(p, end, s)) {
      p += 3;
      l = u = ll = matched = true;
      break;
    }
  }
  if (!matched) {
    if (end - p >= 2 &&
        ((tolower((unsigned char)p[0]) == 'l' && tolower((unsigned char)p[1]) == 'u') ||
         (tolower((unsigned char)p[0]) == 'u' && tolower((unsigned char)p[1]) == 'l'))) {
      p += 2;
      l = u = true;
    } else if (has_suffix(p, end, "LL") || has_suffix(p, end, "ll")) {
      p += 2;
      l = ll = true;
    } else if (p < end && (*p == 'L' || *p == 'l')) {
      p++;
      l = true;
    } else if (p < end && (*p == 'U' || *p == 'u')) {
      p++;
      u = true;
    }
  }
  if (p != end) return false;

  // `long long` has the layout of `long` but is its own type.
  Type *ty;
  if (ll && u)
    ty = ty_ullong;
  else if (ll)
    ty = (base == 10 || fits(val, 63)) ? ty_llong : ty_ullong;
  else if (l && u)
    ty = ty_ulong;
  else if (l)
    ty = (base == 10 || fits(val, 63)) ? ty_long : ty_ulong;
  else if (u)
    ty = fits(val, 32) ? ty_uint : ty_ulong;
  else if (base == 10)
    ty = fits(val, 31) ? ty_int : ty_long;
  else if (fits(val, 31))
    ty = ty_int;
  else if (fits(val, 32))
    ty = ty_uint;
  else if (fits(val, 63))
    ty = ty_long;
  else
    ty = ty_ulong;

  // gcc's two complaints: no type holds the value, or only an unsigned one
  // does where the constant asks for a signed type.
  *избыток = велико                               ? ЦЕЛОЕ_ВЕЛИКО
             : base == 10 && !u && !fits(val, 63) ? ЦЕЛОЕ_БЕЗЗНАКОВОЕ
                                                  : ЦЕЛОЕ_ВПОРУ;
  tok->kind = TOKEN_NUM;
  TokenLiteral *lit = new_literal(tok);
  lit->value = (int64_t)val;
  lit->type = ty;
  return true;
}

static void предупредить_о_целом(Token *tok, ИзбытокЦелого избыток) {
  if (избыток == ЦЕЛОЕ_ВЕЛИКО)
    warn_tok(tok, W_NONE, "целая константа слишком велика для своего типа");
  if (избыток == ЦЕЛОЕ_БЕЗЗНАКОВОЕ)
    warn_tok(tok, W_NONE, "целая константа так велика, что она беззнаковая");
}

// C23 digit separators: `1'000'000`, `0xFF'FF`. Each quote stands between
// two digits of the number's base (hex digits after 0x); the number is then
// read without them. Null when there is none.
static char *без_разделителей(Token *tok) {
  if (!memchr(tok->start, '\'', tok->length)) return nullptr;
  char *p = tok->start, *end = p + tok->length;
  bool hex = !strncasecmp(p, "0x", 2);
  char *buf = (char *)calloc(1, tok->length + 1);
  отследить_память(buf);
  char *out = buf;
  for (char *q = p; q < end; q++) {
    if (*q != '\'') {
      *out++ = *q;
      continue;
    }
    unsigned char before = q[-1], after = q + 1 < end ? q[1] : 0;
    bool ok =
        hex ? isxdigit(before) && isxdigit(after) && q - p > 2 : isdigit(before) && isdigit(after);
    if (!ok) error_tok(tok, "разделитель разрядов должен стоять между цифрами");
  }
  return buf;
}

static void число_без_мнимой_части(Token *tok, Token *where);

// GNU imaginary constants: a suffix i or j (with or before f, l, u, ...)
// makes `2.5i` the imaginary part of a complex value, `2i` of a
// `_Complex int`. No other number ends in these letters.
static bool мнимое_число(Token *tok) {
  char *p = tok->start;
  int n = tok->length;
  int at = -1;
  if (n >= 2 && strchr("iIjJ", p[n - 1]))
    at = n - 1;
  else if (n >= 3 && strchr("iIjJ", p[n - 2]) && strchr("fFlLuU", p[n - 1]))
    at = n - 2;
  if (at < 0 || memchr(p, '\'', (size_t)n)) return false;
  char *text = (char *)calloc(1, (size_t)n);
  отследить_память(text);
  memcpy(text, p, (size_t)at);
  memcpy(text + at, p + at + 1, (size_t)(n - at - 1));
  Token copy = *tok;
  copy.start = text;
  copy.length = n - 1;
  число_без_мнимой_части(&copy, tok);
  Type *ty = complex_type(literal_of(&copy)->type);
  if (!ty) return false;
  tok->kind = TOKEN_NUM;
  TokenLiteral *lit = new_literal(tok);
  lit->value = literal_of(&copy)->value;
  lit->float_value = literal_of(&copy)->float_value;
  lit->type = ty;
  return true;
}

void преобразовать_пп_число(Token *tok) {
  if (!мнимое_число(tok)) число_без_мнимой_части(tok, tok);
}

// `where` is the token a diagnostic points at.
static void число_без_мнимой_части(Token *tok, Token *where) {
  char *text = без_разделителей(tok);
  if (text) {
    Token copy = *tok;
    copy.start = text;
    copy.length = (int)strlen(text);
    ИзбытокЦелого избыток;
    if (разбор_целого_с(&copy, &избыток)) {
      предупредить_о_целом(tok, избыток);
      tok->kind = copy.kind;
      TokenLiteral *lit = new_literal(tok);
      lit->value = literal_of(&copy)->value;
      lit->value_hi = literal_of(&copy)->value_hi;
      lit->type = literal_of(&copy)->type;
      return;
    }
  } else {
    ИзбытокЦелого избыток;
    if (разбор_целого_с(tok, &избыток)) {
      предупредить_о_целом(tok, избыток);
      return;
    }
    text = strndup(tok->start, tok->length);
    отследить_память(text);
  }

  char *end;
  long double val = strtold(text, &end);
  Type *ty = ty_double;
  if (*end == 'f' || *end == 'F') {
    ty = ty_float;
    end++;
  } else if (*end == 'l' || *end == 'L') {
    ty = ty_ldouble;
    end++;
  }
  if (*end) error_tok(where, "недопустимая числовая константа");

  tok->kind = TOKEN_NUM;
  TokenLiteral *lit = new_literal(tok);
  lit->float_value = val;
  lit->type = ty;
}

// ---------------------------------------------------------------------------
// Warnings on the text of a string or character literal the preprocessor
// kept (a skipped #if branch warns of nothing, as in gcc).

// The largest value an escape may have in an element of the literal whose
// quote is at `quote`: a byte, a UTF-16 or a UTF-32 unit.
static uint64_t наибольший_элемент(char *start, char *quote) {
  if (quote - start == 1 && *start == 'u') return 0xFFFF;
  if (quote - start == 1) return 0xFFFFFFFF;
  return 0xFF;
}

// Warns of the first escape out of range at `where`; returns the number of
// elements a plain literal's bytes make.
static int проверить_эскейпы(Token *where, char *quote, char *end, uint64_t max) {
  int bytes = 0;
  bool warned = false;
  for (char *p = quote + 1; p < end; bytes++) {
    if (*p != '\\') {
      p++;
      continue;
    }
    p++;
    bool hex = *p == 'x';
    if (!hex && !is_octal(*p)) {
      p++;
      continue;
    }
    uint64_t c = 0;
    if (hex)
      for (p++; isxdigit((unsigned char)*p); p++)
        c = c > max ? c : (c << 4) + (uint64_t)знач_шестн_цифры(*p);
    else
      for (int i = 0; i < 3 && is_octal(*p); i++)
        c = (c << 3) + (uint64_t)(*p++ - '0');
    if (c > max && !warned) {
      warn_tok(where, W_NONE,
               hex ? "шестнадцатеричная escape-последовательность вне диапазона"
                   : "восьмеричная escape-последовательность вне диапазона");
      warned = true;
    }
  }
  return bytes;
}

static char *кавычка(Token *tok) {
  for (int i = 0; i < 3 && i < tok->length; i++)
    if (tok->start[i] == '"' || tok->start[i] == '\'') return tok->start + i;
  return nullptr;
}

void проверить_литерал(Token *tok) {
  char *quote = кавычка(tok);
  if (!quote) return;
  char *end = tok->start + tok->length - 1;
  uint64_t max = наибольший_элемент(tok->start, quote);
  if (*quote == '"') {
    // gcc places this one after the literal.
    Token *where = tok->next && tok->next->kind != TOKEN_EOF ? tok->next : tok;
    if (memchr(quote, '\\', (size_t)(end - quote))) проверить_эскейпы(where, quote, end, max);
    return;
  }
  int bytes = проверить_эскейпы(tok, quote, end, max);
  // A plain constant of one multibyte character is that one character.
  char *p = quote + 1;
  символ_константы(&p, p);
  if (p >= end) return;
  if (quote != tok->start || bytes > 4)
    warn_tok(tok, W_NONE, "символьная константа слишком длинна для своего типа");
  else
    warn_tok(tok, W_MULTICHAR, "многосимвольная символьная константа");
}
