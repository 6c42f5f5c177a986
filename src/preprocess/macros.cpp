// macros.cpp: macro records and the registry, reading #define lines, and the
// expansion of one identifier: argument collection, substitution, `#`, `##`,
// the GNU comma rule and __VA_OPT__, with hidesets against re-expansion.
#include "preprocess/preprocess.h"

HashMap macro_registry;

void *track_pp(void *p) {
  return арена_взять(&арена_единицы, p);
}

// A macro-heavy unit makes millions of token copies: they and the other
// small records come out of the unit arena, aligned for any of them.
void *pp_alloc(size_t size) {
  return арена_выделить(&арена_единицы, size, 16);
}

char *pp_strndup(const char *s, size_t len) {
  return арена_строка(&арена_единицы, s, len);
}

Token *duplicate_token(Token *tok) {
  Token *t = (Token *)pp_alloc(sizeof(Token));
  *t = *tok;
  t->next = nullptr;
  return t;
}

Token *create_eof_token(Token *tok) {
  Token *t = duplicate_token(tok);
  t->kind = TOKEN_EOF;
  t->length = 0;
  return t;
}

// Tokenizes a text of the preprocessor's own making as a new file that
// carries the model's name and number, so diagnostics still name a real file.
Token *tokenize_text(Token *model, char *text) {
  SourceFile *file = new_file(model->file->name, model->file->file_number, text);
  return tokenize(file);
}

void reset_map(HashMap *map) {
  free(map->buckets);
  *map = HashMap{};
}

// ---------------------------------------------------------------------------
// The registry

Macro *register_macro(char *name, bool is_object_like, Token *body) {
  Macro *m = (Macro *)pp_alloc(sizeof(Macro));
  m->name = name;
  m->is_object_like = is_object_like;
  m->body = body;
  хеш_вставить(&macro_registry, name, m);
  return m;
}

MacroEvent *macro_events;
int macro_event_count;
static int macro_event_capacity;

// A position in a file the unit loaded; the predefined text and the command
// line have none (line 0).
static bool in_input_file(Token *tok) {
  if (!tok || !tok->file) return false;
  SourceFile **files = get_input_files();
  int n = tok->file->file_number;
  return n >= 1 && n <= счётчик_файлов && files[n - 1] == tok->file;
}

// The predefined macros are made before the command line is read, so those
// without a position (a few hundred) are kept whatever the options say.
void record_macro_event(MacroEventKind kind, Token *where, char *text, int included_file) {
  bool placed = in_input_file(where);
  if (opt_debug_level < 3 && placed) return;
  if (macro_event_count == macro_event_capacity) {
    macro_event_capacity = macro_event_capacity ? macro_event_capacity * 2 : 256;
    macro_events =
        (MacroEvent *)перевыделить(macro_events, (size_t)macro_event_capacity, sizeof(MacroEvent));
  }
  MacroEvent *e = &macro_events[macro_event_count++];
  *e = {kind, placed ? where->file->file_number : 0,
        placed ? where->line_number - token_place(where)->line_delta : 0, text, included_file};
}

void free_macro_events(void) {
  free(macro_events);
  macro_events = nullptr;
  macro_event_count = macro_event_capacity = 0;
}

// "NAME BODY" or "NAME(A,B...) BODY" as the debugger reads a definition:
// the body's tokens with one space where the source had any.
static char *definition_text(Macro *m) {
  size_t len = strlen(m->name) + 8;
  for (MacroParam *p = m->params; p; p = p->next)
    len += strlen(p->name) + 1;
  if (m->va_args_name) len += strlen(m->va_args_name) + 4;
  for (Token *t = m->body; t && t->kind != TOKEN_EOF; t = t->next)
    len += (size_t)t->length + 1;
  char *buf = (char *)pp_alloc(len);
  char *q = buf + sprintf(buf, "%s", m->name);
  if (!m->is_object_like) {
    *q++ = '(';
    for (MacroParam *p = m->params; p; p = p->next)
      q += sprintf(q, "%s%s", p == m->params ? "" : ",", p->name);
    if (m->va_args_name) {
      const char *name = strcmp(m->va_args_name, "__VA_ARGS__") ? m->va_args_name : "";
      q += sprintf(q, "%s%s...", m->params ? "," : "", name);
    }
    *q++ = ')';
  }
  *q++ = ' ';
  for (Token *t = m->body; t && t->kind != TOKEN_EOF; t = t->next) {
    if (t != m->body && t->space_before) *q++ = ' ';
    memcpy(q, t->start, (size_t)t->length);
    q += t->length;
  }
  *q = 0;
  return buf;
}

void record_macro_definition(Macro *m, Token *where) {
  if (opt_debug_level >= 3 || !in_input_file(where))
    record_macro_event(MACRO_EVENT_DEFINE, where, definition_text(m), 0);
}

Macro *define_macro(char *name, char *buf) {
  char *text = pp_strndup(buf, strlen(buf));
  Token *body = tokenize(new_file((char *)"<built-in>", 1, text));
  Macro *m = register_macro(name, true, body);
  record_macro_definition(m, nullptr);
  return m;
}

void undef_macro_at(char *name, Token *where) {
  хеш_удалить(&macro_registry, name);
  record_macro_event(MACRO_EVENT_UNDEF, where, name, 0);
}

void undef_macro(char *name) {
  undef_macro_at(name, nullptr);
}

Macro *lookup_macro(Token *tok) {
  if (tok->kind != TOKEN_IDENT) return nullptr;
  return (Macro *)хеш_получить2(&macro_registry, tok->start, tok->length);
}

// ---------------------------------------------------------------------------
// Reading a definition

static bool at_end_of_line(Token *tok) {
  return tok->at_line_start || tok->kind == TOKEN_EOF;
}

Token *extract_line_tokens(Token **rest, Token *tok) {
  Token head = {};
  Token *cur = &head;
  for (; !at_end_of_line(tok); tok = tok->next)
    cur = cur->next = duplicate_token(tok);
  cur->next = create_eof_token(tok);
  *rest = tok;
  return head.next;
}

// A macro's body is the rest of its #define line as the file has it, cut
// out of the file's list rather than copied: nothing reads that line again.
// It ends in an end-of-file token of its own at the next line's token.
static Token *take_line_tokens(Token **rest, Token *tok) {
  if (at_end_of_line(tok)) {
    *rest = tok;
    return create_eof_token(tok);
  }
  Token *last = tok;
  while (!at_end_of_line(last->next))
    last = last->next;
  *rest = last->next;
  last->next = create_eof_token(last->next);
  return tok;
}

MacroParam *parse_macro_parameters(Token **rest, Token *tok, char **va_args_name) {
  MacroParam head = {};
  MacroParam *cur = &head;
  while (!equal(tok, ")")) {
    if (cur != &head) tok = skip(tok, ",");
    if (equal(tok, "...")) {
      *va_args_name = (char *)"__VA_ARGS__";
      *rest = skip(tok->next, ")");
      return head.next;
    }
    if (tok->kind != TOKEN_IDENT || tok->at_line_start) error_tok(tok, "ожидался идентификатор");
    if (equal(tok->next, "...")) {
      *va_args_name = pp_strndup(tok->start, tok->length);
      *rest = skip(tok->next->next, ")");
      return head.next;
    }
    MacroParam *m = (MacroParam *)pp_alloc(sizeof(MacroParam));
    m->name = pp_strndup(tok->start, tok->length);
    cur = cur->next = m;
    tok = tok->next;
  }
  *rest = tok->next;
  return head.next;
}

void parse_macro_definition(Token **rest, Token *tok) {
  // A name on the next line would swallow that line as the body.
  if (tok->kind != TOKEN_IDENT || tok->at_line_start)
    error_tok(tok, "имя макроса должно быть идентификатором");
  char *name = pp_strndup(tok->start, tok->length);
  Token *name_tok = tok;
  tok = tok->next;
  // `(` makes the macro function-like only when it touches the name on the
  // same line: "#define E" followed by a line "(x)" is an empty object macro.
  if (equal(tok, "(") && !tok->space_before && !tok->at_line_start) {
    char *va_args_name = nullptr;
    MacroParam *params = parse_macro_parameters(&tok, tok->next, &va_args_name);
    Macro *m = register_macro(name, false, take_line_tokens(rest, tok));
    m->params = params;
    m->va_args_name = va_args_name;
    record_macro_definition(m, name_tok);
    return;
  }
  Macro *m = register_macro(name, true, take_line_tokens(rest, tok));
  record_macro_definition(m, name_tok);
}

// ---------------------------------------------------------------------------
// Arguments

// The tokens of one argument up to the `,` or `)` that ends it at depth 0
// (only `)` when `read_rest`); the stopping token stays where it is. With
// `copy` the tokens are duplicated and the input is left intact; without,
// they are cut out of it.
static MacroArg *collect_macro_argument(Token **rest, Token *tok, bool read_rest, bool copy) {
  Token head = {};
  Token *cur = &head;
  int depth = 0;
  for (;;) {
    if (depth == 0 && equal(tok, ")")) break;
    if (depth == 0 && !read_rest && equal(tok, ",")) break;
    if (tok->kind == TOKEN_EOF) error_tok(tok, "преждевременный конец ввода");
    if (equal(tok, "("))
      depth++;
    else if (equal(tok, ")"))
      depth--;
    cur = cur->next = copy ? duplicate_token(tok) : tok;
    tok = tok->next;
  }
  cur->next = create_eof_token(tok);
  MacroArg *arg = (MacroArg *)pp_alloc(sizeof(MacroArg));
  arg->tokens = head.next;
  *rest = tok;
  return arg;
}

MacroArg *parse_single_macro_argument(Token **rest, Token *tok, bool read_rest) {
  return collect_macro_argument(rest, tok, read_rest, true);
}

// One argument of an invocation. Its tokens are cut out of the input rather
// than copied: once the invocation is replaced, nothing refers to them but
// this argument.
static MacroArg *take_macro_argument(Token **rest, Token *tok, bool read_rest) {
  return collect_macro_argument(rest, tok, read_rest, false);
}

MacroArg *parse_macro_arguments(Token **rest, Token *tok, MacroParam *params, char *va_args_name) {
  Token *start = tok;
  tok = tok->next->next;
  MacroArg head = {};
  MacroArg *cur = &head;
  for (MacroParam *pp = params; pp; pp = pp->next) {
    if (cur != &head) tok = skip(tok, ",");
    cur = cur->next = take_macro_argument(&tok, tok, false);
    cur->name = pp->name;
  }
  if (va_args_name) {
    MacroArg *arg;
    if (equal(tok, ")")) {
      arg = (MacroArg *)pp_alloc(sizeof(MacroArg));
      arg->tokens = create_eof_token(tok);
    } else {
      if (params) tok = skip(tok, ",");
      arg = take_macro_argument(&tok, tok, true);
    }
    arg->name = va_args_name;
    arg->is_va_args = true;
    cur = cur->next = arg;
  } else if (!equal(tok, ")")) {
    error_tok(start, "слишком много аргументов");
  }
  skip(tok, ")");
  *rest = tok;
  return head.next;
}

MacroArg *lookup_macro_argument(MacroArg *args, Token *tok) {
  for (MacroArg *ap = args; ap; ap = ap->next)
    if ((int)strlen(ap->name) == tok->length && !memcmp(tok->start, ap->name, tok->length))
      return ap;
  return nullptr;
}

bool contains_variadic_arguments(MacroArg *args) {
  for (MacroArg *ap = args; ap; ap = ap->next)
    if (!strcmp(ap->name, "__VA_ARGS__")) return ap->tokens->kind != TOKEN_EOF;
  return false;
}

// ---------------------------------------------------------------------------
// Stringizing and pasting

char *merge_token_sequence(Token *first, Token *end) {
  size_t len = 1;
  for (Token *t = first; t != end && t->kind != TOKEN_EOF; t = t->next) {
    if (t != first && t->space_before) len++;
    len += t->length;
  }
  char *buf = (char *)track_pp(выделить(1, len));
  size_t pos = 0;
  for (Token *t = first; t != end && t->kind != TOKEN_EOF; t = t->next) {
    if (t != first && t->space_before) buf[pos++] = ' ';
    memcpy(buf + pos, t->start, t->length);
    pos += t->length;
  }
  buf[pos] = '\0';
  return buf;
}

char *escape_string_literal(char *s) {
  size_t extra = 0;
  for (char *p = s; *p; p++)
    if (*p == '"' || *p == '\\') extra++;
  char *buf = (char *)track_pp(выделить(1, 3 + strlen(s) + extra));
  char *q = buf;
  *q++ = '"';
  for (char *p = s; *p; p++) {
    if (*p == '"' || *p == '\\') *q++ = '\\';
    *q++ = *p;
  }
  *q++ = '"';
  *q = '\0';
  return buf;
}

Token *create_string_token(char *s, Token *model) {
  return tokenize_text(model, escape_string_literal(s));
}

// A token of fresh text stands where its model stood: it keeps the model's
// place in the line, so that -E prints it there and not on a line of its own.
static Token *in_place_of(Token *fresh, Token *model) {
  fresh->at_line_start = model->at_line_start;
  fresh->space_before = model->space_before;
  return fresh;
}

Token *convert_to_string_literal(Token *hash, Token *arg) {
  return in_place_of(create_string_token(merge_token_sequence(arg, nullptr), hash), hash);
}

Token *concatenate_adjacent_tokens(Token *lhs, Token *rhs) {
  char *buf = формат("%.*s%.*s", lhs->length, lhs->start, rhs->length, rhs->start);
  track_pp(buf);
  Token *tok = tokenize_text(lhs, buf);
  // `/` pasted to `/` or `*` makes a comment, which is no token at all.
  if (tok->kind == TOKEN_EOF || tok->next->kind != TOKEN_EOF)
    error_tok(lhs, "склейка образует '%s', недопустимый токен", buf);
  return in_place_of(tok, lhs);
}

Token *concatenate_tokens(Token *first, Token *rest) {
  if (first->kind == TOKEN_EOF) return rest;
  Token head = {};
  Token *cur = &head;
  for (; first->kind != TOKEN_EOF; first = first->next)
    cur = cur->next = duplicate_token(first);
  cur->next = rest;
  return head.next;
}

// ---------------------------------------------------------------------------
// Substitution

static bool is_empty(MacroArg *arg) {
  return arg->tokens->kind == TOKEN_EOF;
}

// The fully expanded form of each argument is computed once per invocation
// and copied at every use: nested invocations that use a parameter twice
// would otherwise expand their innermost arguments exponentially often, and
// `__COUNTER__` passed as an argument gives one value, as in gcc. The tokens
// of an invocation's arguments were cut out of the input and belong to it
// alone, so an argument that is never taken as written is expanded in place,
// and the last use of an expanded argument takes the list itself.
struct ArgUse {
  Token *expanded;
  bool expanded_is_raw; // the argument expands to its own tokens
  bool taken;           // the last use linked the list into a replacement
  int expanded_uses;    // uses still to come
  int raw_uses;
};

struct ExpandedArgs {
  MacroArg *args;
  ArgUse *uses;
};

static ArgUse *use_of(ExpandedArgs *ea, MacroArg *arg) {
  int i = 0;
  for (MacroArg *ap = ea->args; ap != arg; ap = ap->next)
    i++;
  return &ea->uses[i];
}

// Counts how often each parameter of `body` is substituted expanded and how
// often it is taken as written, following the substitution rules below.
// Where it cannot know (an empty argument after `, ##`, a __VA_OPT__ group
// that is dropped) it counts a use that does not happen, never the reverse;
// a use too many only costs a copy.
static void count_uses(Token *body, ExpandedArgs *ea) {
  for (Token *tok = body; tok->kind != TOKEN_EOF;) {
    MacroArg *next = lookup_macro_argument(ea->args, tok->next);
    if ((equal(tok, "#") || equal(tok, "##")) && next) {
      use_of(ea, next)->raw_uses++;
      tok = tok->next->next;
      continue;
    }
    // `, ## __VA_ARGS__` goes on at the parameter itself.
    if (equal(tok, ",") && equal(tok->next, "##")) {
      MacroArg *va = lookup_macro_argument(ea->args, tok->next->next);
      if (va && va->is_va_args) {
        tok = tok->next->next;
        continue;
      }
    }
    MacroArg *arg = lookup_macro_argument(ea->args, tok);
    if (arg && equal(tok->next, "##"))
      use_of(ea, arg)->raw_uses++;
    else if (arg)
      use_of(ea, arg)->expanded_uses++;
    tok = tok->next;
  }
}

static Token *copy_list(Token *tok) {
  Token head = {};
  Token *cur = &head;
  for (; tok; tok = tok->next)
    cur = cur->next = duplicate_token(tok);
  return head.next;
}

// An argument without a macro name or a directive in it expands to itself.
static bool expands_to_itself(Token *tok) {
  for (; tok->kind != TOKEN_EOF; tok = tok->next) {
    if (is_directive_start(tok)) return false;
    if (lookup_macro(tok) && !hideset_has_element(hideset_of(tok), tok->start, tok->length))
      return false;
  }
  return true;
}

// An argument that holds a macro call is expanded by a recursive
// preprocess_internal, so F(F(F(...))) nests as deep as the source does; the
// bound ends absurd nesting with a diagnostic before the stack runs out.
constexpr int MAX_ARGUMENT_DEPTH = 2000;
static int argument_depth;

// The expanded argument for one use; `*own` tells the caller that it may
// link the tokens into the replacement as they are.
static Token *expanded_argument(ExpandedArgs *ea, MacroArg *arg, bool *own) {
  ArgUse *use = use_of(ea, arg);
  if (use->taken) error("internal error at %s:%d", __FILE__, __LINE__);
  if (!use->expanded) {
    use->expanded_is_raw = expands_to_itself(arg->tokens);
    if (use->expanded_is_raw) {
      use->expanded = arg->tokens;
    } else {
      if (++argument_depth > MAX_ARGUMENT_DEPTH)
        error_tok(arg->tokens, "слишком глубокая вложенность макросов");
      use->expanded =
          preprocess_internal(use->raw_uses == 0 ? arg->tokens : copy_list(arg->tokens));
      argument_depth--;
    }
  }
  use->expanded_uses--;
  *own = use->expanded_uses == 0 && (!use->expanded_is_raw || use->raw_uses == 0);
  use->taken = *own;
  return use->expanded;
}

static Token *substitute(Token *body, ExpandedArgs *ea);

// Appends copies of `tok` up to its end-of-file token; returns the new tail.
static Token *append_copies(Token *cur, Token *tok) {
  for (; tok->kind != TOKEN_EOF; tok = tok->next)
    cur = cur->next = duplicate_token(tok);
  return cur;
}

// Appends the tokens of a list that nothing else refers to; returns the new
// tail. The list's end-of-file token is left behind.
static Token *append_list(Token *cur, Token *tok) {
  if (tok->kind == TOKEN_EOF) return cur;
  cur->next = tok;
  while (tok->next->kind != TOKEN_EOF)
    tok = tok->next;
  return tok;
}

// `lhs ## rhs` where `cur` is the emitted left operand.
static Token *paste_onto(Token *cur, Token *rhs, MacroArg *args) {
  MacroArg *arg = lookup_macro_argument(args, rhs);
  if (!arg) {
    *cur = *concatenate_adjacent_tokens(cur, rhs);
    cur->next = nullptr;
    return cur;
  }
  if (is_empty(arg)) return cur;
  *cur = *concatenate_adjacent_tokens(cur, arg->tokens);
  cur->next = nullptr;
  return append_copies(cur, arg->tokens->next);
}

// Rule 6: a parameter is replaced by its fully expanded argument, whose
// first token stands where the parameter stood.
static Token *append_expanded(Token *cur, Token *param, MacroArg *arg, ExpandedArgs *ea) {
  bool own;
  Token *t = expanded_argument(ea, arg, &own);
  if (t->kind == TOKEN_EOF) return cur;
  Token *first = own ? t : duplicate_token(t);
  first->at_line_start = param->at_line_start;
  first->space_before = param->space_before;
  cur = cur->next = first;
  return own ? append_list(cur, t->next) : append_copies(cur, t->next);
}

static Token *substitute(Token *body, ExpandedArgs *ea);

// The substituted tokens of the __VA_OPT__ group at `tok`, a fresh list
// ending with an end-of-file token, empty when there are no variadic
// arguments; `*rest` receives the token after its `)`.
static Token *va_opt_group(Token **rest, Token *tok, ExpandedArgs *ea) {
  MacroArg *group = parse_single_macro_argument(&tok, tok->next->next, true);
  *rest = skip(tok, ")");
  if (contains_variadic_arguments(ea->args)) return substitute(group->tokens, ea);
  Token *eof = group->tokens;
  while (eof->kind != TOKEN_EOF)
    eof = eof->next;
  return eof;
}

// `lhs ## __VA_OPT__(...)`: the group's first token is pasted onto the
// emitted left operand; an empty group leaves the operand as it is.
static Token *paste_group_onto(Token *cur, Token *group) {
  if (group->kind == TOKEN_EOF) return cur;
  Token *after = group->next;
  *cur = *concatenate_adjacent_tokens(cur, group);
  cur->next = nullptr;
  return append_list(cur, after);
}

static Token *substitute(Token *body, ExpandedArgs *ea) {
  MacroArg *args = ea->args;
  Token head = {};
  Token *cur = &head;
  Token *tok = body;
  while (tok->kind != TOKEN_EOF) {
    if (equal(tok, "#")) {
      MacroArg *arg = lookup_macro_argument(args, tok->next);
      if (!arg) error_tok(tok->next, "'#' не следует за параметром макроса");
      cur = cur->next = convert_to_string_literal(tok, arg->tokens);
      tok = tok->next->next;
      continue;
    }
    if (equal(tok, ",") && equal(tok->next, "##")) {
      MacroArg *arg = lookup_macro_argument(args, tok->next->next);
      if (arg && arg->is_va_args) {
        if (is_empty(arg)) {
          tok = tok->next->next->next;
        } else {
          cur = cur->next = duplicate_token(tok);
          tok = tok->next->next;
        }
        continue;
      }
    }
    if (equal(tok, "##")) {
      if (cur == &head) error_tok(tok, "'##' не может быть в начале подстановки макроса");
      if (tok->next->kind == TOKEN_EOF)
        error_tok(tok, "'##' не может быть в конце подстановки макроса");
      if (equal(tok->next, "__VA_OPT__") && equal(tok->next->next, "(")) {
        tok = tok->next;
        cur = paste_group_onto(cur, va_opt_group(&tok, tok, ea));
        continue;
      }
      cur = paste_onto(cur, tok->next, args);
      tok = tok->next->next;
      continue;
    }
    MacroArg *arg = lookup_macro_argument(args, tok);
    if (arg && equal(tok->next, "##")) {
      Token *rhs = tok->next->next;
      if (rhs->kind == TOKEN_EOF)
        error_tok(tok->next, "'##' не может быть в конце подстановки макроса");
      if (is_empty(arg)) {
        MacroArg *arg2 = lookup_macro_argument(args, rhs);
        if (arg2)
          cur = append_copies(cur, arg2->tokens);
        else
          cur = cur->next = duplicate_token(rhs);
        tok = rhs->next;
        continue;
      }
      cur = append_copies(cur, arg->tokens);
      tok = tok->next;
      continue;
    }
    if (equal(tok, "__VA_OPT__") && equal(tok->next, "(")) {
      // The group is substituted like a body of its own, so parameters,
      // `#` and `##` inside it work as they do outside. Its result is a
      // fresh list and is linked in as it is.
      Token *group = va_opt_group(&tok, tok, ea);
      // An empty group before `##` is a placemarker: the right operand
      // stands alone, as after an empty parameter.
      if (group->kind == TOKEN_EOF && equal(tok, "##") && tok->next->kind != TOKEN_EOF) {
        MacroArg *arg2 = lookup_macro_argument(args, tok->next);
        if (arg2)
          cur = append_copies(cur, arg2->tokens);
        else
          cur = cur->next = duplicate_token(tok->next);
        tok = tok->next->next;
        continue;
      }
      cur = append_list(cur, group);
      continue;
    }
    if (arg) {
      cur = append_expanded(cur, tok, arg, ea);
      tok = tok->next;
      continue;
    }
    cur = cur->next = duplicate_token(tok);
    tok = tok->next;
  }
  cur->next = tok;
  return head.next;
}

Token *substitute_parameters(Token *body, MacroArg *args) {
  int n = 0;
  for (MacroArg *ap = args; ap; ap = ap->next)
    n++;
  ExpandedArgs ea = {args, (ArgUse *)pp_alloc(sizeof(ArgUse) * (n + 1))};
  count_uses(body, &ea);
  return substitute(body, &ea);
}

// ---------------------------------------------------------------------------
// Expansion of one token

// The first token of a replacement stands where the macro name stood. An
// empty replacement passes the name's place on to the following token, but a
// token that begins a line keeps doing so: it may be the `#` of a directive.
// A `#` that follows an empty replacement on the same line is not made the
// first of its line, since only a real first token can begin a directive:
// after `#define E`, the line `E # define X` defines nothing.
static void take_place_of(Token *first, Token *name, bool empty) {
  if (empty && !first->at_line_start && equal(first, "#")) {
    first->space_before = true;
    return;
  }
  first->at_line_start = name->at_line_start || (empty && first->at_line_start);
  first->space_before = name->space_before;
}

// Gives the tokens of a replacement, a fresh list that nothing else refers
// to, the expansion's hideset and the invocation they came from, and links
// the list in front of the rest of the input rather than copying it once
// more. The list's end-of-file token is left behind.
static Token *link_before(Token *body, Token *rest, Hideset *hs, Token *origin) {
  if (body->kind == TOKEN_EOF) return rest;
  Token *t = body;
  for (;; t = t->next) {
    set_hideset(t, merge_hidesets(hideset_of(t), hs));
    t->origin = origin;
    if (t->next->kind == TOKEN_EOF) break;
  }
  t->next = rest;
  return body;
}

// An object-like macro's body is copied once, straight in front of the rest.
static Token *copy_body_before(Token *body, Token *rest, Hideset *hs, Token *origin) {
  Token head = {};
  Token *cur = &head;
  for (Token *t = body; t->kind != TOKEN_EOF; t = t->next) {
    cur = cur->next = duplicate_token(t);
    set_hideset(cur, merge_hidesets(hideset_of(t), hs));
    cur->origin = origin;
  }
  cur->next = rest;
  return head.next;
}

bool perform_macro_expansion(Token **rest, Token *tok) {
  if (hideset_has_element(hideset_of(tok), tok->start, tok->length)) return false;
  Macro *m = lookup_macro(tok);
  if (!m) return false;

  if (m->handler) {
    Token *t = m->handler(tok);
    // An operator like __has_include has consumed its operand already.
    if (m->handler != expand_has_operator) t->next = tok->next;
    t->at_line_start = tok->at_line_start;
    t->space_before = tok->space_before;
    *rest = t;
    return true;
  }

  if (m->is_object_like) {
    Hideset *hs = merge_hidesets(hideset_of(tok), create_hideset(m->name));
    *rest = copy_body_before(m->body, tok->next, hs, tok);
    take_place_of(*rest, tok, m->body->kind == TOKEN_EOF);
    return true;
  }

  if (!equal(tok->next, "(")) return false;
  Token *name = tok;
  MacroArg *args = parse_macro_arguments(&tok, tok, m->params, m->va_args_name);
  Token *rparen = tok;
  Hideset *hs = intersect_hidesets(hideset_of(name), hideset_of(rparen));
  hs = merge_hidesets(hs, create_hideset(m->name));
  Token *body = substitute_parameters(m->body, args);
  *rest = link_before(body, rparen->next, hs, name);
  take_place_of(*rest, name, body->kind == TOKEN_EOF);
  return true;
}
