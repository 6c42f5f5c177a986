// The directive table: every directive has a Russian twin, the pairs are the
// language's own, no spelling is shared, and a name token in either spelling
// is recognised as its row.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "preprocess/preprocess.h"

namespace {

// The language's pairs, written out here independently of the table.
const std::map<std::string, std::string> russian_of = {
    {"include", "включить"},
    {"include_next", "включить_след"},
    {"define", "определить"},
    {"undef", "отменить"},
    {"if", "если"},
    {"ifdef", "еслиопр"},
    {"ifndef", "еслинеопр"},
    {"elif", "иначеесли"},
    {"else", "иначе"},
    {"endif", "конецесли"},
    {"line", "строка"},
    {"pragma", "прагма"},
    {"error", "ошибка"},
    {"warning", "предупреждение"},
    {"once", "однократно"},
    {"defined", "определено"},
    {"elifdef", "иначееслиопр"},
    {"elifndef", "иначееслинеопр"},
    {"embed", "внедрить"},
};

// Accepts underscores between letters, as in "включить_след", but needs at least one Cyrillic
// letter, so "_" alone fails.
bool is_cyrillic_word(const std::string &s) {
  // Cyrillic letters are two-byte UTF-8 sequences starting with 0xD0/0xD1.
  bool any = false;
  for (size_t i = 0; i < s.size(); i++) {
    // Where char is signed, a byte such as 0xD0 would be negative and never equal the constants
    // below.
    unsigned char c = s[i];
    if (c == 0xD0 || c == 0xD1) {
      any = true;
      // Steps over the letter's second byte, which would otherwise be taken for a foreign
      // character and rejected.
      i++;
    } else if (c != '_') {
      return false;
    }
  }
  return any;
}

Token *tokens_of(const char *text) {
  char *buf = strdup(text);
  return tokenize(new_file((char *)"<test>", 1, buf));
}

TEST(DirectiveTable, EveryRowHasItsRussianTwin) {
  // Equal sizes, together with the lookup and uniqueness checks below, make the match one to one:
  // a pair missing from either side shows up.
  ASSERT_EQ(russian_of.size(), (size_t)DIRECTIVE_COUNT);
  std::set<std::string> spellings;
  for (int i = 0; i < DIRECTIVE_COUNT; i++) {
    const DirectiveName &d = directive_table[i];
    // Each row must stand at the index equal to its kind, so a kind can serve as an index into the
    // table.
    EXPECT_EQ(i, (int)d.kind) << d.english;
    // Stops the test here on an unknown name, since at() below would throw.
    ASSERT_TRUE(russian_of.count(d.english)) << d.english;
    EXPECT_EQ(russian_of.at(d.english), d.russian) << d.english;
    EXPECT_TRUE(is_cyrillic_word(d.russian)) << d.russian;
    // Both languages share one set, so an English spelling may not recur as a Russian one either.
    EXPECT_TRUE(spellings.insert(d.english).second) << d.english;
    EXPECT_TRUE(spellings.insert(d.russian).second) << d.russian;
  }
}

TEST(DirectiveTable, BothSpellingsNameTheirRow) {
  for (int i = 0; i < DIRECTIVE_COUNT; i++) {
    const DirectiveName &d = directive_table[i];
    // Puts both spellings on one line, so tok is the English word and tok->next the Russian one.
    std::string text = std::string(d.english) + " " + d.russian + "\n";
    Token *tok = tokens_of(text.c_str());
    EXPECT_EQ(d.kind, directive_kind(tok)) << d.english;
    EXPECT_EQ(d.kind, directive_kind(tok->next)) << d.russian;
    EXPECT_TRUE(is_directive(tok, d.kind));
    EXPECT_TRUE(is_directive(tok->next, d.kind));
  }
}

TEST(DirectiveTable, PrefixesAndOtherWordsAreNoDirective) {
  // DIRECTIVE_COUNT, one past the last kind, is the answer for no match. The quoted "if" is a
  // string token, so its contents must not count.
  Token *tok = tokens_of("includ включ endifx конец foo \"if\"\n");
  for (; tok->kind != TOKEN_EOF; tok = tok->next)
    EXPECT_EQ(DIRECTIVE_COUNT, directive_kind(tok)) << std::string(tok->start, tok->length);
}

TEST(DirectiveTable, ConditionalOpenersInBothSpellings) {
  Token *tok = tokens_of("if ifdef ifndef если еслиопр еслинеопр elif иначе endif\n");
  // The six openers must come first in the text: tok carries over, and the second loop expects
  // false for the rest.
  for (int i = 0; i < 6; i++, tok = tok->next)
    EXPECT_TRUE(opens_conditional(tok)) << std::string(tok->start, tok->length);
  for (; tok->kind != TOKEN_EOF; tok = tok->next)
    EXPECT_FALSE(opens_conditional(tok)) << std::string(tok->start, tok->length);
}

} // namespace
