// Values and types of literals: integer constants with every base and
// suffix, floating constants, character literals of every prefix and string
// literals of every width, and their diagnostics.
#include <gtest/gtest.h>

#include <string>

#include "vexa.h"

namespace {

// Tokenizes the text as a file of its own and returns the first token.
Token *first_token(const std::string &text) {
  // The joined string is a temporary that dies with this statement, so the buffer has to be a
  // copy.
  char *buf = strdup((text + "\n").c_str());
  отследить_память(buf);
  return tokenize(new_file((char *)"l.c", 1, buf));
}

// Takes a number through both steps: the tokenizer leaves it as a TOKEN_PP_NUM, and the conversion
// then changes that same token. The check is an EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value.
Token *number(const std::string &text) {
  Token *tok = first_token(text);
  EXPECT_EQ(TOKEN_PP_NUM, tok->kind) << text;
  преобразовать_пп_число(tok);
  return tok;
}

// Compares addresses, so it relies on literals pointing at the shared type objects; a copy of
// ty_int would give "?". Names tell long from long long even where both have 64 bits, and make a
// failure readable.
const char *type_name(Type *ty) {
  struct {
    Type *ty;
    const char *name;
  } names[] = {{ty_int, "int"},
               {ty_uint, "unsigned int"},
               {ty_long, "long"},
               {ty_ulong, "unsigned long"},
               {ty_llong, "long long"},
               {ty_ullong, "unsigned long long"},
               {ty_float, "float"},
               {ty_double, "double"},
               {ty_ldouble, "long double"},
               {ty_ushort, "unsigned short"}};
  for (auto &n : names)
    if (n.ty == ty) return n.name;
  return "?";
}

// An unsuffixed decimal goes from int to long and not to an unsigned type, while hexadecimal,
// octal and binary ones may become unsigned: 2147483648 is long, but 0x80000000 is unsigned int. A
// decimal beyond the range of long keeps the type long with all bits set. A leading 0 means octal:
// 0777 is 7 * 64 + 7 * 8 + 7 = 511.
TEST(IntegerConstant, ValueAndTypeByBaseAndSuffix) {
  struct Case {
    const char *text;
    // Unsigned, to hold constants up to 2^64 - 1; the result is cast to match before comparing.
    uint64_t value;
    const char *type;
  } cases[] = {
      {"0", 0, "int"},
      {"2147483647", 2147483647, "int"},
      {"2147483648", 2147483648u, "long"},
      {"9223372036854775807", 9223372036854775807u, "long"},
      {"0x7fffffff", 0x7fffffff, "int"},
      {"0x80000000", 0x80000000u, "unsigned int"},
      {"0xFFFFFFFF", 0xFFFFFFFFu, "unsigned int"},
      {"0x100000000", 0x100000000u, "long"},
      {"0x7FFFFFFFFFFFFFFF", 0x7FFFFFFFFFFFFFFFu, "long"},
      {"0xFFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFu, "unsigned long"},
      {"0XaBc", 0xABC, "int"},
      {"4294967295u", 4294967295u, "unsigned int"},
      {"4294967296u", 4294967296u, "unsigned long"},
      {"1l", 1, "long"},
      {"1ll", 1, "long long"},
      {"1LL", 1, "long long"},
      {"0xFFFFFFFFFFFFFFFFll", 0xFFFFFFFFFFFFFFFFu, "unsigned long long"},
      {"0xFFFFFFFFFFFFFFFFl", 0xFFFFFFFFFFFFFFFFu, "unsigned long"},
      {"18446744073709551615L", 0xFFFFFFFFFFFFFFFFu, "long"},
      {"1uLL", 1, "unsigned long long"},
      {"1LU", 1, "unsigned long"},
      {"1lU", 1, "unsigned long"},
      {"1Ul", 1, "unsigned long"},
      {"1ull", 1, "unsigned long long"},
      {"0b101", 5, "int"},
      {"0B11111111111111111111111111111111", 0xFFFFFFFFu, "unsigned int"},
      {"010", 8, "int"},
      {"0777", 511, "int"},
      {"0x1f", 31, "int"},
      // Too large for 64 bits: saturates.
      {"99999999999999999999", 0xFFFFFFFFFFFFFFFFu, "long"},
      {"0x1FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFu, "unsigned long"},
  };
  for (const Case &c : cases) {
    Token *tok = number(c.text);
    EXPECT_EQ(TOKEN_NUM, tok->kind) << c.text;
    EXPECT_EQ(c.value, (uint64_t)literal_of(tok)->value) << c.text;
    EXPECT_STREQ(c.type, type_name(literal_of(tok)->type)) << c.text;
  }
}

// A refusal must leave the token untouched, with its kind and its null type, because the floating
// conversion gets the same text next. That is how "08", no octal number, ends up as 8.0, while
// "123abc" fails there as well. "1lul", "1uu" and "1Ll" have malformed suffixes: the two letters
// of ll must agree in case.
TEST(IntegerConstant, TextThatIsNotAnIntegerIsLeftAlone) {
  for (const char *text :
       {"08", "1f", "1.5", "0x1p-3", "1e10", "1lul", "1uu", "1Ll", "0x0x5", ".5", "123abc"}) {
    Token *tok = first_token(text);
    EXPECT_FALSE(разбор_целого(tok)) << text;
    EXPECT_EQ(TOKEN_PP_NUM, tok->kind) << text;
    EXPECT_EQ(nullptr, literal_of(tok)->type) << text;
  }
}

// A hexadecimal constant has a binary exponent: 0x1.8p1 is 1.5 * 2 = 3, and 0x1p-3 is 1 / 8. "08"
// and "09" are read as decimal once the integer parser has refused them.
TEST(FloatingConstant, ValueAndType) {
  struct Case {
    const char *text;
    long double value;
    const char *type;
  } cases[] = {
      {"1f", 1.0L, "float"},         {"1.5F", 1.5L, "float"},      {"1.5L", 1.5L, "long double"},
      {"2.5l", 2.5L, "long double"}, {"0x1p-3", 0.125L, "double"}, {"0x1.8p1", 3.0L, "double"},
      {"1e10", 1e10L, "double"},     {"1e+5", 1e5L, "double"},     {".5", 0.5L, "double"},
      {"5.", 5.0L, "double"},        {"08", 8.0L, "double"},       {"09", 9.0L, "double"},
  };
  for (const Case &c : cases) {
    Token *tok = number(c.text);
    EXPECT_EQ(TOKEN_NUM, tok->kind) << c.text;
    // Exact comparison works because every value in the table is representable without rounding.
    EXPECT_EQ(c.value, literal_of(tok)->float_value) << c.text;
    EXPECT_STREQ(c.type, type_name(literal_of(tok)->type)) << c.text;
  }
}

TEST(FloatingConstant, KeepsLongDoublePrecision) {
  // 0.1 is not exact in binary; a double rounding would differ from this.
  Token *tok = number("0.1");
  EXPECT_EQ(0.1L, literal_of(tok)->float_value);
  // Holds where long double is wider than double, as on x86-64 Linux.
  EXPECT_NE((long double)0.1, literal_of(tok)->float_value);
}

TEST(NumberConstant, InvalidTextIsReportedAtTheToken) {
  // "0xe+1" is one token, since a preprocessing number takes in a sign after an e; it is not read
  // as 0xe plus 1. "1e" lacks its exponent digits and "0x" has no digits at all.
  for (const char *text : {"1.2.3", "123abc", "0b2", "0xe+1", "1e", "0x", "1.5fl", "0x0x5"}) {
    std::string expected =
        std::string("l.c:1: x = ") + text + ";\n           ^ недопустимая числовая константа\n";
    // The diagnostic ends the process, so gtest runs the block in a child and compares the exit
    // code and the whole of stderr. The caret stands after 11 columns: 7 of "l.c:1: " and 4 of "x
    // = ".
    EXPECT_EXIT(
        {
          Token *tok = first_token(std::string("x = ") + text + ";")->next->next;
          преобразовать_пп_число(tok);
        },
        testing::ExitedWithCode(1), testing::Eq(expected))
        << text;
  }
}

// A lone unprefixed character is cut to its low byte and sign-extended: '\377' is -1, and 'ж',
// U+0436, gives 0x36. With several characters the UTF-8 bytes are packed without that step, so
// '\377\377' is 0xFFFF and 'aж' is 0x61D0B6. Prefixed literals decode to a code point, and u keeps
// 16 bits of it: 0x1F600 becomes 0xF600.
TEST(CharacterLiteral, ValueAndTypeByPrefix) {
  struct Case {
    const char *text;
    int64_t value;
    const char *type;
  } cases[] = {
      {"'a'", 97, "int"},
      {"'\\''", 39, "int"},
      {"'\"'", 34, "int"},
      {"'\\0'", 0, "int"},
      {"'\\377'", -1, "int"},
      {"'\\x41'", 65, "int"},
      {"'\\xff'", -1, "int"},
      {"'\\n'", 10, "int"},
      {"'\\e'", 27, "int"},
      {"'\\q'", 'q', "int"},
      // Several characters: each byte shifts in from the right, the last
      // four stay; a prefixed literal keeps its last character.
      {"'ab'", 0x6162, "int"},
      {"'\\n\\t'", 0x0A09, "int"},
      {"'a\\''", 0x6127, "int"},
      {"'abcde'", 0x62636465, "int"},
      {"'\\377\\377'", 0xFFFF, "int"},
      {"'\\xff\\xff\\xff\\xff'", -1, "int"},
      {"'aж'", 0x61D0B6, "int"},
      {"'жж'", (int32_t)0xD0B6D0B6, "int"},
      {"'\\x100a'", 10, "int"}, // one escape, so one character
      {"L'ab'", 'b', "int"},
      {"L'aж'", 0x436, "int"},
      {"u'жa'", 'a', "unsigned short"},
      {"U'a\\n'", 10, "unsigned int"},
      {"'ж'", 0x36, "int"},
      {"'\xc3\xbf'", -1, "int"}, // U+00FF keeps its low byte, sign-extended
      {"L'ж'", 0x436, "int"},
      {"U'ж'", 0x436, "unsigned int"},
      {"u'ж'", 0x436, "unsigned short"},
      {"U'\xf0\x9f\x98\x80'", 0x1F600, "unsigned int"},
      {"u'\xf0\x9f\x98\x80'", 0xF600, "unsigned short"},
      {"L'\\xffffffff'", -1, "int"},
  };
  for (const Case &c : cases) {
    Token *tok = first_token(c.text);
    EXPECT_EQ(TOKEN_NUM, tok->kind) << c.text;
    // Both lengths are in bytes, so prefix, quotes and escapes all have to belong to the token.
    EXPECT_EQ((int)strlen(c.text), tok->length) << c.text;
    EXPECT_EQ(c.value, literal_of(tok)->value) << c.text;
    EXPECT_STREQ(c.type, type_name(literal_of(tok)->type)) << c.text;
    EXPECT_EQ(TOKEN_EOF, tok->next->kind) << c.text;
  }
}

// The u8 prefix belongs to strings alone here, so the text splits into the identifier u8 and an
// ordinary character literal.
TEST(CharacterLiteral, U8BeforeAQuoteIsAnIdentifier) {
  Token *tok = first_token("u8'a'");
  EXPECT_EQ(TOKEN_IDENT, tok->kind);
  EXPECT_EQ(2, tok->length);
  EXPECT_EQ(TOKEN_NUM, tok->next->kind);
  EXPECT_EQ(97, literal_of(tok->next)->value);
}

// The element type is held as the address of the global pointer, which is read only when a case is
// compared.
struct StringCase {
  const char *text;
  int element_size;
  std::vector<uint32_t> elements; // including the terminating zero
  Type **element_type;
};

// Reads one element at the given width; any size other than 1 or 2 is read as 4 bytes. The
// unsigned char cast keeps a byte 0xFF at 255 instead of 0xFFFFFFFF.
uint32_t element(Token *tok, int size, int i) {
  if (size == 1) return (unsigned char)literal_of(tok)->string_value[i];
  if (size == 2) return ((uint16_t *)literal_of(tok)->string_value)[i];
  return ((uint32_t *)literal_of(tok)->string_value)[i];
}

// An octal escape stops after three digits, so "\1234" is 0123 and '4'. A hexadecimal one takes
// every digit and is cut to the element: "\x141" gives 0x41, u"\x12345" gives 0x2345. In a u
// string U+1F600 becomes a surrogate pair: 0xF600 remains after subtracting 0x10000, its upper ten
// bits make 0xD83D and its lower ten 0xDE00.
TEST(StringLiteral, ElementsAndTypeByPrefix) {
  StringCase cases[] = {
      {"\"\"", 1, {0}, &ty_char},
      {"\"ab\"", 1, {'a', 'b', 0}, &ty_char},
      {"\"\\x41\\x42\"", 1, {'A', 'B', 0}, &ty_char},
      {"\"a\\0b\"", 1, {'a', 0, 'b', 0}, &ty_char},
      {"\"\\1234\"", 1, {0123, '4', 0}, &ty_char},
      {"\"\\x141\"", 1, {0x41, 0}, &ty_char},
      {"\"\\\"\\\\\"", 1, {'"', '\\', 0}, &ty_char},
      {"\"ж\"", 1, {0xD0, 0xB6, 0}, &ty_char},
      {"\"\xff\"", 1, {0xFF, 0}, &ty_char}, // plain literals are not decoded
      {"u8\"ж\"", 1, {0xD0, 0xB6, 0}, &ty_char},
      {"u\"ж\"", 2, {0x436, 0}, &ty_ushort},
      {"u\"\xf0\x9f\x98\x80\"", 2, {0xD83D, 0xDE00, 0}, &ty_ushort},
      {"u\"\\x12345\"", 2, {0x2345, 0}, &ty_ushort},
      {"L\"ж\"", 4, {0x436, 0}, &ty_int},
      {"L\"a\xf0\x9f\x98\x80\"", 4, {'a', 0x1F600, 0}, &ty_int},
      {"U\"\\xffffffff\"", 4, {0xFFFFFFFF, 0}, &ty_uint},
      {"U\"жa\"", 4, {0x436, 'a', 0}, &ty_uint},
  };
  for (const StringCase &c : cases) {
    Token *tok = first_token(c.text);
    ASSERT_EQ(TOKEN_STR, tok->kind) << c.text;
    EXPECT_EQ((int)strlen(c.text), tok->length) << c.text;
    Type *ty = literal_of(tok)->type;
    EXPECT_EQ(TYPE_ARRAY, ty->kind) << c.text;
    EXPECT_EQ(*c.element_type, ty->base) << c.text;
    EXPECT_EQ((int)c.elements.size(), ty->array_len) << c.text;
    // The array size is in bytes and includes the terminator: u"ж" has 2 elements of 2 bytes, so
    // 4.
    EXPECT_EQ((int)c.elements.size() * c.element_size, ty->size) << c.text;
    for (size_t i = 0; i < c.elements.size(); i++)
      EXPECT_EQ(c.elements[i], element(tok, c.element_size, (int)i)) << c.text << " #" << i;
  }
}

TEST(StringLiteral, RereadWithAWiderElementType) {
  char *buf = strdup("x \"ж\xf0\x9f\x98\x80\\n\" y\n");
  отследить_память(buf);
  SourceFile *file = new_file((char *)"r.c", 1, buf);
  Token *x = tokenize(file);
  Token *str = x->next;
  ASSERT_EQ(TOKEN_STR, str->kind);

  // The narrow value holds UTF-8 bytes, and widening them one by one would give wrong elements;
  // the literal has to be decoded anew. The five elements are ж, the two surrogates, the newline
  // and the zero.
  Token *wide = tokenize_string_literal(str, ty_ushort);
  // The new token keeps the link, so it can stand in for the old one in the list.
  EXPECT_EQ(str->next, wide->next);
  EXPECT_EQ(str->start, wide->start);
  EXPECT_EQ(str->length, wide->length);
  EXPECT_EQ(ty_ushort, literal_of(wide)->type->base);
  EXPECT_EQ(5, literal_of(wide)->type->array_len);
  uint16_t *e = (uint16_t *)literal_of(wide)->string_value;
  EXPECT_EQ(0x436, e[0]);
  EXPECT_EQ(0xD83D, e[1]);
  EXPECT_EQ(0xDE00, e[2]);
  EXPECT_EQ('\n', e[3]);
  EXPECT_EQ(0, e[4]);

  // Starts from the original token again, which the first rereading left usable. With 4-byte
  // elements the second character needs no pair, so the length drops to 4.
  Token *wider = tokenize_string_literal(str, ty_int);
  EXPECT_EQ(ty_int, literal_of(wider)->type->base);
  EXPECT_EQ(4, literal_of(wider)->type->array_len);
  EXPECT_EQ(0x1F600u, ((uint32_t *)literal_of(wider)->string_value)[1]);
  EXPECT_TRUE(wider->space_before);
  EXPECT_EQ(file, wider->file);
}

// For an unterminated string the caret stands just behind the opening quote. For an unterminated
// character literal it stands behind the first character, or on the quote if nothing follows. Bad
// escapes are marked at the first character that is no hexadecimal digit, and bad UTF-8 at its
// first byte.
TEST(LiteralDiagnostics, ExactMessageAndPosition) {
  struct Case {
    const char *text;
    int column; // of the caret within the source line
    const char *message;
  } cases[] = {
      {"x = \"abc", 5, "незакрытый строковый литерал"},
      {"x = u\"abc\\", 6, "незакрытый строковый литерал"},
      {"x = \"ab\\x\";", 9, "недопустимая шестнадцатеричная escape-последовательность"},
      {"x = '\\xg';", 7, "недопустимая шестнадцатеричная escape-последовательность"},
      {"x = 'a", 6, "незакрытый символьный литерал"},
      {"x = 'ab", 6, "незакрытый символьный литерал"},
      {"x = '", 4, "незакрытый символьный литерал"},
      {"x = '';", 4, "пустой символьный литерал"},
      {"x = L\"a\xc0\x80\";", 7, "избыточная UTF-8 последовательность"},
      {"x = u\"\xed\xa0\x80\";", 6, "суррогатные пары недопустимы в UTF-8"},
      {"x = 'ab\\", 6, "незакрытый символьный литерал"},
  };
  for (const Case &c : cases) {
    // Columns count from 0 in the source line; 7 is the width of "l.c:1: ", which is printed
    // before it.
    std::string expected = std::string("l.c:1: ") + c.text + "\n" + std::string(7 + c.column, ' ') +
                           "^ " + c.message + "\n";
    // An unterminated literal is reported once it survives preprocessing,
    // every other fault while the text is cut into tokens.
    EXPECT_EXIT(convert_pp_tokens(first_token(c.text)), testing::ExitedWithCode(1),
                testing::Eq(expected))
        << c.text;
  }
}

TEST(LiteralDiagnostics, CharacterLiteralDoesNotRunIntoTheNextLine) {
  Token *tok = first_token("c = 'a;\nd = 'b';");
  Token *open = tok->next->next;
  // The unterminated literal becomes a punctuation token that spans the rest of its line, and
  // tokenizing goes on with the next line.
  EXPECT_EQ(TOKEN_PUNCT, open->kind);
  EXPECT_EQ("'a;", std::string(open->start, open->length));
  // Three steps from the placeholder, past d and =, lead to 'b'.
  EXPECT_EQ(TOKEN_NUM, open->next->next->next->kind);
  EXPECT_EQ('b', literal_of(open->next->next->next)->value);
  EXPECT_EXIT(convert_pp_tokens(tok), testing::ExitedWithCode(1),
              testing::Eq("l.c:1: c = 'a;\n"
                          "             ^ незакрытый символьный литерал\n"));
}

// The placeholder is reported from its own file, whatever file is current.
TEST(LiteralDiagnostics, UnterminatedLiteralIsReportedInItsOwnFile) {
  Token *tok = first_token("x;\ns = \"abc;\n");
  char *other = strdup("other\n");
  отследить_память(other);
  // The tokens are not needed; the call is there to make o.c the file read last before the error
  // is raised.
  tokenize(new_file((char *)"o.c", 2, other));
  EXPECT_EXIT(convert_pp_tokens(tok), testing::ExitedWithCode(1),
              testing::Eq("l.c:2: s = \"abc;\n"
                          "            ^ незакрытый строковый литерал\n"));
}

} // namespace
