// The diagnostic printer's exact output (header, source line, caret column),
// the fatal and warning entry points, the token predicates and the registry
// of the lexical stage's allocations.
#include <gtest/gtest.h>

#include <string>

#include "vexa.h"

namespace {

// Packs its variable arguments into a va_list, the form in which the printer takes them, so that
// tests can call it with plain arguments.
void print_to(char *name, char *input, int line, char *loc, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в(name, input, line, loc, fmt, ap);
  va_end(ap);
}

// The printer's output for a location given as an offset into the text.
std::string printed(const char *name, const char *text, int line, size_t offset) {
  // The location has to be a pointer into the very buffer passed as input, so the offset is
  // applied to this copy and not to text.
  char *buf = strdup(text);
  testing::internal::CaptureStderr();
  print_to((char *)name, buf, line, buf + offset, "сообщение %d", 7);
  std::string out = testing::internal::GetCapturedStderr();
  free(buf);
  return out;
}

TEST(DiagnosticPrinter, PutsTheCaretUnderTheLocation) {
  struct Case {
    const char *what, *name, *text;
    int line;
    // Counts bytes from the start of the whole text, not of the line, and not characters.
    size_t offset;
    const char *expected;
  } cases[] = {
      {"ascii", "t.c", "int a;\n  return x$;\n", 2, 17,
       "t.c:2:   return x$;\n"
       "                 ^ сообщение 7\n"},
      {"first byte of the file", "t.c", "@x\n", 1, 0,
       "t.c:1: @x\n"
       "       ^ сообщение 7\n"},
      {"cyrillic before the location", "t.c", "цел счётчик = @;\n", 1, 24,
       "t.c:1: цел счётчик = @;\n"
       "                     ^ сообщение 7\n"},
      {"tabs count zero columns", "t.c", "\t\tx = @;\n", 1, 6,
       "t.c:1: \t\tx = @;\n"
       "           ^ сообщение 7\n"},
      {"two CJK characters are four columns", "t.c", "\xe4\xb8\xad\xe6\x96\x87@\n", 1, 6,
       "t.c:1: \xe4\xb8\xad\xe6\x96\x87@\n"
       "           ^ сообщение 7\n"},
      {"combining accent does not move the caret", "t.c", "e\xcc\x81@\n", 1, 3,
       "t.c:1: e\xcc\x81@\n"
       "        ^ сообщение 7\n"},
      {"last line of the file", "t.c", "a\nb\nlast @\n", 3, 9,
       "t.c:3: last @\n"
       "            ^ сообщение 7\n"},
      {"location on the newline", "t.c", "abc\n", 1, 3,
       "t.c:1: abc\n"
       "          ^ сообщение 7\n"},
      {"location at the terminating NUL", "t.c", "abc\n", 2, 4,
       "t.c:2: \n"
       "       ^ сообщение 7\n"},
      {"cyrillic file name", "тест.си", "x @\n", 1, 2,
       "тест.си:1: x @\n"
       "             ^ сообщение 7\n"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.expected, printed(c.name, c.text, c.line, c.offset)) << c.what;
}

TEST(DiagnosticPrinter, ReportsInvalidUtf8BeforeTheCaretInTheShownFile) {
  // The text is a comment's, so it was never decoded; the caret column of a
  // later error on the line then meets the bad byte and reports it instead.
  char *shown = strdup("x\n/* \xff */ @\n");
  char *other = strdup("other\n");
  // The statement runs in a child process, so setting акт_файл does not affect this one. The
  // current file is other.c, yet both lines must name shown.c, the file passed in. The source line
  // appears twice because it is already out when the column count meets the bad byte and starts a
  // report of its own; "поздно" must not appear, since Eq compares the entire output.
  EXPECT_EXIT(
      {
        акт_файл = new_file((char *)"other.c", 2, other);
        print_to((char *)"shown.c", shown, 2, shown + 10, "поздно");
      },
      testing::ExitedWithCode(1),
      testing::Eq("shown.c:2: /* \xff */ @\n"
                  "shown.c:2: /* \xff */ @\n"
                  "              ^ некорректная UTF-8 последовательность\n"));
  free(shown);
  free(other);
}

// A line of more than a few hundred bytes is cut to 120 bytes on each side
// of the location, never inside a character, with "..." where it was cut.
TEST(DiagnosticPrinter, CutsALongLineToAWindowAroundTheCaret) {
  std::string left(1000, 'a'), right(1000, 'b');
  std::string text = left + "@" + right + "\n";
  // The location's own byte belongs to the right-hand 120, hence "@" and 119 letters after it. The
  // caret moves past the 7 columns of header, the 3 dots and the 120 bytes kept on the left.
  std::string expected = "t.c:1: ..." + std::string(120, 'a') + "@" + std::string(119, 'b') +
                         "...\n" + std::string(7 + 3 + 120, ' ') + "^ сообщение 7\n";
  EXPECT_EQ(expected, printed("t.c", text.c_str(), 1, 1000));

  // Near the start nothing is cut on the left; two-byte letters stay whole.
  std::string cyr;
  for (int i = 0; i < 200; i++)
    cyr += "ж";
  text = "x = @" + cyr + "\n";
  // The right-hand side would end 119 bytes into the two-byte letters, in the middle of the
  // sixtieth, so it backs up to 118 bytes, or 59 whole letters. Only 4 bytes precede the location,
  // so there are no dots on the left.
  expected =
      "t.c:1: x = @" + cyr.substr(0, 118) + "...\n" + std::string(7 + 4, ' ') + "^ сообщение 7\n";
  EXPECT_EQ(expected, printed("t.c", text.c_str(), 1, 4));

  // A line just below the bound is shown whole.
  text = std::string(299, 'c') + "\n";
  // 179 bytes lie beyond the 120-byte window here, yet nothing is cut: the length of the line
  // decides whether the window applies at all.
  EXPECT_EQ("t.c:1: " + std::string(299, 'c') + "\n" + std::string(7, ' ') + "^ сообщение 7\n",
            printed("t.c", text.c_str(), 1, 0));
}

// Warnings return to the caller, so two can be captured in one process, where the fatal calls need
// EXPECT_EXIT. A null flag drops the bracketed suffix altogether.
TEST(Diagnostics, WarningAtNamesItselfAndItsFlag) {
  char *text = strdup("int b = x;\n");
  testing::internal::CaptureStderr();
  warning_at((char *)"w.c", text, 1, text + 8, "unused-value", "значение %s", "x");
  warning_at((char *)"w.c", text, 1, text + 8, nullptr, "без флага");
  EXPECT_EQ("w.c:1: int b = x;\n"
            "               ^ предупреждение: значение x [-Wunused-value]\n"
            "w.c:1: int b = x;\n"
            "               ^ предупреждение: без флага\n",
            testing::internal::GetCapturedStderr());
  free(text);
}

TEST(Diagnostics, ErrorPrintsOnlyTheMessage) {
  EXPECT_EXIT(error("нет файла: %s", "a.c"), testing::ExitedWithCode(1),
              testing::Eq("нет файла: a.c\n"));
}

TEST(Diagnostics, ErrorAtCountsLinesOfTheCurrentFile) {
  char *text = strdup("one\ntwo\n\nfour $\n");
  EXPECT_EXIT(
      {
        акт_файл = new_file((char *)"cur.c", 1, text);
        error_at(text + 14, "плохо: %s", "доллар");
      },
      testing::ExitedWithCode(1),
      testing::Eq("cur.c:4: four $\n"
                  "              ^ плохо: доллар\n"));
  free(text);
}

// Builds a token by hand, without the tokenizer. The fields not set here, next among them, are
// zero, and the tests release the token with free().
Token *token_at(SourceFile *file, int line, char *start, int length) {
  Token *tok = (Token *)calloc(1, sizeof(Token));
  tok->file = file;
  tok->line_number = line;
  tok->start = start;
  tok->length = length;
  return tok;
}

TEST(Diagnostics, ErrorTokAndWarnTokPrintTheSameThreeParts) {
  char *text = strdup("a\nint b = ;\n");
  отследить_память(text);
  SourceFile *file = new_file((char *)"w.c", 1, text);
  Token *tok = token_at(file, 2, text + 10, 1);
  const char *expected = "w.c:2: int b = ;\n"
                         "               ^ ожидалось выражение\n";

  testing::internal::CaptureStderr();
  warn_tok(tok, W_NONE, "ожидалось %s", "выражение");
  EXPECT_EQ("w.c:2: int b = ;\n"
            "               ^ предупреждение: ожидалось выражение\n",
            testing::internal::GetCapturedStderr());
  // Has to come after the captured warning has been checked, because a fatal call ends the process
  // it runs in.
  EXPECT_EXIT(error_tok(tok, "ожидалось %s", "выражение"), testing::ExitedWithCode(1),
              testing::Eq(expected));
  free(tok);
}

// The token's text is not NUL-terminated at its end: with length 2 the buffer still goes on with
// "=". Comparing must therefore respect length, refusing both the shorter "<" and the longer
// "<<=".
TEST(TokenPredicates, EqualNeedsTheExactLength) {
  char text[] = "<<=";
  Token tok = {};
  tok.start = text;
  tok.length = 2; // "<<"
  EXPECT_TRUE(equal(&tok, "<<"));
  EXPECT_FALSE(equal(&tok, "<"));
  EXPECT_FALSE(equal(&tok, "<<="));
  EXPECT_FALSE(equal(&tok, ">>"));
  tok.length = 1;
  EXPECT_TRUE(equal(&tok, "<"));
  EXPECT_FALSE(equal(&tok, "<<"));
  tok.length = 0;
  EXPECT_TRUE(equal(&tok, ""));
  EXPECT_FALSE(equal(&tok, "<"));
}

TEST(TokenPredicates, SkipAndConsume) {
  char *text = strdup("( x\n");
  отследить_память(text);
  SourceFile *file = new_file((char *)"s.c", 1, text);
  Token *x = token_at(file, 1, text + 2, 1);
  Token *paren = token_at(file, 1, text, 1);
  // skip and consume step forward through next, so this link is what both must return on a match.
  paren->next = x;

  EXPECT_EQ(x, skip(paren, "("));
  Token *rest = nullptr;
  EXPECT_TRUE(consume(&rest, paren, "("));
  EXPECT_EQ(x, rest);
  // On a mismatch consume returns false and rest is x itself, the token that did not match, so no
  // token is lost.
  EXPECT_FALSE(consume(&rest, x, "("));
  EXPECT_EQ(x, rest);
  EXPECT_EXIT(skip(x, ")"), testing::ExitedWithCode(1),
              testing::Eq("s.c:1: ( x\n"
                          "         ^ ожидался ')'\n"));
  free(x);
  free(paren);
}

TEST(SourceFiles, NewFileAndFreeAllThatMayRunTwice) {
  // Drops whatever earlier tests in the same process registered, so the checks below start from an
  // empty registry.
  free_all_tokens();
  char *contents = strdup("x\n");
  отследить_память(contents);
  SourceFile *file = new_file((char *)"n.c", 5, contents);
  EXPECT_STREQ("n.c", file->name);
  // Compares the pointers, not the characters: a new file's display name is the same string object
  // as its name.
  EXPECT_EQ(file->name, file->display_name);
  EXPECT_EQ(5, file->file_number);
  EXPECT_EQ(0, file->line_delta);
  free_all_tokens();
  EXPECT_EQ(nullptr, get_input_files());
  // The second call finds nothing registered and must leave the list empty without releasing
  // anything twice.
  free_all_tokens();
  EXPECT_EQ(nullptr, get_input_files());
}

} // namespace
