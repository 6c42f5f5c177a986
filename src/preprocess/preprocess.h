// preprocess.h: what the preprocessor's files share among themselves: the
// macro, hideset and conditional records, the directive table and the
// functions that one preprocessor file calls in another.
#pragma once
#include "vexa.h"

// ---------------------------------------------------------------------------
// Directive names: one row per directive, English and Russian spelling.

enum DirectiveKind : int32_t {
#define DIRECTIVE(id, english, russian) DIRECTIVE_##id,
#include "preprocess/directives.def"
#undef DIRECTIVE
  DIRECTIVE_COUNT,
};

struct DirectiveName {
  DirectiveKind kind;
  const char *english;
  const char *russian;
};

extern const DirectiveName directive_table[DIRECTIVE_COUNT];

// The directive kind named by `tok` in either spelling, or DIRECTIVE_COUNT.
DirectiveKind directive_kind(Token *tok);
// True when `tok` spells the directive `kind` in English or in Russian.
bool is_directive(Token *tok, DirectiveKind kind);
// True for the names that open a conditional group (if, ifdef, ifndef).
bool opens_conditional(Token *tok);

// ---------------------------------------------------------------------------
// Macros and hidesets (macros.cpp)

// A node of a hideset list: `name` before the set `next`. `size` counts the
// nodes from here to the end; `jump` is a node further down the list, so
// that a node `size - k` steps away is reached in O(log size) steps;
// `same_name` is the previous node made for the same name. Together they
// answer membership in a long set without walking it.
struct Hideset {
  Hideset *next;
  char *name;
  Hideset *jump;
  Hideset *same_name;
  int64_t size;
  uint32_t id; // what a token holds of it: its index in the table of sets
};

struct MacroParam {
  MacroParam *next;
  char *name;
};

struct MacroArg {
  MacroArg *next;
  char *name;
  bool is_va_args;
  Token *tokens;
};

typedef Token *MacroHandler(Token *);

struct Macro {
  char *name;
  bool is_object_like;
  MacroParam *params;
  char *va_args_name;
  Token *body;
  MacroHandler *handler;
};

void undef_macro_at(char *name, Token *where);
void record_macro_event(MacroEventKind kind, Token *where, char *text, int included_file);
void free_macro_events(void);
extern HashMap macro_registry;
// A block of the heap handed to the unit arena, which frees it.
void *track_pp(void *p);
// Zeroed memory for a small record, out of the unit arena.
void *pp_alloc(size_t size);
char *pp_strndup(const char *s, size_t len);
Token *duplicate_token(Token *tok);
Token *create_eof_token(Token *tok);
Token *tokenize_text(Token *model, char *text);
// Empties a map and releases its slot array; the keys are not the map's.
void reset_map(HashMap *map);

Macro *register_macro(char *name, bool is_object_like, Token *body);
Macro *lookup_macro(Token *tok);
void parse_macro_definition(Token **rest, Token *tok);
MacroParam *parse_macro_parameters(Token **rest, Token *tok, char **va_args_name);
Token *extract_line_tokens(Token **rest, Token *tok);
bool perform_macro_expansion(Token **rest, Token *tok);
MacroArg *parse_macro_arguments(Token **rest, Token *tok, MacroParam *params, char *va_args_name);
MacroArg *parse_single_macro_argument(Token **rest, Token *tok, bool read_rest);
MacroArg *lookup_macro_argument(MacroArg *args, Token *tok);
bool contains_variadic_arguments(MacroArg *args);
Token *substitute_parameters(Token *body, MacroArg *args);
Token *concatenate_adjacent_tokens(Token *lhs, Token *rhs);
Token *convert_to_string_literal(Token *hash, Token *arg);
char *merge_token_sequence(Token *first, Token *end);
char *escape_string_literal(char *s);
Token *create_string_token(char *s, Token *model);
Token *concatenate_tokens(Token *first, Token *rest);

Hideset *create_hideset(char *name);
Hideset *merge_hidesets(Hideset *a, Hideset *b);
Hideset *intersect_hidesets(Hideset *a, Hideset *b);
bool hideset_has_element(Hideset *hs, char *text, int len);
Token *attach_hideset(Token *list, Hideset *hs);
// A token's set, and a new one for it (null and 0 are the empty set).
Hideset *hideset_of(Token *tok);
void set_hideset(Token *tok, Hideset *hs);
// Empties the tables that share hidesets (hideset.cpp).
void reset_hidesets(void);

// ---------------------------------------------------------------------------
// Directives and conditionals (directives.cpp)

enum ConditionalState : int32_t {
  COND_THEN,
  COND_ELIF,
  COND_ELSE,
};

struct ConditionalContext {
  ConditionalContext *next;
  ConditionalState state;
  Token *directive_token;
  bool included;
};

extern ConditionalContext *conditional_stack;

Token *preprocess_internal(Token *tok);
bool is_directive_start(Token *tok);
Token *skip_to_end_of_line(Token *tok);
ConditionalContext *push_conditional_context(Token *tok, bool included);
Token *skip_to_conditional_branch(Token *tok);
Token *skip_nested_conditionals(Token *tok);
int64_t evaluate_constant_expression(Token **rest, Token *tok);
Token *parse_constant_expression(Token **rest, Token *tok);
Token *create_number_token(int value, Token *model);
void parse_line_directive(Token **rest, Token *tok);

// ---------------------------------------------------------------------------
// Predefined and dynamic macros (predefined.cpp)

struct tm;
Macro *register_builtin_macro(char *name, MacroHandler *handler);
Token *expand_file_macro(Token *tok);
Token *expand_line_macro(Token *tok);
Token *expand_counter_macro(Token *tok);
Token *expand_timestamp_macro(Token *tok);
Token *expand_base_file_macro(Token *tok);
char *format_date_string(struct tm *tm);
char *format_time_string(struct tm *tm);

// ---------------------------------------------------------------------------
// String literal joining (join.cpp)

enum StringEncoding : int32_t {
  STR_NONE,
  STR_UTF8,
  STR_UTF16,
  STR_UTF32,
  STR_WIDE,
};

StringEncoding determine_string_encoding(Token *tok);
void merge_consecutive_strings(Token *tok);

// ---------------------------------------------------------------------------
// Include files (include.cpp)

// gcc's bound: deeper nesting is taken as a runaway self-inclusion.
constexpr int MAX_INCLUDE_DEPTH = 200;

extern HashMap include_paths_cache;
extern int include_search_position;
extern HashMap include_guards;
extern HashMap pragma_once_registry;

// The key that names a file whatever path reached it (device and inode).
char *file_identity(char *path);
char *extract_include_filename(Token **rest, Token *tok, bool *is_quoted);
char *find_next_include_path(char *filename);
Token *process_include_directive(Token *tok, char *path, Token *filename_tok);
char *identify_include_guard(Token *tok);
// Runs `#include` or `#include_next`; `start` is the `#`, `name` the
// directive name; returns where the directive loop goes on.
Token *include_directive(Token *start, Token *name, bool is_next);
// #embed "file" params: the file's bytes as a list of integer constants.
Token *embed_directive(Token *start, Token *name);
// __has_embed: 0 when the resource is missing or a parameter unknown, 2 when
// it is empty (limit(0) included), else 1.
int has_embed(Token *start, Token *operand);
void reset_include_state(void);
// #pragma GCC system_header: the file counts as a system header from here on.
void mark_system_header(char *path);
// True when `#include` (`#include_next`) of `filename` written in the file
// `including` would find a file: the test of __has_include.
bool include_file_exists(SourceFile *including, char *filename, bool is_quoted, bool is_next);

// ---------------------------------------------------------------------------
// The operators of #if that look like macros: __has_include and its kin
// (operators.cpp)

// Registers the operators as builtin macros, so that `#ifdef __has_include`
// holds and programs can test for them before using them.
void register_has_operators(void);
// The handler they share; unlike other handlers it consumes the operand in
// parentheses and links its result to the token after the `)`.
Token *expand_has_operator(Token *tok);
