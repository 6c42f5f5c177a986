// Constant expressions as the preprocessor evaluates them: while
// pp_directive_expr is set, integer constants take the widest types, so
// #if arithmetic does not wrap at 32 bits; otherwise C's own types apply.
#include <gtest/gtest.h>

#include <string>

#include "parse/parse.h"

namespace {

int64_t evaluate(const std::string &text, bool in_directive) {
  char *buf = strdup((text + "\n").c_str());
  отследить_память(buf);
  Token *tok = tokenize(new_file((char *)"c.c", 1, buf));
  convert_pp_tokens(tok);
  // The parser's builtins exist, as they do for constants inside a program.
  Symbol builtin = {};
  Symbol *saved = встр_alloca;
  встр_alloca = &builtin;
  pp_directive_expr = in_directive;
  Token *end;
  int64_t value = const_expr(&end, tok);
  pp_directive_expr = false;
  встр_alloca = saved;
  EXPECT_EQ(TOKEN_EOF, end->kind) << text;
  return value;
}

TEST(ConstExpr, DirectiveArithmeticUsesWidestTypes) {
  struct Case {
    const char *text;
    int64_t in_program, in_directive;
  } cases[] = {
      {"0xFFFFFFFF + 1", 0, 4294967296},
      {"4294967295u * 2 / 2", 2147483647, 4294967295},
      {"-1 > 0xFFFFFFFF", 0, 1},
      {"-1 < 0u", 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.in_program, evaluate(c.text, false)) << c.text;
    EXPECT_EQ(c.in_directive, evaluate(c.text, true)) << c.text;
  }
}

} // namespace
