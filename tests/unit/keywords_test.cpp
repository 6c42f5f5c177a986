// The keyword table: every English keyword with a Russian form has it, the
// ones without have none, and the keyword map knows exactly the table's words.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "vexa.h"

namespace {

// How a row's spellings are treated. BOTH: keywords in every mode. C23: both are keywords in C23
// mode and plain identifiers without an id elsewhere. ENGLISH_ONLY: the English word is a keyword,
// the Russian one stays an identifier but carries the id. NEITHER: both stay identifiers, again
// with the id.
enum RowKind { BOTH, C23, ENGLISH_ONLY, NEITHER };

// One entry of keywords.def. An empty Russian spelling means that the word has no twin.
struct Row {
  Keyword id;
  std::string english, russian;
  RowKind kind;
};

// The included list is expanded through the four macros, which differ only in the kind they store.
// An entry written with another macro would not compile here, so a new sort of entry needs a macro
// and a RowKind of its own.
const std::vector<Row> table = {
#define KEYWORD(id, english, russian) {KW_##id, english, russian, BOTH},
#define KEYWORD_C23(id, english, russian) {KW_##id, english, russian, C23},
#define KEYWORD_EN(id, english, russian) {KW_##id, english, russian, ENGLISH_ONLY},
#define SPELLING(id, english, russian) {KW_##id, english, russian, NEITHER},
#include "keywords.def"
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
    {"_BitInt", "_Битцел"},
    {"_Atomic", "_Атом"},
    {"inline", "инлайн"},
};

// The English words allowed to have an empty Russian spelling. A new row without a twin has to be
// added here, and one with a twin to the map above, or the table test fails.
const std::set<std::string> without_russian = {"_Bool",         "__restrict", "__restrict__",
                                               "_Thread_local", "__thread",   "__attribute__"};

bool is_ascii(const std::string &s) {
  // Read as unsigned: where char is signed, the bytes of a Cyrillic letter are negative and would
  // pass for ASCII.
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Row by row: the English spelling with its Russian twin as the list above
// has them, each id on one row, every id from 1 to KW_COUNT - 1 reached.
TEST(KeywordTable, EveryKeywordHasItsTwinAndEveryIdIsReached) {
  // One set serves both languages, so a Russian spelling that repeats any English one is caught
  // too.
  std::set<std::string> spellings;
  // Counts the rows of each id, with the id as index.
  std::vector<int> rows_of(KW_COUNT, 0);
  for (const Row &r : table) {
    EXPECT_TRUE(is_ascii(r.english)) << r.english;
    EXPECT_TRUE(spellings.insert(r.english).second) << "duplicate " << r.english;
    if (r.russian.empty()) {
      EXPECT_TRUE(without_russian.count(r.english)) << r.english << " lacks a Russian twin";
    } else {
      EXPECT_FALSE(is_ascii(r.russian)) << r.russian;
      EXPECT_TRUE(spellings.insert(r.russian).second) << "duplicate " << r.russian;
      auto expected = russian_of.find(r.english);
      // Fatal on failure, because the next line dereferences the iterator.
      ASSERT_NE(russian_of.end(), expected) << r.english << " has no twin in the list";
      EXPECT_EQ(expected->second, r.russian) << r.english;
    }
    // Both bounds are checked fatally before the id is used as an index into rows_of.
    ASSERT_GT(r.id, KW_NONE);
    ASSERT_LT(r.id, KW_COUNT);
    rows_of[r.id]++;
  }
  for (int id = 1; id < KW_COUNT; id++)
    EXPECT_EQ(1, rows_of[id]) << "id " << id;
  // The opposite direction: a pair of the list that the table has lost is found here.
  for (const auto &pair : russian_of)
    EXPECT_TRUE(spellings.count(pair.first) && spellings.count(pair.second)) << pair.first;
  // With the checks above, equal totals mean that no word of without_russian is missing from the
  // table either.
  EXPECT_EQ(russian_of.size() + without_russian.size(), table.size());
}

// The tokens outlive this call, so the copy of the text is not freed here but handed to
// отследить_память.
Token *lex(const char *text) {
  char *buf = strdup(text);
  отследить_память(buf);
  return tokenize(new_file((char *)"k.c", 1, buf));
}

// Runs both stages: tokenize cuts the text, then convert_pp_tokens marks keywords and converts
// numbers in the same tokens, so the head pointer stays valid. Callers end the text with a newline
// themselves.
Token *convert(const std::string &text) {
  Token *tok = lex(text.c_str());
  convert_pp_tokens(tok);
  return tok;
}

// Each spelling, in the older modes and in C23: whether the tokenizer marks
// it as a keyword, and the id it carries (none on a C23 word outside C23).
TEST(KeywordMap, MarksEachSpellingWithItsId) {
  // c23_mode is global and shared with the other tests of the process. The loop uses EXPECT only,
  // since a failing ASSERT would return before the mode is put back.
  bool saved = c23_mode;
  for (bool c23 : {false, true}) {
    c23_mode = c23;
    for (const Row &r : table) {
      for (bool english : {true, false}) {
        const std::string &word = english ? r.english : r.russian;
        // A word without a twin has nothing to tokenize, and the "x" after it would be tested
        // instead.
        if (word.empty()) continue;
        // Whether the word carries its id in this mode; being a keyword is a narrower condition.
        // The Russian side of an ENGLISH_ONLY row, for instance, is known but not a keyword.
        bool known = c23 || r.kind != C23;
        bool keyword =
            known && (r.kind == BOTH || r.kind == C23 || (r.kind == ENGLISH_ONLY && english));
        Token *tok = convert(word + " x\n");
        EXPECT_EQ(keyword ? TOKEN_KEYWORD : TOKEN_IDENT, tok->kind) << word << " " << c23;
        EXPECT_EQ(known ? r.id : KW_NONE, tok->keyword) << word << " " << c23;
        EXPECT_EQ(keyword, зарезервированное_слово(tok)) << word << " " << c23;
        // The "x" behind the word shows that the id does not spill over to the next token.
        EXPECT_EQ(KW_NONE, tok->next->keyword) << word;
      }
    }
  }
  c23_mode = saved;
  // Near misses: a keyword cut short ("це"), lengthened ("цело", "returnx"), in another case
  // ("Int") or lacking its closing underscores ("__attribute"). A lookup by prefix or without
  // regard to case would accept some of them.
  for (const char *word : {"main", "главн", "Int", "цело", "це", "returnx", "_bool", "__attribute",
                           "__inline__", "_Static_assert", "x"}) {
    Token *tok = convert(std::string(word) + "\n");
    EXPECT_EQ(TOKEN_IDENT, tok->kind) << word;
    EXPECT_EQ(KW_NONE, tok->keyword) << word;
    EXPECT_FALSE(зарезервированное_слово(tok)) << word;
  }
}

TEST(ConvertPpTokens, MarksKeywordsAndConvertsNumbers) {
  Token *tok = convert("цел счётчик = 0x10; return 1.5f; int\n");
  // The expected tokens in source order, walked in step with the token list. The text is compared
  // first, so a token too many or too few shows up at the place where the two part.
  struct Want {
    const char *text;
    TokenKind kind;
    Keyword id;
  } want[] = {{"цел", TOKEN_KEYWORD, KW_int}, {"счётчик", TOKEN_IDENT, KW_NONE},
              {"=", TOKEN_PUNCT, KW_NONE},    {"0x10", TOKEN_NUM, KW_NONE},
              {";", TOKEN_PUNCT, KW_NONE},    {"return", TOKEN_KEYWORD, KW_return},
              {"1.5f", TOKEN_NUM, KW_NONE},   {";", TOKEN_PUNCT, KW_NONE},
              {"int", TOKEN_KEYWORD, KW_int}};
  for (const Want &w : want) {
    EXPECT_TRUE(equal(tok, w.text)) << w.text;
    EXPECT_EQ(w.kind, tok->kind) << w.text;
    EXPECT_EQ(w.id, tok->keyword) << w.text;
    tok = tok->next;
  }
  // The nine rows must use up the whole line.
  EXPECT_EQ(TOKEN_EOF, tok->kind);
}

} // namespace
