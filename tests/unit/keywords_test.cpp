// The keyword table: every English keyword with a Russian form has it, the
// ones without have none, and the keyword map knows exactly the table's words.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "vexa.h"

namespace {

struct Row {
  std::string spelling, twin;
};

const std::vector<Row> table = {
#define KEYWORD(spelling, twin) {spelling, twin},
#include "keywords.def"
#undef KEYWORD
};

// The language's pairs, written out here independently of the table.
const std::map<std::string, std::string> russian_of = {
    {"return", "возврат"},
    {"if", "если"},
    {"else", "иначе"},
    {"for", "для"},
    {"while", "пока"},
    {"int", "цел"},
    {"sizeof", "размер"},
    {"char", "символ"},
    {"struct", "структ"},
    {"union", "объед"},
    {"short", "корот"},
    {"long", "длин"},
    {"void", "пусто"},
    {"typedef", "типдеф"},
    {"enum", "переч"},
    {"static", "стат"},
    {"goto", "перейти"},
    {"break", "прерви"},
    {"continue", "продолжи"},
    {"switch", "выбор"},
    {"case", "случай"},
    {"default", "умолч"},
    {"extern", "внеш"},
    {"_Alignof", "_Выравнивание_типа"},
    {"_Alignas", "_Выравнивание"},
    {"do", "делай"},
    {"signed", "знак"},
    {"_Generic", "_Обобщ"},
    {"_Complex", "_Комплекс"},
    {"_Imaginary", "_Мним"},
    {"unsigned", "беззнак"},
    {"const", "конст"},
    {"volatile", "летуч"},
    {"auto", "авто"},
    {"register", "регистр"},
    {"restrict", "огранич"},
    {"_Noreturn", "_Безвозврат"},
    {"float", "плав"},
    {"double", "двойн"},
    {"typeof", "типоф"},
    {"asm", "асм"},
    {"bool", "лог"},
    {"true", "истина"},
    {"false", "ложь"},
    {"nullptr", "пустой_указатель"},
    {"static_assert", "стат_утверждение"},
    {"alignas", "выравнивание"},
    {"alignof", "выравнивание_типа"},
    {"thread_local", "поточн"},
    {"typeof_unqual", "типоф_неквал"},
    {"constexpr", "конствыр"},
};

const std::set<std::string> c23_only = {
#define KEYWORD(spelling, twin)
#define KEYWORD_C23(spelling, twin) spelling,
#include "keywords.def"
};

const std::set<std::string> without_russian = {
    "_Bool", "__restrict", "__restrict__", "_Thread_local", "__thread", "_Atomic", "__attribute__"};

bool is_ascii(const std::string &s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

TEST(KeywordTable, EveryEnglishKeywordHasItsRussianTwin) {
  std::map<std::string, std::vector<std::string>> twins_of;
  std::set<std::string> spellings;
  for (const Row &r : table) {
    EXPECT_TRUE(spellings.insert(r.spelling).second) << "duplicate " << r.spelling;
    if (r.spelling != r.twin) twins_of[r.twin].push_back(r.spelling);
  }
  for (const Row &r : table) {
    if (!is_ascii(r.spelling)) {
      // A Russian spelling stands for an English keyword of the table.
      EXPECT_NE(r.spelling, r.twin);
      EXPECT_TRUE(spellings.count(r.twin)) << r.spelling << " -> " << r.twin;
      continue;
    }
    EXPECT_EQ(r.spelling, r.twin) << "an English keyword names itself";
    auto expected = russian_of.find(r.spelling);
    if (expected == russian_of.end()) {
      EXPECT_TRUE(without_russian.count(r.spelling)) << r.spelling << " lacks a Russian twin";
      EXPECT_FALSE(twins_of.count(r.spelling)) << r.spelling;
    } else {
      EXPECT_EQ(std::vector<std::string>{expected->second}, twins_of[r.spelling]) << r.spelling;
    }
  }
  for (const auto &pair : russian_of)
    EXPECT_TRUE(spellings.count(pair.first) && spellings.count(pair.second)) << pair.first;
}

TEST(KeywordTable, HoldsTheWholeSetInOrder) {
  ASSERT_EQ(109u, table.size());
  EXPECT_EQ("return", table.front().spelling);
  EXPECT_EQ("возврат", table[8].spelling);
  EXPECT_EQ("конствыр", table.back().spelling);
  EXPECT_EQ(20u, c23_only.size());
  EXPECT_EQ(2 * russian_of.size() + without_russian.size(), table.size());
}

Token *lex(const char *text) {
  char *buf = strdup(text);
  отследить_память(buf);
  return tokenize(new_file((char *)"k.c", 1, buf));
}

TEST(KeywordMap, KnowsExactlyTheTableWords) {
  bool saved = c23_mode;
  for (bool c23 : {false, true}) {
    c23_mode = c23;
    for (const Row &r : table) {
      std::string text = r.spelling + " x\n";
      bool want = c23 || !c23_only.count(r.spelling);
      EXPECT_EQ(want, зарезервированное_слово(lex(text.c_str()))) << r.spelling << " " << c23;
    }
  }
  c23_mode = saved;
  for (const char *word :
       {"inline", "main", "главн", "Int", "цело", "це", "returnx", "_bool", "__attribute", "x"}) {
    std::string text = std::string(word) + "\n";
    EXPECT_FALSE(зарезервированное_слово(lex(text.c_str()))) << word;
  }
}

TEST(ConvertPpTokens, MarksKeywordsAndConvertsNumbers) {
  Token *tok = lex("цел счётчик = 0x10; return 1.5f; int\n");
  convert_pp_tokens(tok);
  struct Want {
    const char *text;
    TokenKind kind;
  } want[] = {{"цел", TOKEN_KEYWORD}, {"счётчик", TOKEN_IDENT}, {"=", TOKEN_PUNCT},
              {"0x10", TOKEN_NUM},    {";", TOKEN_PUNCT},       {"return", TOKEN_KEYWORD},
              {"1.5f", TOKEN_NUM},    {";", TOKEN_PUNCT},       {"int", TOKEN_KEYWORD}};
  for (const Want &w : want) {
    EXPECT_TRUE(equal(tok, w.text)) << w.text;
    EXPECT_EQ(w.kind, tok->kind) << w.text;
    tok = tok->next;
  }
  EXPECT_EQ(TOKEN_EOF, tok->kind);
}

} // namespace
