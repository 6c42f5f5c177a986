// operators.cpp: the operators of #if that programs test for like macros:
// __has_include and __has_include_next (would #include find the header?),
// __has_attribute, __has_builtin and __has_feature (does vexa know the name?),
// __has_c_attribute (since when is a standard attribute known?).
#include "preprocess/preprocess.h"

#include <iterator>

// The attributes the parser honours (packed, aligned, vector_size) and
// those it accepts and may ignore without changing what the program means.
// `mode` and `cleanup` are left out, so a program that asks takes its
// other road.
// clang-format off
static constexpr const char *known_attributes[] = {
    "packed", "aligned", "nothrow", "leaf", "pure", "const", "noreturn", "unused", "used",
    "deprecated", "format", "format_arg", "nonnull", "malloc", "warn_unused_result",
    "always_inline", "noinline", "visibility", "may_alias", "transparent_union", "section", "weak",
    "alias", "cold", "hot", "access", "returns_nonnull", "sentinel", "alloc_size", "alloc_align",
    "artificial", "gnu_inline", "constructor", "destructor", "fallthrough", "nonstring", "noclone",
    "no_instrument_function", "flatten", "returns_twice", "externally_visible", "optimize",
    "target", "no_sanitize", "no_sanitize_address", "no_stack_protector", "designated_init",
    "error", "warning", "copy", "tls_model", "ifunc", "noplt", "unavailable", "retain", "weakref",
    "common", "nocommon", "no_reorder", "noipa", "stack_protect", "zero_call_used_regs", "fd_arg",
    "fd_arg_read", "fd_arg_write", "null_terminated_string_arg", "counted_by",
    "scalar_storage_order", "noinit", "persistent", "symver", "naked", "interrupt", "regparm",
    "cdecl", "stdcall", "ms_abi", "sysv_abi", "force_align_arg_pointer", "vector_size",
};
// clang-format on

// The builtin functions the expression parser implements.
static constexpr const char *known_builtins[] = {
    "__builtin_types_compatible_p",
    "__builtin_reg_class",
    "__builtin_va_arg_class",
    "__builtin_compare_and_swap",
    "__builtin_atomic_exchange",
    "__builtin_alloca",
    "__builtin_shuffle",
    "__builtin_convertvector",
#define BUILTIN(name, kind, args, variant) name,
#define LIBRARY(name, signature) "__builtin_" name,
#include "parse/builtins.def"
#undef BUILTIN
#undef LIBRARY
    // gcc does not count __builtin_complex, which is syntax there.
    "__builtin_creal", "__builtin_crealf", "__builtin_creall", "__builtin_cimag",
    "__builtin_cimagf", "__builtin_cimagl", "__builtin_conj", "__builtin_conjf",
    "__builtin_conjl",
};

enum HasOperator : int32_t {
  HAS_INCLUDE,
  HAS_INCLUDE_NEXT,
  HAS_ATTRIBUTE,
  HAS_BUILTIN,
  HAS_FEATURE,
  HAS_C_ATTRIBUTE,
  HAS_EMBED,
};

struct HasOperatorName {
  const char *name;
  HasOperator kind;
};

static constexpr HasOperatorName has_operators[] = {
    {"__has_include", HAS_INCLUDE},     {"__has_include_next", HAS_INCLUDE_NEXT},
    {"__has_attribute", HAS_ATTRIBUTE}, {"__has_builtin", HAS_BUILTIN},
    {"__has_feature", HAS_FEATURE},     {"__has_c_attribute", HAS_C_ATTRIBUTE},
    {"__has_embed", HAS_EMBED},
};

void register_has_operators(void) {
  for (const HasOperatorName &op : has_operators)
    register_builtin_macro((char *)op.name, expand_has_operator);
}

static bool is_one_of(Token *tok, const char *const *names, size_t count) {
  for (size_t i = 0; i < count; i++)
    if (equal(tok, names[i])) return true;
  return false;
}

// The `)` that closes the operand whose `(` is `lparen`.
static Token *closing_paren(Token *lparen) {
  int depth = 0;
  for (Token *tok = lparen;; tok = tok->next) {
    if (tok->kind == TOKEN_EOF) error_tok(tok, "ожидался '%s'", ")");
    if (equal(tok, "("))
      depth++;
    else if (equal(tok, ")") && --depth == 0)
      return tok;
  }
}

// Reads `"name"` or `<name>` that makes up the whole of `tok` ... `end`.
static char *header_name(Token *tok, Token *end, bool *is_quoted) {
  if (tok->kind == TOKEN_STR && tok->next == end) {
    *is_quoted = true;
    return pp_strndup(tok->start + 1, tok->length - 2);
  }
  if (equal(tok, "<")) {
    Token *gt = tok->next;
    while (gt != end && !equal(gt, ">"))
      gt = gt->next;
    if (gt != end && gt->next == end && gt != tok->next) {
      *is_quoted = false;
      return merge_token_sequence(tok->next, gt);
    }
  }
  return nullptr;
}

static Token *copy_range(Token *tok, Token *end) {
  Token head = {};
  Token *cur = &head;
  for (; tok != end; tok = tok->next)
    cur = cur->next = duplicate_token(tok);
  cur->next = create_eof_token(end);
  return head.next;
}

static bool has_include(Token *op, Token *lparen, Token *rparen, bool is_next) {
  bool is_quoted = false;
  char *name = header_name(lparen->next, rparen, &is_quoted);
  if (!name) {
    // A computed name: the operand is macro-expanded first, as in #include.
    Token *expanded = preprocess_internal(copy_range(lparen->next, rparen));
    Token *end = expanded;
    while (end->kind != TOKEN_EOF)
      end = end->next;
    name = header_name(expanded, end, &is_quoted);
  }
  if (!name || !*name) error_tok(lparen->next, "ожидалось имя файла");
  // The including file is the one of the #if line, also when the operator
  // came out of a macro defined elsewhere.
  Token *where = op;
  while (where->origin)
    where = where->origin;
  return include_file_exists(where->file, name, is_quoted, is_next);
}

// `name`, `__name__`, `gnu::name` or `__gnu__::name`; other scopes are not
// vexa's. The colons are two tokens, since C has no `::` punctuator.
static bool has_attribute(Token *lparen, Token *rparen) {
  Token *tok = lparen->next;
  if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался идентификатор");
  if (equal(tok->next, ":") && equal(tok->next->next, ":")) {
    if (!equal(tok, "gnu") && !equal(tok, "__gnu__")) return false;
    tok = tok->next->next->next;
    if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался идентификатор");
  }
  if (tok->next != rparen) error_tok(tok->next, "ожидался '%s'", ")");
  char *p = tok->start;
  int len = tok->length;
  if (len > 4 && !strncmp(p, "__", 2) && !strncmp(p + len - 2, "__", 2)) {
    p += 2;
    len -= 4;
  }
  for (const char *name : known_attributes)
    if ((int)strlen(name) == len && !memcmp(name, p, len)) return true;
  return false;
}

// The standard attributes of `[[...]]` with the dates gcc 12 gives them
// (unsequenced and reproducible, which gcc 12 lacks, with C23's); a
// `gnu::` one is 1 when __has_attribute knows it. The syntax is C23's, so
// the older modes have none.
static int has_c_attribute(Token *lparen, Token *rparen) {
  static constexpr struct {
    const char *name;
    int date;
  } standard[] = {
      {"deprecated", 201904},  {"fallthrough", 201904},  {"maybe_unused", 201904},
      {"nodiscard", 202003},   {"noreturn", 202202},     {"_Noreturn", 202202},
      {"unsequenced", 202311}, {"reproducible", 202311},
  };
  Token *tok = lparen->next;
  if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался идентификатор");
  if (equal(tok->next, ":") && equal(tok->next->next, ":"))
    return c23_mode && has_attribute(lparen, rparen);
  if (tok->next != rparen) error_tok(tok->next, "ожидался '%s'", ")");
  if (!c23_mode) return 0;
  char *p = tok->start;
  int len = tok->length;
  if (len > 4 && !strncmp(p, "__", 2) && !strncmp(p + len - 2, "__", 2)) {
    p += 2;
    len -= 4;
  }
  for (const auto &a : standard)
    if ((int)strlen(a.name) == len && !memcmp(a.name, p, len)) return a.date;
  return 0;
}

static bool has_name(Token *lparen, Token *rparen, const char *const *names, size_t count) {
  Token *tok = lparen->next;
  if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался идентификатор");
  if (tok->next != rparen) error_tok(tok->next, "ожидался '%s'", ")");
  return is_one_of(tok, names, count);
}

static HasOperator operator_kind(Token *tok) {
  for (const HasOperatorName &op : has_operators)
    if (equal(tok, op.name)) return op.kind;
  error("internal error at %s:%d", __FILE__, __LINE__);
}

Token *expand_has_operator(Token *tok) {
  if (!pp_directive_expr)
    error_tok(tok, "'%.*s' допустим только в условии #if", tok->length, tok->start);
  Token *lparen = tok->next;
  skip(lparen, "(");
  Token *rparen = closing_paren(lparen);
  int value = 0;
  switch (operator_kind(tok)) {
  case HAS_INCLUDE:
  case HAS_INCLUDE_NEXT:
    value = has_include(tok, lparen, rparen, operator_kind(tok) == HAS_INCLUDE_NEXT);
    break;
  case HAS_ATTRIBUTE:
    value = has_attribute(lparen, rparen);
    break;
  case HAS_BUILTIN:
    value = has_name(lparen, rparen, known_builtins, std::size(known_builtins));
    break;
  case HAS_FEATURE:
    // vexa offers none of the language features that are asked for this way.
    has_name(lparen, rparen, nullptr, 0);
    break;
  case HAS_C_ATTRIBUTE:
    value = has_c_attribute(lparen, rparen);
    break;
  case HAS_EMBED:
    value = has_embed(tok, copy_range(lparen->next, rparen));
    break;
  }
  Token *result = create_number_token(value, tok);
  result->next = rparen->next;
  return result;
}
