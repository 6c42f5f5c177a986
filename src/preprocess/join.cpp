// join.cpp: adjacent string literals become one literal (translation phase
// 6). A run may mix one prefix with unprefixed literals, which then take the
// prefixed literal's element type; two different prefixes are an error.
#include "preprocess/preprocess.h"

StringEncoding determine_string_encoding(Token *tok) {
  if (tok->start[0] == 'u' && tok->start[1] == '8') return STR_UTF8;
  switch (tok->start[0]) {
  case '"':
    return STR_NONE;
  case 'L':
    return STR_WIDE;
  case 'U':
    return STR_UTF32;
  case 'u':
    return STR_UTF16;
  }
  error("internal error at %s:%d", __FILE__, __LINE__);
}

static bool starts_run(Token *tok) {
  return tok->kind == TOKEN_STR && tok->next->kind == TOKEN_STR;
}

// Gives every literal of the run that starts at `tok` one element type;
// returns the first token after the run.
static Token *widen_run(Token *tok) {
  StringEncoding enc = determine_string_encoding(tok);
  Type *base = literal_of(tok)->type->base;
  Token *t = tok->next;
  for (; t->kind == TOKEN_STR; t = t->next) {
    StringEncoding k = determine_string_encoding(t);
    if (enc == STR_NONE) {
      enc = k;
      base = literal_of(t)->type->base;
    } else if (k != STR_NONE && k != enc) {
      error_tok(t, "неподдерживаемая нестандартная конкатенация строковых литералов");
    }
  }
  if (base->size > 1)
    for (Token *s = tok; s->kind == TOKEN_STR; s = s->next)
      if (literal_of(s)->type->base->size == 1) *s = *tokenize_string_literal(s, base);
  // Plain literals joined to a C23 u8 one take its unsigned char elements.
  if (base->size == 1 && literal_of(tok)->type->base != base) {
    TokenLiteral *lit = new_literal(tok);
    lit->type = array_of(base, lit->type->array_len);
  }
  return t;
}

static Token *join_run(Token *tok) {
  Token *end = tok->next;
  int64_t len = literal_of(tok)->type->array_len;
  for (; end->kind == TOKEN_STR; end = end->next)
    len += literal_of(end)->type->array_len - 1;
  Type *base = literal_of(tok)->type->base;
  int elem = base->size;
  char *buf = (char *)track_pp(выделить(len, elem));
  int64_t offset = 0;
  for (Token *t = tok; t != end; t = t->next) {
    memcpy(buf + offset, literal_of(t)->string_value, literal_of(t)->type->size);
    offset += literal_of(t)->type->size - elem;
  }
  TokenLiteral *lit = new_literal(tok);
  lit->type = array_of(base, (int)len);
  lit->string_value = buf;
  tok->next = end;
  return end;
}

void merge_consecutive_strings(Token *tok) {
  for (Token *t = tok; t->kind != TOKEN_EOF;)
    t = starts_run(t) ? widen_run(t) : t->next;
  for (Token *t = tok; t->kind != TOKEN_EOF;)
    t = starts_run(t) ? join_run(t) : t->next;
}
