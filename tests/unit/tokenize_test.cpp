// Loading and normalising source files, cutting text into tokens (kinds,
// punctuators, line numbers and flags) and the tokenizer's own diagnostics.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "vexa.h"

namespace {

// The buffer is handed to отследить_память instead of being freed here, because callers still read
// the tokens' text through tok->start after lex has returned.
Token *lex(const std::string &text) {
  char *buf = strdup(text.c_str());
  отследить_память(buf);
  return tokenize(new_file((char *)"t.c", 1, buf));
}

// A token's text is not null-terminated, so it is cut out by start and length. The walk stops at
// TOKEN_EOF, which adds no entry, so a list without that token would run into a null pointer.
std::vector<std::string> texts(Token *tok) {
  std::vector<std::string> out;
  for (; tok->kind != TOKEN_EOF; tok = tok->next)
    out.emplace_back(tok->start, tok->length);
  return out;
}

using Texts = std::vector<std::string>;

// The longest punctuator wins: "a+++b" gives "++" and then "+", while ".." falls back to two dots
// because just the three-dot form is one token. A sign belongs to a number when it follows an
// exponent letter, so "0xe+1" stays whole although e is a hex digit there, and "1+2" is cut in
// three.
TEST(Tokenizer, CutsTextIntoTokens) {
  struct Case {
    const char *text;
    Texts tokens;
  } cases[] = {
      {"a<<=b\n", {"a", "<<=", "b"}},
      {"a->b\n", {"a", "->", "b"}},
      {"a>>=b>>c\n", {"a", ">>=", "b", ">>", "c"}},
      {"...\n", {"..."}},
      {"..\n", {".", "."}},
      {"x.5\n", {"x", ".5"}},
      {"1e+5 0x1p-3 1.2.3 0xe+1 1e\n", {"1e+5", "0x1p-3", "1.2.3", "0xe+1", "1e"}},
      {"1+2\n", {"1", "+", "2"}},
      {"a+++b\n", {"a", "++", "+", "b"}},
      {"#define x ##\n", {"#", "define", "x", "##"}},
      {"a&&b||c!=d==e<=f>=g\n",
       {"a", "&&", "b", "||", "c", "!=", "d", "==", "e", "<=", "f", ">=", "g"}},
      {"+= -= *= /= %= &= |= ^= -- ++\n",
       {"+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "--", "++"}},
      {"счётчик=$x+_1\n", {"счётчик", "=", "$x", "+", "_1"}},
      {"e\xcc\x81x\n", {"e\xcc\x81x"}},
      {"a/*c*/b//d\nc\n", {"a", "b", "c"}},
      {"/* a\n b */ x\n", {"x"}},
      {"u8\"a\" u\"b\" L\"c\" U\"d\" \"e\"\n", {"u8\"a\"", "u\"b\"", "L\"c\"", "U\"d\"", "\"e\""}},
      {"L'a' u'b' U'c' 'd'\n", {"L'a'", "u'b'", "U'c'", "'d'"}},
      {"u8 u Lx\n", {"u8", "u", "Lx"}},
      {"\"a\\\"b\"x\n", {"\"a\\\"b\"", "x"}},
      {"`@\\\n", {"`", "@", "\\"}},
      {"\v\f x \t\n", {"x"}},
      // A preprocessing number takes identifier characters of every kind.
      {"1_000 1$x 1ж 1e\xcc\x81 1.e+5_a 0x1p-3_f\n",
       {"1_000", "1$x", "1ж", "1e\xcc\x81", "1.e+5_a", "0x1p-3_f"}},
      {"1+_ 1-x\n", {"1", "+", "_", "1", "-", "x"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.tokens, texts(lex(c.text))) << c.text;
}

// A character constant is already TOKEN_NUM at this stage, while the plain number 1 stays
// TOKEN_PP_NUM until conversion. Words are plain TOKEN_IDENT here, "цел" just like "x".
TEST(Tokenizer, KindsBeforePreprocessing) {
  Token *tok = lex("цел x = 1 + 'a' \"s\";\n");
  TokenKind want[] = {TOKEN_IDENT, TOKEN_IDENT, TOKEN_PUNCT, TOKEN_PP_NUM, TOKEN_PUNCT,
                      TOKEN_NUM,   TOKEN_STR,   TOKEN_PUNCT, TOKEN_EOF};
  for (TokenKind k : want) {
    // Stops the test when the list is too short, before the next line reads through a null
    // pointer.
    ASSERT_NE(nullptr, tok);
    EXPECT_EQ(k, tok->kind) << std::string(tok->start, tok->length);
    tok = tok->next;
  }
  // TOKEN_EOF is the last node, so stepping past it gives null.
  EXPECT_EQ(nullptr, tok);
}

// Only a literal that survives preprocessing is reported, so one without
// its closing quote is a punctuator up to the end of its line, which hides
// comments and quotes of that line as a skipped group needs.
TEST(Tokenizer, UnterminatedLiteralRunsToTheEndOfTheLine) {
  Token *tok = lex("it's /* no\n*/ \"a 'b'\nL'x u8\"y\nU\"\\\"\n'\\\n\"ok\" 'c'\n");
  struct Want {
    const char *text;
    TokenKind kind;
  } want[] = {{"it", TOKEN_IDENT},      {"'s /* no", TOKEN_PUNCT}, {"*", TOKEN_PUNCT},
              {"/", TOKEN_PUNCT},       {"\"a 'b'", TOKEN_PUNCT},  {"L'x u8\"y", TOKEN_PUNCT},
              {"U\"\\\"", TOKEN_PUNCT}, {"'\\", TOKEN_PUNCT},      {"\"ok\"", TOKEN_STR},
              {"'c'", TOKEN_NUM}};
  for (const Want &w : want) {
    EXPECT_EQ(w.text, std::string(tok->start, tok->length));
    EXPECT_EQ(w.kind, tok->kind) << w.text;
    tok = tok->next;
  }
  EXPECT_EQ(TOKEN_EOF, tok->kind);
}

TEST(Tokenizer, LineNumbersAndFlags) {
  Token *tok = lex("a b\n\n  c/**/d\n/*\n*/e f//x\ng");
  struct Want {
    const char *text;
    int line;
    bool line_start, space;
  } want[] = {{"a", 1, true, false}, {"b", 1, false, true}, {"c", 3, true, true},
              {"d", 3, false, true}, {"e", 5, true, true},  {"f", 5, false, true},
              {"g", 6, true, false}};
  for (const Want &w : want) {
    EXPECT_TRUE(equal(tok, w.text)) << w.text;
    EXPECT_EQ(w.line, tok->line_number) << w.text;
    EXPECT_EQ(w.line_start, tok->at_line_start) << w.text;
    EXPECT_EQ(w.space, tok->space_before) << w.text;
    EXPECT_STREQ("t.c", token_place(tok)->file_name);
    tok = tok->next;
  }
  EXPECT_EQ(TOKEN_EOF, tok->kind);
  EXPECT_EQ(0, tok->length);
  EXPECT_EQ(6, tok->line_number);
}

// The input list is emptied first, as earlier tests may have filled it. After that, neither
// new_file nor tokenize may add to it, while tokenize must still make the file the current one in
// акт_файл.
TEST(Tokenizer, WorksOnFilesOutsideTheInputList) {
  free_all_tokens();
  char *buf = strdup("1 + 2\n");
  SourceFile *file = new_file((char *)"<paste>", 7, buf);
  Token *tok = tokenize(file);
  EXPECT_EQ(file, tok->file);
  EXPECT_EQ(file, акт_файл);
  EXPECT_EQ((Texts{"1", "+", "2"}), texts(tok));
  EXPECT_EQ(nullptr, get_input_files());
  // This buffer was not given to отследить_память, so the test frees it itself, after the last
  // read of the tokens' text.
  free(buf);
}

// A diagnostic ends the process with status 1, so each case runs in a child process of EXPECT_EXIT
// and its whole error output is compared.
TEST(Tokenizer, Diagnostics) {
  struct Case {
    const char *text;
    int column; // in display columns
    const char *message;
  } cases[] = {
      {"x /* never closed\n", 2, "незакрытый блочный комментарий"},
      {"x\x01y\n", 1, "недопустимый токен"},
      {"a = \xd0\xb6\x80;\n", 5, "некорректная UTF-8 последовательность"},
      {"\xc0\x80\n", 0, "избыточная UTF-8 последовательность"},
      {"int \xe2\x80\x8f;\n", 4, "недопустимый токен"}, // U+200F is not an identifier character
  };
  for (const Case &c : cases) {
    // Takes the text up to its first newline, so a new case must contain one.
    std::string line(c.text, strchr(c.text, '\n'));
    // The prefix "t.c:1: " is 7 characters wide, so the caret stands after 7 + column spaces. In
    // the third case ж is two bytes but one column, which puts the stray byte at column 5 and the
    // caret after 12 spaces.
    std::string expected =
        "t.c:1: " + line + "\n" + std::string(7 + c.column, ' ') + "^ " + c.message + "\n";
    // Bytes that are no UTF-8 are kept as placeholders, reported when the
    // tokens are converted: a group that is not taken may hold them.
    EXPECT_EXIT(convert_pp_tokens(lex(c.text)), testing::ExitedWithCode(1), testing::Eq(expected))
        << c.text;
  }
}

// The same kind of bytes ends the process in the test above, but here convert_pp_tokens is not
// called. Outside a literal the stray byte becomes a token of its own; inside one it stays part of
// the literal's text, unchanged.
TEST(Tokenizer, BytesThatAreNoUtf8WaitForConversion) {
  Token *tok = lex("a = \xd0\xb6\x80; 'x\xff' L\"\xfe\" \"\xff\"\n");
  EXPECT_EQ((Texts{"a", "=", "\xd0\xb6", "\x80", ";", "'x\xff'", "L\"\xfe\"", "\"\xff\""}),
            texts(tok));
}

// A temporary folder for the file tests, removed afterwards.
struct TempDir {
  std::string path;
  TempDir() {
    const char *base = getenv("TMPDIR");
    // mkdtemp replaces the six X's in place, so it needs a writable string and the X's must come
    // last.
    std::string tmpl = std::string(base ? base : "/tmp") + "/lexer-test-XXXXXX";
    path = mkdtemp(tmpl.data());
  }
  // The removal is recursive because the files made by write are still in the folder.
  ~TempDir() { system(("rm -rf '" + path + "'").c_str()); }
  // Writes the bytes exactly as given, which the line ending tests depend on, and replaces an
  // earlier file of the same name. Returns the full path.
  std::string write(const char *name, const std::string &text) {
    std::string p = path + "/" + name;
    FILE *fp = fopen(p.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), fp);
    fclose(fp);
    return p;
  }
};

// There is one more line than there are tokens: the last entry is the line of the end token.
struct Lexed {
  Texts tokens;
  std::vector<int> lines;
};

// Each call overwrites in.c, so one TempDir serves several texts in turn.
Lexed lex_file(TempDir &dir, const std::string &text) {
  std::string path = dir.write("in.c", text);
  char *name = strdup(path.c_str());
  отследить_память(name);
  Token *tok = tokenize_file(name);
  Lexed out;
  for (; tok->kind != TOKEN_EOF; tok = tok->next) {
    out.tokens.emplace_back(tok->start, tok->length);
    out.lines.push_back(tok->line_number);
  }
  out.lines.push_back(tok->line_number);
  return out;
}

TEST(Loading, LineEndingsAllGiveTheSameTokensAndLines) {
  TempDir dir;
  Lexed lf = lex_file(dir, "a\nb\n\nc\n");
  EXPECT_EQ((Texts{"a", "b", "c"}), lf.tokens);
  EXPECT_EQ((std::vector<int>{1, 2, 4, 5}), lf.lines);
  for (const char *text : {"a\r\nb\r\n\r\nc\r\n", "a\rb\r\rc\r", "a\r\nb\r\rc\n", "a\nb\n\nc"}) {
    Lexed other = lex_file(dir, text);
    EXPECT_EQ(lf.tokens, other.tokens);
    EXPECT_EQ(lf.lines, other.lines);
  }
}

TEST(Loading, EmptyFileAndMissingNewline) {
  TempDir dir;
  Lexed empty = lex_file(dir, "");
  EXPECT_TRUE(empty.tokens.empty());
  EXPECT_EQ((std::vector<int>{2}), empty.lines);
  std::string path = dir.write("n.c", "x");
  char *name = strdup(path.c_str());
  отследить_память(name);
  ASSERT_NE(nullptr, tokenize_file(name));
  EXPECT_STREQ("x\n", акт_файл->contents);
}

TEST(Loading, ContinuationsJoinLinesButKeepLaterLineNumbers) {
  TempDir dir;
  Lexed l = lex_file(dir, "ab\\\ncd x\\\n\\\ny\nz\n");
  EXPECT_EQ((Texts{"abcd", "xy", "z"}), l.tokens);
  EXPECT_EQ((std::vector<int>{1, 1, 5, 6}), l.lines);
  // At the end of the file the removed newlines are paid back too.
  Lexed end = lex_file(dir, "q\\\n");
  EXPECT_EQ((Texts{"q"}), end.tokens);
  EXPECT_EQ((std::vector<int>{1, 2}), end.lines);
  EXPECT_STREQ("q\n", акт_файл->contents);
}

TEST(Loading, UniversalCharacterNames) {
  struct Case {
    const char *text;
    const char *normalised;
  } cases[] = {
      {"\\u0041\n", "A\n"},
      {"\\u0436x \\U0001F600\n", "\xd0\xb6x \xf0\x9f\x98\x80\n"},
      {"\\u0000\n", "\\u0000\n"},
      {"\\u12g4\n", "\\u12g4\n"},
      {"\\u00\n", "\\u00\n"},
      {"\"\\\\u0041\"\n", "\"\\\\u0041\"\n"},
      {"a\\uD800b\n", "ab\n"},
      {"a\\U00110000b\n", "ab\n"},
      {"// \\u0436\n", "// \xd0\xb6\n"},
  };
  for (const Case &c : cases) {
    // The names are rewritten in place, so the literal has to be copied to writable memory first.
    char *buf = strdup(c.text);
    раскрыть_универсальные(buf);
    EXPECT_STREQ(c.normalised, buf) << c.text;
    free(buf);
  }
  TempDir dir;
  EXPECT_EQ((Texts{"A"}), lex_file(dir, "\\u0041\n").tokens);
  EXPECT_EQ((Texts{"\\", "u0000"}), lex_file(dir, "\\u0000\n").tokens);
}

// The three bytes EF BB BF encode U+FEFF. The first token must be exactly "int", with none of them
// in front.
TEST(Loading, ByteOrderMarkIsSkipped) {
  TempDir dir;
  Lexed l = lex_file(dir, "\xef\xbb\xbfint x;\n");
  EXPECT_EQ((Texts{"int", "x", ";"}), l.tokens);
}

// Starts from an empty list, since the file numbers are expected to run from 1 and the count to be
// exactly 40.
TEST(Loading, RegistersFilesInLoadOrder) {
  free_all_tokens();
  TempDir dir;
  std::vector<std::string> paths;
  for (int i = 0; i < 40; i++)
    paths.push_back(dir.write(("f" + std::to_string(i) + ".c").c_str(), "x\n"));
  // The loader gets pointers into the strings of paths, so the vector must stay unchanged until
  // free_all_tokens has run.
  for (std::string &p : paths)
    ASSERT_NE(nullptr, tokenize_file((char *)p.c_str()));
  SourceFile **files = get_input_files();
  for (int i = 0; i < 40; i++) {
    ASSERT_NE(nullptr, files[i]);
    EXPECT_EQ(i + 1, files[i]->file_number);
    EXPECT_EQ(paths[i], files[i]->name);
    EXPECT_EQ(files[i]->name, files[i]->display_name);
  }
  // The list ends with a null entry, so 40 files take 41 slots of the capacity of 64.
  EXPECT_EQ(nullptr, files[40]);
  EXPECT_EQ(64, ёмкость_вх_файлов);
  // A file that cannot be opened gives null and is not counted.
  EXPECT_EQ(nullptr, tokenize_file((char *)(dir.path + "/missing.c").c_str()));
  EXPECT_EQ(40, счётчик_файлов);
  free_all_tokens();
  EXPECT_EQ(nullptr, get_input_files());
}

// The input is 5 + 100000 + 4 = 100009 bytes long, so finding "last" shows that reading went on to
// the end. The stream is redirected in the child process, which leaves the test runner's own input
// alone.
TEST(Loading, StandardInputIsReadWhole) {
  TempDir dir;
  std::string big(100000, ' ');
  std::string path = dir.write("stdin.c", "first" + big + "last");
  EXPECT_EXIT(
      {
        freopen(path.c_str(), "r", stdin);
        Token *tok = tokenize_file((char *)"-");
        bool ok = tok && equal(tok, "first") && equal(tok->next, "last") &&
                  tok->next->next->kind == TOKEN_EOF && strcmp(акт_файл->name, "-") == 0;
        exit(ok ? 0 : 2);
      },
      testing::ExitedWithCode(0), testing::Eq(""));
}

} // namespace
