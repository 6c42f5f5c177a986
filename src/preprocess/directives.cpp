// directives.cpp: the preprocessor's main loop and entry point: directives
// in both spellings, conditional groups, #if evaluation, #line and line
// markers, and the release of everything the preprocessor allocated.
#include "preprocess/preprocess.h"

#include <algorithm>

ConditionalContext *conditional_stack;

const DirectiveName directive_table[DIRECTIVE_COUNT] = {
#define DIRECTIVE(id, english, russian) {DIRECTIVE_##id, english, russian},
#include "preprocess/directives.def"
#undef DIRECTIVE
};

bool is_directive(Token *tok, DirectiveKind kind) {
  const DirectiveName &d = directive_table[kind];
  return equal(tok, d.english) || equal(tok, d.russian);
}

DirectiveKind directive_kind(Token *tok) {
  if (tok->kind != TOKEN_IDENT) return DIRECTIVE_COUNT;
  for (const DirectiveName &d : directive_table)
    if (equal(tok, d.english) || equal(tok, d.russian)) return d.kind;
  return DIRECTIVE_COUNT;
}

bool opens_conditional(Token *tok) {
  return is_directive(tok, DIRECTIVE_IF) || is_directive(tok, DIRECTIVE_IFDEF) ||
         is_directive(tok, DIRECTIVE_IFNDEF);
}

static bool continues_conditional(Token *tok) {
  return is_directive(tok, DIRECTIVE_ELIF) || is_directive(tok, DIRECTIVE_ELIFDEF) ||
         is_directive(tok, DIRECTIVE_ELIFNDEF) || is_directive(tok, DIRECTIVE_ELSE) ||
         is_directive(tok, DIRECTIVE_ENDIF);
}

bool is_directive_start(Token *tok) {
  return tok->at_line_start && equal(tok, "#");
}

static bool at_end_of_line(Token *tok) {
  return tok->at_line_start || tok->kind == TOKEN_EOF;
}

// The text of a #warning line from its name to the line's end, as written.
static int directive_text_length(Token *name) {
  char *end = name->start;
  while (*end && *end != '\n')
    end++;
  while (end > name->start && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r'))
    end--;
  return (int)(end - name->start);
}

Token *skip_to_end_of_line(Token *tok) {
  if (at_end_of_line(tok)) return tok;
  warn_tok(tok, W_NONE, "лишний токен");
  while (!at_end_of_line(tok))
    tok = tok->next;
  return tok;
}

ConditionalContext *push_conditional_context(Token *tok, bool included) {
  ConditionalContext *ctx = (ConditionalContext *)pp_alloc(sizeof(ConditionalContext));
  ctx->next = conditional_stack;
  ctx->state = COND_THEN;
  ctx->directive_token = tok;
  ctx->included = included;
  conditional_stack = ctx;
  return ctx;
}

Token *skip_nested_conditionals(Token *tok) {
  while (tok->kind != TOKEN_EOF) {
    if (is_directive_start(tok) && opens_conditional(tok->next)) {
      tok = skip_nested_conditionals(tok->next->next);
      continue;
    }
    if (is_directive_start(tok) && is_directive(tok->next, DIRECTIVE_ENDIF)) return tok->next->next;
    tok = tok->next;
  }
  return tok;
}

Token *skip_to_conditional_branch(Token *tok) {
  while (tok->kind != TOKEN_EOF) {
    if (is_directive_start(tok) && opens_conditional(tok->next)) {
      tok = skip_nested_conditionals(tok->next->next);
      continue;
    }
    if (is_directive_start(tok) && continues_conditional(tok->next)) return tok;
    tok = tok->next;
  }
  return tok;
}

// ---------------------------------------------------------------------------
// #if and #elif

Token *create_number_token(int value, Token *model) {
  char *buf = формат("%d\n", value);
  track_pp(buf);
  return tokenize_text(model, buf);
}

Token *parse_constant_expression(Token **rest, Token *tok) {
  tok = extract_line_tokens(rest, tok);
  Token head = {};
  Token *cur = &head;
  while (tok->kind != TOKEN_EOF) {
    if (is_directive(tok, DIRECTIVE_DEFINED)) {
      Token *start = tok;
      bool has_paren = consume(&tok, tok->next, "(");
      if (tok->kind != TOKEN_IDENT) error_tok(start, "имя макроса должно быть идентификатором");
      Macro *m = lookup_macro(tok);
      tok = tok->next;
      if (has_paren) tok = skip(tok, ")");
      cur = cur->next = create_number_token(m ? 1 : 0, start);
      continue;
    }
    cur = cur->next = tok;
    tok = tok->next;
  }
  cur->next = tok;
  return head.next;
}

int64_t evaluate_constant_expression(Token **rest, Token *tok) {
  Token *name = tok;
  Token *expr = parse_constant_expression(rest, tok->next);
  // Raised for the whole evaluation: the __has_ operators are valid only
  // here, and the constant evaluator computes in intmax_t here.
  pp_directive_expr = true;
  expr = preprocess_internal(expr);
  if (expr->kind == TOKEN_EOF) error_tok(name, "нет выражения");
  for (Token *t = expr; t->kind != TOKEN_EOF; t = t->next) {
    if (t->kind == TOKEN_IDENT) {
      Token *next = t->next;
      *t = *create_number_token(0, t);
      t->next = next;
    }
  }
  convert_pp_tokens(expr);
  Token *end;
  int64_t val = const_expr(&end, expr);
  if (end->kind != TOKEN_EOF) error_tok(end, "лишний токен");
  pp_directive_expr = false;
  return val;
}

// ---------------------------------------------------------------------------
// #line and line markers

// A plain digit sequence whose value is too large for an int is a line
// number out of range (C11 6.10.4p3 allows at most 2147483647); a suffix or
// a non-decimal form is no line number at all.
static bool is_decimal_digits(Token *tok) {
  for (int i = 0; i < tok->length; i++)
    if (!isdigit((unsigned char)tok->start[i])) return false;
  return tok->length > 0;
}

void parse_line_directive(Token **rest, Token *tok) {
  Token *start = tok;
  tok = preprocess_internal(extract_line_tokens(rest, tok));
  convert_pp_tokens(tok);
  merge_consecutive_strings(tok);
  if (tok->kind == TOKEN_NUM && is_decimal_digits(tok) &&
      (!literal_of(tok)->type || literal_of(tok)->type->kind != TYPE_INT))
    error_tok(tok, "#line: номер строки вне диапазона");
  if (tok->kind != TOKEN_NUM || !literal_of(tok)->type || literal_of(tok)->type->kind != TYPE_INT)
    error_tok(tok, "недопустимый маркер строки");
  // Wider arithmetic: a #line near INT_MAX must not overflow; the delta
  // itself fits, as both the number and the directive's line are ints.
  int64_t delta = literal_of(tok)->value - ((int64_t)start->line_number + 1);
  start->file->line_delta = (int)delta;
  tok = tok->next;
  if (tok->kind == TOKEN_EOF) return;
  if (tok->kind != TOKEN_STR) error_tok(tok, "ожидалось имя файла");
  start->file->display_name = literal_of(tok)->string_value;
}

// ---------------------------------------------------------------------------
// -E -dD: a #define or #undef stays in the output as one token that holds
// the directive's text. Its origin is the `#`, so it is not run again, and
// the line markers place it on the directive's line.

static Token *keep_directive_text(Token *hash, Token *rest) {
  if (!option_dump_defines || !option_preprocess_only) return rest;
  Token *t = duplicate_token(hash);
  const char *end = strchr(hash->start, '\n');
  t->length = end ? (int)(end - hash->start) : (int)strlen(hash->start);
  t->origin = hash;
  t->next = rest;
  return t;
}

// ---------------------------------------------------------------------------
// The directive loop

// `#ifdef` and `#ifndef` need a name on their own line: at the end of the
// input there is none, and the next line's first token is not the operand.
static Token *conditional_operand(Token *name) {
  Token *tok = name->next;
  if (at_end_of_line(tok)) error_tok(name, "имя макроса должно быть идентификатором");
  return tok;
}

// `#elifdef X` is `#elif defined X` (C23), and `#elifndef X` its opposite.
// As with #elif, once a group was taken the name is not looked at.
static Token *run_elifdef(Token *start, Token *name, bool want_defined) {
  ConditionalContext *ctx = conditional_stack;
  if (!ctx || ctx->state == COND_ELSE)
    error_tok(start, want_defined ? "#elifdef не к месту" : "#elifndef не к месту");
  ctx->state = COND_ELIF;
  if (ctx->included) return skip_to_conditional_branch(name->next);
  Token *operand = conditional_operand(name);
  Token *tok = skip_to_end_of_line(operand->next);
  if ((lookup_macro(operand) != nullptr) != want_defined) return skip_to_conditional_branch(tok);
  ctx->included = true;
  return tok;
}

static Token *run_conditional(Token *start, Token *name, DirectiveKind kind) {
  Token *tok;
  switch (kind) {
  case DIRECTIVE_IF: {
    int64_t val = evaluate_constant_expression(&tok, name);
    push_conditional_context(start, val != 0);
    return val ? tok : skip_to_conditional_branch(tok);
  }
  case DIRECTIVE_IFDEF:
  case DIRECTIVE_IFNDEF: {
    Token *operand = conditional_operand(name);
    bool defined = lookup_macro(operand) != nullptr;
    bool holds = kind == DIRECTIVE_IFDEF ? defined : !defined;
    push_conditional_context(name, holds);
    tok = skip_to_end_of_line(operand->next);
    return holds ? tok : skip_to_conditional_branch(tok);
  }
  case DIRECTIVE_ELIF: {
    ConditionalContext *ctx = conditional_stack;
    if (!ctx || ctx->state == COND_ELSE) error_tok(start, "#elif не к месту");
    ctx->state = COND_ELIF;
    if (!ctx->included && evaluate_constant_expression(&tok, name)) {
      ctx->included = true;
      return tok;
    }
    return skip_to_conditional_branch(name->next);
  }
  case DIRECTIVE_ELIFDEF:
  case DIRECTIVE_ELIFNDEF:
    return run_elifdef(start, name, kind == DIRECTIVE_ELIFDEF);
  case DIRECTIVE_ELSE: {
    ConditionalContext *ctx = conditional_stack;
    if (!ctx || ctx->state == COND_ELSE) error_tok(start, "#else не к месту");
    ctx->state = COND_ELSE;
    tok = skip_to_end_of_line(name->next);
    return ctx->included ? skip_to_conditional_branch(tok) : tok;
  }
  case DIRECTIVE_ENDIF:
    if (!conditional_stack) error_tok(start, "#endif не к месту");
    conditional_stack = conditional_stack->next;
    return skip_to_end_of_line(name->next);
  default:
    error("internal error at %s:%d", __FILE__, __LINE__);
  }
}

static Token *skip_line(Token *tok) {
  while (!at_end_of_line(tok))
    tok = tok->next;
  return tok;
}

// Under -E a pragma that the compiler acts on prints back as one line, so
// that compiling the output (as distcc does elsewhere) still sees it. Its
// words go out as one token: they must not meet macro expansion on the way.
static Token *pragma_for_output(Token *word, Token *end) {
  int len = (int)strlen("#pragma");
  for (Token *t = word; t != end; t = t->next)
    len += 1 + t->length;
  char *text = (char *)pp_alloc((size_t)len + 1);
  int at = sprintf(text, "#pragma");
  for (Token *t = word; t != end; t = t->next)
    at +=
        sprintf(text + at, "%s%.*s", t == word || t->space_before ? " " : "", t->length, t->start);
  Token *line = duplicate_token(word);
  line->kind = TOKEN_IDENT;
  line->start = text;
  line->length = at;
  line->at_line_start = true;
  line->space_before = false;
  line->hideset = 0;
  line->origin = nullptr;
  line->next = end;
  return line;
}

// #pragma pack: the cap on member alignment in effect (0: none) and the
// values saved by push. A pragma that changes it leaves a marker token in the
// output, whose text cannot come from a source file; `value` holds the cap
// from there on. Under -E it prints back as the directive.
static const char pack_marker[] = "#pragma pack";
static const char visibility_marker[] = "#pragma GCC visibility";
static int pack_current;
static int *pack_stack;
static int pack_depth, pack_capacity;

static bool read_pack_value(Token *tok, int *out) {
  if (tok->kind != TOKEN_PP_NUM || tok->length > 2) return false;
  int n = 0;
  for (int i = 0; i < tok->length; i++) {
    if (tok->start[i] < '0' || tok->start[i] > '9') return false;
    n = n * 10 + (tok->start[i] - '0');
  }
  *out = n;
  return n == 1 || n == 2 || n == 4 || n == 8 || n == 16;
}

static void push_pack(void) {
  if (pack_depth == pack_capacity) {
    pack_capacity = pack_capacity ? pack_capacity * 2 : 8;
    pack_stack = (int *)перевыделить(pack_stack, (size_t)pack_capacity, sizeof(int));
  }
  pack_stack[pack_depth++] = pack_current;
}

// `pack` is the word after "pragma". Forms: (), (n), (push), (push, n),
// (pop), (show); a malformed one or a bad value is ignored with a warning.
static Token *pragma_pack(Token *pack) {
  Token *tok = pack->next;
  Token *end = tok;
  while (!at_end_of_line(end))
    end = end->next;
  if (at_end_of_line(tok) || !equal(tok, "(") || at_end_of_line(tok->next)) {
    warn_tok(pack, W_PRAGMAS, "неверная форма #pragma pack, прагма пропущена");
    return end;
  }
  Token *arg = tok->next;
  Token *close = arg;
  int n = 0;
  bool push = false, pop = false;
  if (arg->kind == TOKEN_IDENT && (equal(arg, "push") || equal(arg, "pop"))) {
    push = equal(arg, "push");
    pop = !push;
    close = arg->next;
    if (push && equal(close, ",") && close->next->kind == TOKEN_PP_NUM &&
        !close->next->at_line_start) {
      if (!read_pack_value(close->next, &n)) {
        warn_tok(close->next, W_PRAGMAS, "значение #pragma pack должно быть 1, 2, 4, 8 или 16");
        return end;
      }
      close = close->next->next;
    }
  } else if (equal(arg, "show") && !at_end_of_line(arg->next) && equal(arg->next, ")")) {
    return skip_to_end_of_line(arg->next->next);
  } else if (arg->kind == TOKEN_PP_NUM) {
    if (!read_pack_value(arg, &n)) {
      warn_tok(arg, W_PRAGMAS, "значение #pragma pack должно быть 1, 2, 4, 8 или 16");
      return end;
    }
    close = arg->next;
  }
  if (at_end_of_line(close) || !equal(close, ")")) {
    warn_tok(pack, W_PRAGMAS, "неверная форма #pragma pack, прагма пропущена");
    return end;
  }
  Token *rest = skip_to_end_of_line(close->next);
  if (push) {
    push_pack();
    if (n) pack_current = n;
  } else if (pop) {
    if (pack_depth == 0) {
      warn_tok(arg, W_PRAGMAS, "#pragma pack(pop) без парной #pragma pack(push)");
      pack_current = 0;
    } else {
      pack_current = pack_stack[--pack_depth];
    }
  } else {
    pack_current = n;
  }
  if (option_preprocess_only) return pragma_for_output(pack, rest);
  Token *mark = duplicate_token(pack);
  mark->kind = TOKEN_IDENT;
  mark->start = (char *)pack_marker;
  mark->length = (int)strlen(pack_marker);
  mark->at_line_start = true;
  mark->space_before = false;
  mark->hideset = 0;
  mark->origin = nullptr;
  new_literal(mark)->value = pack_current;
  mark->next = rest;
  return mark;
}

// A pragma line kept as a marker token spelt `text`: under -E the marker
// and the words after `word` print the line again; otherwise the marker
// alone goes on, carrying `value`, and the rest of the line is dropped.
static Token *pragma_marker(Token *word, const char *text, int64_t value) {
  Token *mark = duplicate_token(word);
  mark->kind = TOKEN_IDENT;
  mark->start = (char *)text;
  mark->length = (int)strlen(text);
  mark->at_line_start = true;
  mark->space_before = false;
  mark->hideset = 0;
  mark->origin = nullptr;
  new_literal(mark)->value = value;
  mark->next = option_preprocess_only ? word->next : skip_line(word->next);
  return mark;
}

StringArray прагма_weak_имена;
StringArray прагма_weak_цели;
static const char weak_marker[] = "#pragma weak";

// #pragma weak NAME, #pragma weak NAME = TARGET: recorded for the code
// generator, which makes NAME a weak symbol (an alias of TARGET).
static Token *pragma_weak(Token *weak) {
  Token *name = weak->next;
  if (at_end_of_line(name) || name->kind != TOKEN_IDENT)
    error_tok(weak, "ожидалось имя после #pragma weak");
  char *target = nullptr;
  Token *after = name->next;
  if (!at_end_of_line(after) && equal(after, "=")) {
    Token *t = after->next;
    if (at_end_of_line(t) || t->kind != TOKEN_IDENT) error_tok(after, "ожидалось имя после '='");
    target = pp_strndup(t->start, t->length);
    after = t->next;
  }
  if (!at_end_of_line(after)) error_tok(after, "лишние слова в конце #pragma weak");
  if (!option_preprocess_only) {
    массив_строк_добавить(&прагма_weak_имена, pp_strndup(name->start, name->length));
    массив_строк_добавить(&прагма_weak_цели, target);
    return skip_line(name);
  }
  return pragma_marker(weak, weak_marker, 0);
}

// #pragma GCC visibility push(default|hidden|protected|internal) and
// #pragma GCC visibility pop: the parser keeps the stack, reading markers
// that carry the pushed visibility (or -1 for pop).
static Token *pragma_visibility(Token *vis) {
  Token *tok = vis->next;
  int64_t value = -1;
  if (!at_end_of_line(tok) && equal(tok, "push")) {
    Token *arg = tok->next;
    static const char *const names[] = {"default", "hidden", "protected", "internal"};
    value = 0;
    if (!at_end_of_line(arg) && equal(arg, "(") && !at_end_of_line(arg->next))
      for (int i = 0; i < 4; i++)
        if (equal(arg->next, names[i])) value = VIS_DEFAULT + i;
    if (!value || at_end_of_line(arg->next->next) || !equal(arg->next->next, ")"))
      error_tok(tok, "ожидалось push(default|hidden|protected|internal)");
  } else if (at_end_of_line(tok) || !equal(tok, "pop")) {
    error_tok(vis, "ожидалось push(...) или pop после #pragma GCC visibility");
  }
  return pragma_marker(vis, visibility_marker, value);
}

// Drops the pack markers and leaves on every "}" the cap in effect there,
// which the struct layout reads (a punctuator has no value of its own).
// A visibility marker stays for the parser, which reads it between
// file-scope declarations only.
static Token *apply_pack_markers(Token *tok) {
  Token head = {};
  head.next = tok;
  int pack = 0, depth = 0;
  for (Token *prev = &head; prev->next;) {
    Token *t = prev->next;
    if (t->start == pack_marker) {
      pack = (int)literal_of(t)->value;
      prev->next = t->next;
      continue;
    }
    if (t->start == visibility_marker && depth > 0)
      error_tok(t, "#pragma GCC visibility допускается только между объявлениями файла");
    if (t->kind == TOKEN_PUNCT && (equal(t, "{") || equal(t, "(")))
      depth++;
    else if (t->kind == TOKEN_PUNCT && (equal(t, "}") || equal(t, ")")))
      depth--;
    if (t->kind == TOKEN_PUNCT && equal(t, "}") && literal_of(t)->value != pack)
      new_literal(t)->value = pack;
    prev = t;
  }
  return head.next;
}

// #pragma push_macro("X") saves the definition of X, or that X is not
// defined; pop_macro("X") brings back the last one saved. Each name has its
// own stack; a pop with nothing saved is ignored, as gcc does.
struct SavedMacro {
  SavedMacro *next;
  Macro *macro; // null: the name was not defined
};

static HashMap saved_macros;

static Token *pragma_push_pop_macro(Token *word) {
  bool push = equal(word, "push_macro");
  Token *open = word->next, *str = open->next, *close = str->next;
  if (at_end_of_line(open) || !equal(open, "(") || at_end_of_line(str) || str->kind != TOKEN_STR ||
      str->start[0] != '"' || at_end_of_line(close) || !equal(close, ")")) {
    warn_tok(word, W_PRAGMAS,
             push ? "неверная форма #pragma push_macro, прагма пропущена"
                  : "неверная форма #pragma pop_macro, прагма пропущена");
    return skip_line(word);
  }
  char *name = pp_strndup(str->start + 1, (size_t)str->length - 2);
  SavedMacro *top = (SavedMacro *)хеш_получить(&saved_macros, name);
  if (push) {
    SavedMacro *saved = (SavedMacro *)pp_alloc(sizeof(SavedMacro));
    saved->next = top;
    saved->macro = (Macro *)хеш_получить(&macro_registry, name);
    хеш_вставить(&saved_macros, name, saved);
  } else if (top) {
    if (top->next)
      хеш_вставить(&saved_macros, name, top->next);
    else
      хеш_удалить(&saved_macros, name);
    if (top->macro)
      хеш_вставить(&macro_registry, top->macro->name, top->macro);
    else
      undef_macro(name);
  }
  return skip_to_end_of_line(close->next);
}

// #pragma GCC poison: a later use of each name is an error.
static HashMap poisoned_names;

static void pragma_poison(Token *tok) {
  for (; !at_end_of_line(tok); tok = tok->next) {
    if (tok->kind != TOKEN_IDENT) error_tok(tok, "#pragma GCC poison ожидает идентификаторы");
    хеш_вставить2(&poisoned_names, tok->start, tok->length, (void *)1);
  }
}

static void check_poisoned(Token *tok) {
  if (tok->kind == TOKEN_IDENT && !tok->origin && poisoned_names.использовано &&
      хеш_получить2(&poisoned_names, tok->start, tok->length))
    error_tok(tok, "использование отравленного идентификатора '%.*s'", tok->length, tok->start);
}

// #pragma message("text") and #pragma message "text": the strings, after
// macro expansion, print as a note.
static void pragma_message(Token *word) {
  Token *rest;
  Token *tok = preprocess_internal(extract_line_tokens(&rest, word->next));
  bool paren = equal(tok, "(");
  if (paren) tok = tok->next;
  char *text = pp_strndup("", 0);
  for (; tok->kind == TOKEN_STR && tok->start[0] == '"'; tok = tok->next) {
    char *part = pp_strndup(tok->start + 1, (size_t)tok->length - 2);
    char *both = (char *)pp_alloc(strlen(text) + strlen(part) + 1);
    sprintf(both, "%s%s", text, part);
    text = both;
  }
  if (paren && equal(tok, ")")) tok = tok->next;
  if (tok->kind != TOKEN_EOF) {
    warn_tok(word, W_PRAGMAS, "неверная форма #pragma message, прагма пропущена");
    return;
  }
  note_tok(word, "замечание: #pragma message: %s", text);
}

// #pragma redefine_extname old new: the external symbol `old` is called
// `new` in the assembly.
HashMap redefined_extnames;

static void pragma_redefine_extname(Token *word) {
  Token *from = word->next, *to = from->next;
  if (at_end_of_line(from) || at_end_of_line(to) || from->kind != TOKEN_IDENT ||
      to->kind != TOKEN_IDENT) {
    warn_tok(word, W_PRAGMAS, "неверная форма #pragma redefine_extname, прагма пропущена");
    return;
  }
  хеш_вставить2(&redefined_extnames, from->start, from->length,
                pp_strndup(to->start, (size_t)to->length));
}

// `word` is the first word after "pragma".
static Token *run_pragma(Token *word) {
  if (at_end_of_line(word)) return word;
  if (is_directive(word, DIRECTIVE_ONCE)) {
    хеш_вставить(&pragma_once_registry, file_identity(word->file->name), (void *)1);
    return skip_to_end_of_line(word->next);
  }
  if (equal(word, "pack")) return pragma_pack(word);
  if (equal(word, "push_macro") || equal(word, "pop_macro")) return pragma_push_pop_macro(word);
  Token *end = skip_line(word);
  Token *sub = equal(word, "GCC") && !at_end_of_line(word->next) ? word->next : nullptr;
  if (sub && equal(sub, "poison")) {
    pragma_poison(sub->next);
    return end;
  }
  if (sub && equal(sub, "diagnostic")) {
    Token *mark = pragma_diagnostic(sub, end);
    if (mark) return mark;
  }
  if (sub && equal(sub, "system_header")) {
    // The main file is never a system header, as in gcc.
    if (strcmp(word->file->name, base_file) != 0) mark_system_header(word->file->name);
    return end;
  }
  // Under -E these print back like any other pragma, below.
  if (equal(word, "weak") && !option_preprocess_only) return pragma_weak(word);
  if (sub && equal(sub, "visibility") && !option_preprocess_only) return pragma_visibility(sub);
  if (equal(word, "message")) pragma_message(word);
  if (equal(word, "redefine_extname")) pragma_redefine_extname(word);
  return option_preprocess_only ? pragma_for_output(word, end) : end;
}

// The operator _Pragma("text") (C99 6.10.9): the destringized text runs as
// a #pragma line. `tok` is the `_Pragma`; the tokens that the pragma leaves
// go into the output after `*cur`, and *rest is the token after the `)`.
static Token *pragma_operator(Token **rest, Token **cur, Token *tok) {
  Token *open = tok->next, *str = open->next, *close = str->next;
  if (!equal(open, "(") || str->kind != TOKEN_STR || !equal(close, ")"))
    error_tok(tok, "_Pragma ожидает строковый литерал в скобках");
  char *p = str->start;
  if (*p == 'L') p++;
  if (*p != '"') error_tok(str, "_Pragma ожидает строковый литерал в скобках");
  char *end = str->start + str->length - 1;
  char *text = (char *)pp_alloc((size_t)(end - p) + 16);
  int n = sprintf(text, "#pragma ");
  for (p++; p < end; p++) {
    if (*p == '\\' && (p[1] == '"' || p[1] == '\\')) p++;
    text[n++] = *p;
  }
  text[n++] = '\n';
  text[n] = '\0';
  Token *out = preprocess_internal(tokenize_text(tok, text));
  // What the pragma leaves (a pack marker, a line for -E) stands where the
  // operator was written, for the line markers of -E.
  for (; out->kind != TOKEN_EOF; out = out->next) {
    out->origin = tok;
    *cur = (*cur)->next = out;
  }
  Token *after = close->next;
  // Under -E the pragma printed has a line of its own, so the text after it
  // starts a new one.
  if (option_preprocess_only && !after->at_line_start && after->kind != TOKEN_EOF) {
    after = duplicate_token(after);
    after->next = close->next->next;
    after->at_line_start = true;
    if (!after->origin) after->origin = tok;
  }
  return *rest = after;
}

// Runs the directive whose `#` is `start`; returns where the loop goes on.
static Token *run_directive(Token *start) {
  Token *name = start->next;
  Token *tok;
  DirectiveKind kind = directive_kind(name);
  if (at_end_of_line(name)) return name; // a `#` alone on its line
  switch (kind) {
  case DIRECTIVE_INCLUDE:
  case DIRECTIVE_INCLUDE_NEXT:
    return include_directive(start, name, kind == DIRECTIVE_INCLUDE_NEXT);
  case DIRECTIVE_EMBED:
    return embed_directive(start, name);
  case DIRECTIVE_DEFINE:
    parse_macro_definition(&tok, name->next);
    return keep_directive_text(start, tok);
  case DIRECTIVE_UNDEF:
    tok = name->next;
    if (tok->kind != TOKEN_IDENT || tok->at_line_start)
      error_tok(tok, "имя макроса должно быть идентификатором");
    undef_macro_at(pp_strndup(tok->start, tok->length), tok);
    return keep_directive_text(start, skip_to_end_of_line(tok->next));
  case DIRECTIVE_IF:
  case DIRECTIVE_IFDEF:
  case DIRECTIVE_IFNDEF:
  case DIRECTIVE_ELIF:
  case DIRECTIVE_ELIFDEF:
  case DIRECTIVE_ELIFNDEF:
  case DIRECTIVE_ELSE:
  case DIRECTIVE_ENDIF:
    return run_conditional(start, name, kind);
  case DIRECTIVE_LINE:
    parse_line_directive(&tok, name->next);
    return tok;
  case DIRECTIVE_PRAGMA:
    return run_pragma(name->next);
  case DIRECTIVE_ERROR:
    error_tok(name, "ошибка");
  case DIRECTIVE_WARNING:
    warn_tok(name, W_CPP, "#%.*s", directive_text_length(name), name->start);
    return skip_line(name->next);
  default:
    break;
  }
  if (name->kind == TOKEN_PP_NUM) {
    parse_line_directive(&tok, name);
    return tok;
  }
  // In assembly, "# text" is a comment of the assembler.
  if (option_assembler_input) return skip_line(name);
  error_tok(name, "недопустимая директива препроцессора");
}

Token *preprocess_internal(Token *tok) {
  Token head = {};
  Token *cur = &head;
  while (tok->kind != TOKEN_EOF) {
    // The presumed place is taken before expansion too: the line markers of
    // -E put an expansion where its macro was invoked.
    tok->place = place_index(tok->file, tok->file->display_name, tok->file->line_delta);
    check_poisoned(tok);
    if (!option_preprocessed_input && perform_macro_expansion(&tok, tok)) continue;
    if (tok->kind == TOKEN_IDENT && equal(tok, "_Pragma") && !option_preprocessed_input) {
      pragma_operator(&tok, &cur, tok);
      continue;
    }
    // Tokens that macro expansion produced never begin a directive, even a
    // `#` that a replacement put first on its line.
    if (!is_directive_start(tok) || tok->origin) {
      tok->place = place_index(tok->file, tok->file->display_name, tok->file->line_delta);
      cur = cur->next = tok;
      tok = tok->next;
      continue;
    }
    tok = run_directive(tok);
  }
  cur->next = tok;
  return head.next;
}

Token *preprocess(Token *tok) {
  tok = preprocess_internal(tok);
  if (conditional_stack)
    error_tok(conditional_stack->directive_token, "незавершённая условная директива");
  // When the tokens are only printed (-E) or only their files are listed
  // (-M), nothing reads their values: a preprocessing number that is no C
  // constant, like 1.2.3, is valid there. And -E prints every literal from
  // its own source text, so a joined run would print as its first literal.
  if (!option_preprocess_only) tok = apply_pack_markers(tok);
  if (!option_preprocess_only) tok = apply_diagnostic_markers(tok);
  if (!option_preprocess_only && !option_make_depend) {
    convert_pp_tokens(tok);
    merge_consecutive_strings(tok);
  }
  // The lines after `#line 2147483647` count past INT_MAX; they stay there.
  for (Token *t = tok; t; t = t->next)
    t->line_number =
        (int)std::min<int64_t>((int64_t)t->line_number + token_place(t)->line_delta, INT32_MAX);
  return tok;
}

void free_all_preprocess(void) {
  reset_hidesets();
  conditional_stack = nullptr;
  free(pack_stack);
  pack_stack = nullptr;
  pack_depth = pack_capacity = pack_current = 0;
  reset_map(&macro_registry);
  reset_map(&saved_macros);
  reset_map(&poisoned_names);
  reset_map(&redefined_extnames);
  reset_include_state();
  free_macro_events();
}
