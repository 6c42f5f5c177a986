// vexa.h: the records, enums, globals and functions that cross subsystem
// borders. What one subsystem shares only between its own files lives in its
// private header (parse/parse.h, codegen/x86_64/codegen.h, preprocess/preprocess.h).
#pragma once

#include <assert.h>
#include <ctype.h>
#include <errno.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>

struct Type;
struct Node;
struct ScopeExit;
struct Member;
struct Symbol;
struct Hideset;
struct Token;
struct AsmStmt;

#define VEXA_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#define VEXA_NORETURN [[noreturn]]
#define VEXA_STRINGIFY_TEXT(x) #x
#define VEXA_STRINGIFY(x) VEXA_STRINGIFY_TEXT(x)

// ---------------------------------------------------------------------------
// Utilities: strings and string arrays (strings.cpp)

struct StringArray {
  char **items;
  int capacity;
  int count;
};

// The one allocation family of the compiler: out of memory prints
// "недостаточно памяти" and exits with status 1, so no caller sees null.
// выделить gives zeroed memory (as calloc); перевыделить grows a block
// (as realloc, the product checked for overflow); строка_копия copies len
// bytes and a terminating NUL.
VEXA_NORETURN void нехватка_памяти(void);
void *выделить(size_t count, size_t size);
void *перевыделить(void *p, size_t count, size_t size);
char *строка_копия(const char *s, size_t len);

// Arenas (arena.cpp): records that live as long as their arena are bumped
// out of large zeroed chunks and released all at once. The unit arena holds
// what lives until the compilation ends: tokens, source files, types,
// nodes, symbols, scopes, members, initializers and the preprocessor's
// records. арена_выделить gives zeroed memory aligned to align (a power of
// two up to 16; 16 serves every record, long double included); арена_взять
// hands a block of the ordinary heap to the arena, which frees it on
// release; арена_освободить frees everything and leaves the arena empty,
// ready for reuse.
struct ArenaChunk;
struct ArenaOwned;
struct Arena {
  ArenaChunk *chunks;
  ArenaOwned *owned;
  size_t next_size;
};
extern Arena арена_единицы;
void *арена_выделить(Arena *a, size_t size, size_t align);
// A record of which only the first `used` of `full` bytes exist (a node
// sized to its kind): `used` bytes, but under AddressSanitizer all `full`
// with the rest poisoned, so that reading a field outside the record's part
// is caught by the sanitizer build's tests.
void *арена_выделить_часть(Arena *a, size_t used, size_t full, size_t align);
char *арена_строка(Arena *a, const char *s, size_t len);
void *арена_взять(Arena *a, void *p);
void арена_освободить(Arena *a);
// As выделить and строка_копия, out of the unit arena: for arrays and
// strings that are never grown nor freed.
void *выделить_в_единице(size_t count, size_t size);
char *строка_в_единице(const char *s, size_t len);
char *формат_в_единице(const char *fmt, ...) VEXA_PRINTF(1, 2);
// One zeroed record of the unit: новая_запись<Node>().
template <typename T> T *новая_запись(void) {
  return (T *)арена_выделить(&арена_единицы, sizeof(T), alignof(T));
}
char *формат(const char *fmt, ...) VEXA_PRINTF(1, 2);
// The same for a va_list the caller has started.
char *формат_из(const char *fmt, va_list ap);
void массив_строк_добавить(StringArray *arr, char *s);
bool массив_строк_вставить(StringArray *arr, int index, char *s);
bool массив_строк_удалить(StringArray *arr, int index);
bool массив_строк_установить(StringArray *arr, int index, char *s);
char *массив_строк_получить(StringArray *arr, int index);
int массив_строк_найти(StringArray *arr, const char *s);
bool массив_строк_содержит(StringArray *arr, const char *s);
int массив_строк_очистить(StringArray *arr);
int массив_строк_освободить(StringArray *arr);
char *строка_дублировать(const char *s);
char *строка_склеить(const char *a, const char *b);
char *строка_склеить3(const char *a, const char *b, const char *c);

// ---------------------------------------------------------------------------
// Utilities: hash map (hashmap.cpp)

struct HashEntry {
  char *key;
  int key_length;
  void *value;
};

struct HashMap {
  HashEntry *buckets;
  int capacity;
  int использовано;
};

void *хеш_получить(HashMap *map, const char *key);
void *хеш_получить2(HashMap *map, const char *key, int keylen);
void хеш_вставить(HashMap *map, const char *key, void *val);
void хеш_обойти(HashMap *map, void (*visit)(char *key, void *value, void *ctx), void *ctx);
void хеш_вставить2(HashMap *map, const char *key, int keylen, void *val);
void хеш_удалить(HashMap *map, const char *key);
void хеш_удалить2(HashMap *map, const char *key, int keylen);
void хеш_тест(void);

// ---------------------------------------------------------------------------
// Unicode (unicode.cpp)

uint32_t decode_utf8(char **new_pos, char *p);
// The length of the valid UTF-8 sequence at p, or 0; reports nothing.
int utf8_length(char *p);
int encode_utf8(char *buf, uint32_t c);
bool is_ident1(uint32_t c);
bool is_ident2(uint32_t c);
int ширина_символа(uint32_t c);
int display_width(char *p, int len);
// Like display_width, but a byte that does not start a valid sequence counts
// one column instead of being reported; for text that is not source, such as
// the file name in a diagnostic's header.
int display_width_lenient(char *p, int len);

// ---------------------------------------------------------------------------
// Tokens, source files, diagnostics (tokenize.cpp)

enum TokenKind : uint8_t {
  TOKEN_IDENT,
  TOKEN_PUNCT,
  TOKEN_KEYWORD,
  TOKEN_STR,
  TOKEN_NUM,
  TOKEN_PP_NUM,
  TOKEN_EOF,
};

// The keyword ids, one for each English keyword and its Russian twin
// (src/keywords.def); KW_NONE on every other token.
enum Keyword : uint16_t {
  KW_NONE,
#define KEYWORD(id, english, russian) KW_##id,
#define SPELLING(id, english, russian) KW_##id,
#include "keywords.def"
  KW_COUNT
};

struct SourceFile {
  char *name;
  int file_number;
  char *contents;
  char *display_name;
  int line_delta;
  uint32_t place; // the TokenPlace last made for its tokens, 0 before one
};

// The value of a number, character or string literal. Only literals have
// one; copies of a token share it, so it is never changed in place: a token
// whose value is (re)computed gets a record of its own (new_literal).
struct TokenLiteral {
  int64_t value;
  // The high half of a `wb` constant of more than 64 bits.
  int64_t value_hi;
  long double float_value;
  Type *type;
  char *string_value;
};

// The presumed file name and line shift a token has: #line changes them for
// the rest of its file, so every token of one region names the same record.
struct TokenPlace {
  char *file_name;
  int line_delta;
};

// One occurrence of a token, the preprocessor's copies included: fields that
// only some tokens need stand in the records above, and the hideset is a
// number (preprocess/hideset.cpp), which keeps a token to one cache line.
struct Token {
  Token *next;
  char *start;
  SourceFile *file;
  Token *origin;
  TokenLiteral *literal; // null but for literals: read through literal_of
  int length;
  int line_number;
  int diag_seq;   // place in the preprocessed stream, for #pragma GCC diagnostic
  uint32_t place; // index of its TokenPlace (token_place)
  uint32_t hideset;
  TokenKind kind;
  bool at_line_start : 1;
  bool space_before : 1;
  bool after_fallthrough_comment : 1; // `/* fall through */` just before it
  Keyword keyword;                    // set by convert_pp_tokens
};
static_assert(sizeof(Token) <= 64, "a token fits one cache line");

// The literal value of tok, all zero for a token that has none.
extern const TokenLiteral no_literal;
inline const TokenLiteral *literal_of(const Token *tok) {
  return tok->literal ? tok->literal : &no_literal;
}
// A literal record tok alone holds, starting as a copy of its old value.
TokenLiteral *new_literal(Token *tok);
// The TokenPlace of tok, and the index of the place (file_name, line_delta).
const TokenPlace *token_place(const Token *tok);
uint32_t place_index(SourceFile *file, char *file_name, int line_delta);

extern SourceFile *акт_файл;

SourceFile *new_file(char *name, int file_no, char *contents);
SourceFile **get_input_files(void);
bool equal(Token *tok, const char *op);
Token *skip(Token *tok, const char *op);
bool consume(Token **rest, Token *tok, const char *str);
VEXA_NORETURN void error(const char *fmt, ...) VEXA_PRINTF(1, 2);
VEXA_NORETURN void error_at(char *loc, const char *fmt, ...) VEXA_PRINTF(2, 3);
VEXA_NORETURN void error_tok(Token *tok, const char *fmt, ...) VEXA_PRINTF(2, 3);
// The warnings, by gcc's flag (src/warnings.def); W_NONE has no flag and is
// always on.
enum Warning {
  W_NONE,
#define WARNING(id, name, group) id,
#include "warnings.def"
#undef WARNING
  W_COUNT
};
// A warning at tok, if `flag` is on where tok stands (command line and
// #pragma GCC diagnostic): "предупреждение: ... [-Wflag]", or, turned into an
// error, "ошибка: ... [-Werror=flag]" with the compilation failing at the end.
// Returns whether it was shown.
bool warn_tok(Token *tok, Warning flag, const char *fmt, ...) VEXA_PRINTF(3, 4);
// -Wimplicit-fallthrough=N: which comments before a case label say that
// falling into it is meant (0 none needed... 5 none accepted); the
// tokenizer marks the token after such a comment.
extern int fallthrough_comment_level;
// A note: shown at tok as it is written, whatever the warning options.
void note_tok(Token *tok, const char *fmt, ...) VEXA_PRINTF(2, 3);
// Whether flag would be reported at tok (to skip costly checks).
bool warning_enabled(Token *tok, Warning flag);
// A -W..., -w or -pedantic word of the command line; false if not one.
bool warning_option(const char *word);
// #pragma GCC diagnostic: `word` is "diagnostic"; applies it at once (for
// the preprocessor's own warnings) and returns a marker token that keeps its
// place for the parser's, or null when the line is not a valid one.
Token *pragma_diagnostic(Token *word, Token *rest);
// Drops the markers, numbering the tokens so that each warning finds the
// state in force at its place.
Token *apply_diagnostic_markers(Token *tok);
// After the compilation: a warning turned into an error fails it.
void fail_if_warnings_were_errors(void);
void формат_ошибки_в(char *filename, char *input, int line_no, char *loc, const char *fmt,
                     va_list ap);
// A warning: shown as a diagnostic at loc (file:line, source line, caret),
// the message after "предупреждение: " and, when gcc has a flag for it,
// that flag's name in brackets ("[-Wflag]"; flag null: none). Returns.
void warning_at(char *filename, char *input, int line_no, char *loc, const char *flag,
                const char *fmt, ...) VEXA_PRINTF(6, 7);
// A block of the heap that lives as long as the unit: the unit arena frees it.
void отследить_память(void *p);
void free_all_tokens(void);

Token *tokenize_file(char *path);
Token *tokenize(SourceFile *file);
Token *tokenize_string_literal(Token *tok, Type *basety);
void convert_pp_tokens(Token *tok);
bool зарезервированное_слово(Token *tok);
// A spelling of the keyword table: its id, whether the tokenizer marks it as
// a keyword, and whether only in the C23 modes (where, in the older modes,
// it is an identifier with no id).
struct KeywordSpelling {
  const char *spelling;
  Keyword id;
  bool keyword;
  bool c23;
};
// The spelling's row, or null for a word outside the table.
const KeywordSpelling *keyword_spelling(Token *tok);

// Shared by the lexical stage's own files (tokenize.cpp, literal.cpp) and its
// unit tests.
extern bool начало_строки;
extern bool был_пробел;
extern SourceFile **все_вх_файлы;
extern int счётчик_файлов;
extern int ёмкость_вх_файлов;

char *загрузить_файл(char *path);
// The text for errno after a file could not be loaded ("это каталог" for a
// directory, else strerror).
const char *file_error_text(int err);
void нормализовать_переносы(char *p);
void убрать_продолжения_строк(char *p);
void раскрыть_универсальные(char *p);
uint32_t разбор_универсального(char *p, int len);
Token *создать_токен(TokenKind kind, char *start, char *end);
bool есть_префикс(const char *p, const char *q);
void назначить_номера_строк(Token *tok);

Token *разбор_симв_литерала(char *start, char *quote, Type *ty);
Token *разбор_строкового_литерала(char *start, char *quote);
Token *разбор_utf16_строки(char *start, char *quote);
Token *разбор_utf32_строки(char *start, char *quote, Type *ty);
char *найти_конец_строки(char *p);
int разбор_эскейп_посл(char **new_pos, char *p);
int знач_шестн_цифры(int c);
void преобразовать_пп_число(Token *tok);
bool разбор_целого(Token *tok);
// Warnings on a kept string or character literal: an escape out of range, a
// constant of several characters.
void проверить_литерал(Token *tok);

// ---------------------------------------------------------------------------
// Preprocessor (preprocess/)

struct Macro;

// Under -g3 the preprocessor records, in the order it meets them, every
// macro definition ("NAME BODY" or "NAME(PARAMS) BODY") and removal with its
// file number and line (0 and 0 for the predefined and command-line ones),
// and every inclusion with the file it opened.
enum MacroEventKind : int32_t { MACRO_EVENT_DEFINE, MACRO_EVENT_UNDEF, MACRO_EVENT_INCLUDE };
struct MacroEvent {
  MacroEventKind kind;
  int file;
  int line;
  char *text;
  int included_file;
};
extern MacroEvent *macro_events;
extern int macro_event_count;

void init_macros(void);
// -std=NAME: __STDC_VERSION__ and __STRICT_ANSI__; false for an unknown name.
bool set_language_standard(char *name);
// True under -std=c23/c2x/gnu23/gnu2x: the C23 keywords are keywords.
extern bool c23_mode;
void print_defined_macros(FILE *out);
extern StringArray macro_prefix_maps;
extern StringArray debug_prefix_maps;
char *remap_file_prefix(char *path, StringArray *maps);
Macro *define_macro(char *name, char *buf);
void undef_macro(char *name);
Token *preprocess(Token *tok);
void free_all_preprocess(void);
char *search_include_paths(char *filename);

// The search path in gcc's order: -iquote directories (quoted names only),
// -I, -isystem, the defaults, -idirafter. The indexes say where <name>
// searches begin and where the system directories begin.
extern StringArray include_paths;
extern int include_bracket_start;
extern int include_system_start;
bool is_system_header(char *path);
// #pragma redefine_extname: the assembly name (char *) of each renamed
// external identifier, keyed by the identifier.
extern HashMap redefined_extnames;
void print_include_search_list(void);

// ---------------------------------------------------------------------------
// Types (type.cpp)

enum TypeKind : int32_t {
  TYPE_VOID,
  TYPE_BOOL,
  TYPE_CHAR,
  TYPE_SHORT,
  TYPE_INT,
  TYPE_LONG,
  TYPE_FLOAT,
  TYPE_DOUBLE,
  TYPE_LDOUBLE,
  TYPE_ENUM,
  TYPE_PTR,
  TYPE_FUNC,
  TYPE_ARRAY,
  TYPE_VLA,
  TYPE_STRUCT,
  TYPE_UNION,
  // __int128 and unsigned __int128: a 16-byte integer, computed in the
  // %rax:%rdx pair (low:high).
  TYPE_INT128,
  // A GNU vector (vector_size): `lane` is the element type, size is a
  // power of two and a multiple of the lane's; kept in memory like a struct,
  // its value is its address.
  TYPE_VECTOR,
};

// Qualifier bits of a qualified type. `_Atomic` is the separate flag
// is_atomic, since the lowering of atomic read-modify-write tests it.
enum : uint8_t {
  QUAL_CONST = 1,
  QUAL_VOLATILE = 2,
  QUAL_RESTRICT = 4,
  QUAL_ATOMIC = 8,
};

// A qualified type is a copy of its unqualified version with `qual` (or
// is_atomic) set and `origin` pointing back at that version; it has the
// same kind, size and layout, so the code generator sees no difference.
// Arrays are never qualified themselves: qualifying one qualifies its
// element type, as C says.
struct Type {
  TypeKind kind;
  int size;
  int align;
  bool is_unsigned;
  // An enumeration with a fixed underlying type (C23 `enum E : T`): the
  // type is a copy of T that its tag names.
  bool is_fixed_enum;
  bool is_atomic;
  uint8_t qual;
  Type *origin;
  Type *base;
  Token *name_tok;
  Token *name_pos_tok;
  int array_len;
  Node *vla_len_expr;
  Symbol *vla_size_var;
  Member *members;
  bool has_flexible_member;
  bool is_packed;
  Type *return_type;
  Type *params;
  bool is_variadic;
  Type *next;
  Token *tag_tok; // a struct's or union's tag, for the names in warnings
  // A union with the transparent_union attribute: a parameter of this type
  // takes an argument of any member's type, passed as the first member.
  bool is_transparent_union;
  // A bit-precise integer type (C23 `_BitInt(N)`): N, its width, and 0 for
  // every other type. The record has the kind and size of the smallest
  // integer that holds N bits; a value is kept sign- or zero-extended from
  // bit N - 1 to that integer's width in its location.
  int bit_width;
  // C23's nullptr_t (ty_nullptr): laid out and passed as `void *`, but a
  // type of its own, compatible with no other.
  bool is_nullptr_t;
  // A complex type (`_Complex double`, GNU `_Complex int`): the type of its
  // real and imaginary parts. It is laid out as a struct of the two parts
  // (kind TYPE_STRUCT, two unnamed members), so copies, layout and the
  // calling convention treat it as that struct; arithmetic does not.
  Type *complex_part;
  // A vector's element type.
  Type *lane;
};

struct Member {
  Member *next;
  Type *type;
  Token *name_tok;
  int index;
  int align;
  int offset;
  bool is_bitfield;
  int bit_offset;
  int bit_width;
  // What the member's own declaration says: an `aligned` or `_Alignas`
  // value (0: none) and `packed`. The layout weighs them with the struct's
  // attributes and #pragma pack; `align` is the result.
  int user_align;
  bool is_packed;
  // A bit-field a whole 1, 2, 4 or 8 bytes wide that would start on a
  // multiple of its width: gcc then treats it as an ordinary integer member,
  // which the argument classification must know.
  bool is_whole_unit;
};

extern Type *ty_void;
extern Type *ty_bool;
// Plain char is a type of its own, signed unless -funsigned-char.
extern Type *ty_char;
extern Type *ty_schar;
extern Type *ty_short;
extern Type *ty_int;
extern Type *ty_long;
extern Type *ty_uchar;
extern Type *ty_ushort;
extern Type *ty_uint;
extern Type *ty_ulong;
// long long has the layout of long but is a distinct type.
extern Type *ty_llong;
extern Type *ty_ullong;
extern Type *ty_float;
extern Type *ty_double;
extern Type *ty_ldouble;
extern Type *ty_int128;
extern Type *ty_nullptr;
extern Type *ty_uint128;

Type *выделить_тип(int kind, int size, int align);
void free_all_types(void);
bool is_integer(Type *ty);
bool is_int128(Type *ty);
bool is_bitint(Type *ty);
// The one record of `_BitInt(width)` (or `unsigned _BitInt(width)`), width
// at most МАКС_BITINT.
constexpr int МАКС_BITINT = 128;
Type *bitint_type(int width, bool is_unsigned);
bool is_flonum(Type *ty);
bool is_numeric(Type *ty);
bool is_complex(Type *ty);
// The one complex type whose parts have type `part` (an arithmetic type,
// qualifiers ignored); null when there is none (_Bool, __int128).
Type *complex_type(Type *part);
// The real type of an arithmetic type: a complex type's part, else itself.
Type *real_type(Type *ty);
bool is_vector(Type *ty);
// The vector of `size` bytes of `lane` elements (an unqualified arithmetic
// type); vector types of one lane type and size are compatible.
Type *vector_type(Type *lane, int size);
bool is_compatible(Type *t1, Type *t2);
Type *copy_type(Type *ty);
// The type of a cast to ty: a copy of ty (its `origin`), so that what is
// done to the cast's type never reaches ty. Casts to one type share the
// copy while it holds what a fresh one would.
Type *cast_type(Type *ty);
Type *pointer_to(Type *base);
Type *func_type(Type *return_ty);
Type *array_of(Type *base, int size);
Type *vla_of(Type *base, Node *expr);
Type *enum_type(void);
Type *struct_type(void);
// Adds qualifier bits (QUAL_*) to a type; the type itself when it has them.
Type *qualified(Type *ty, int qual);
// The unqualified, non-atomic version of a type.
Type *unqualified(Type *ty);
// The type of the value an lvalue of type `ty` gives: unqualified, an array
// or a function turned into a pointer.
Type *value_type(Type *ty);
int qualifiers(Type *ty);
// The composite of two compatible types (C11 6.2.7p3): known array lengths
// and prototypes win; the result is `a` itself when `b` adds nothing.
Type *composite_type(Type *a, Type *b);
// A struct or union completed after copies of it were made (qualified
// versions, say): the copies take its size, alignment and members.
void complete_type_copies(Type *ty);
void add_type(Node *node);

// The registry that owns every type a constructor makes.

// ---------------------------------------------------------------------------
// Parser (parse/): symbols and syntax trees

struct Relocation {
  Relocation *next;
  int offset;
  char **label;
  int64_t addend;
  // The difference of two labels of one function (`&&a - &&b`, which the
  // assembler works out): the label subtracted, and the width stored.
  char **minus_label;
  int size;
};

struct Symbol {
  Symbol *next;
  char *name;
  Type *type;
  bool is_local;
  int align;
  int offset;
  bool is_function;
  bool is_definition;
  bool is_static;
  bool is_tentative;
  bool is_tls;
  // A C23 constexpr object of integer type: its value, for constant
  // expressions.
  bool is_constexpr;
  int64_t constexpr_value;
  // A floating constexpr object: its initializer converted to its type.
  Node *constexpr_init;
  // A local register variable (`register long v asm("rbx")`): the register
  // it takes when it is an operand of an asm statement; null otherwise.
  char *asm_register;
  char *init_data;
  Relocation *relocations;
  bool is_inline;
  Symbol *params;
  Node *body;
  Symbol *locals;
  Symbol *va_area;
  Symbol *alloca_bottom;
  int stack_size;
  bool is_live;
  bool is_root;
  StringArray refs;
  // A function definition's closing brace, where its epilogue's line is.
  Token *body_end;
  // A local the user declared and may be told is unused: its name, unless
  // it has __attribute__((unused)) or a cleanup; and whether it was named.
  Token *unused_tok;
  bool is_referenced;
  char *deprecated; // __attribute__((deprecated("why"))): "why", or ""
  // How often a local's value is read: its namings less those that only
  // store into it (`x = 1;`), for -Wunused-but-set-variable.
  int reads;
  bool unused_allowed;      // __attribute__((unused)) or ((used))
  bool is_constructor_like; // run by the loader: a constructor or destructor
  // A function definition's name, the line gcc declares the function on.
  Token *definition_name;
  // A named parameter that may be told it is unused: its name.
  Token *param_tok;
  // -Wuninitialized: a local that may hold a value where the walk is
  // (written, its address taken, or not one the walk follows).
  bool maybe_set;
};

enum NodeKind : int32_t {
  NODE_NULL_EXPR,
  NODE_ADD,
  NODE_SUB,
  NODE_MUL,
  NODE_DIV,
  NODE_NEG,
  NODE_MOD,
  NODE_BITAND,
  NODE_BITOR,
  NODE_BITXOR,
  NODE_SHL,
  NODE_SHR,
  NODE_EQ,
  NODE_NE,
  NODE_LT,
  NODE_LE,
  NODE_ASSIGN,
  NODE_COND,
  NODE_COMMA,
  NODE_MEMBER,
  NODE_ADDR,
  NODE_DEREF,
  NODE_NOT,
  NODE_BITNOT,
  NODE_LOGAND,
  NODE_LOGOR,
  NODE_RETURN,
  NODE_IF,
  NODE_FOR,
  NODE_DO,
  NODE_SWITCH,
  NODE_CASE,
  NODE_BLOCK,
  NODE_GOTO,
  NODE_GOTO_EXPR,
  NODE_LABEL,
  NODE_LABEL_VAL,
  NODE_FUNCALL,
  NODE_EXPR_STMT,
  NODE_STMT_EXPR,
  NODE_VAR,
  NODE_VLA_PTR,
  NODE_NUM,
  NODE_CAST,
  NODE_MEMZERO,
  NODE_ASM,
  NODE_CAS,
  NODE_EXCH,
  // A complex value made of its real part (left) and imaginary part
  // (right), both already of the complex type's part type.
  NODE_COMPLEX,
  // What a builtin asks of the machine that C has no expression for; the
  // MachineOp is in int_value. A statement, inside a statement expression.
  NODE_MACHINE,
};

// The NODE_MACHINE operations. Frame and return address leave a pointer
// as a statement expression's value; the long jump takes the buffer's
// address as the statement before it left it.
enum MachineOp {
  MACHINE_TRAP = 1,
  MACHINE_FENCE,
  MACHINE_FRAME_ADDRESS,
  MACHINE_RETURN_ADDRESS,
  MACHINE_LONGJMP,
};

// What leaving a scope does: give back the stack that a variable-length
// array took, or call a variable's cleanup function. Each record names the
// one in force before it, so a function's records form a tree, and a jump
// runs the records on its own path up to where its target's path joins.
struct ScopeExit {
  ScopeExit *outer;
  int depth;
  // A VLA: the frame slot that keeps the alloca bottom from before its
  // storage was taken. A scope that calls alloca keeps its stack until the
  // function returns, as gcc does, and then the slot goes unused.
  Symbol *saved_stack;
  bool keeps_stack;
  // A cleanup variable: the call `fn(&var)`.
  Node *cleanup;
};

// The record where the paths of two places join: what a jump between them
// leaves behind is the part of its own path below it.
inline ScopeExit *общий_выход(ScopeExit *a, ScopeExit *b) {
  while (a != b) {
    if (!a || (b && b->depth > a->depth))
      b = b->outer;
    else
      a = a->outer;
  }
  return a;
}

// A node is a header that every kind has (kind, flags, list link, type,
// token, the two operands and the hidden buffer of a complex or struct
// value), one word whose meaning depends on the kind, and a tail that
// only some kinds have. A node is allocated as large as its kind needs
// (размер_узла in node.cpp): an expression of the common kinds ends after
// the word, a number after its float value, a call after its arguments,
// and only statements, `?:` and statement expressions carry the tail of
// branches, labels and scope exits. A field outside its kind's part is not
// there: read it only after testing the kind, as the walkers over every
// subtree do (поддеревья_узла).
struct Node {
  NodeKind kind;
  bool pass_by_stack;
  bool label_used; // a label some goto or && names
  // For the flow warnings: `__attribute__((fallthrough));` (an empty
  // statement), and an expression after which control never goes on
  // (`__builtin_unreachable()`, `__builtin_trap()`).
  bool is_fallthrough;
  bool ends_flow;
  Node *next;
  Type *type;
  Token *token;
  Node *left;
  Node *right;
  Symbol *return_buffer;
  union {
    Symbol *var;       // NODE_VAR, NODE_VLA_PTR, NODE_MEMZERO
    Member *member;    // NODE_MEMBER
    int64_t int_value; // NODE_NUM
    Type *callee_type; // NODE_FUNCALL
    // Scope exits in force where a statement is (a jump, a label, the end
    // of a block or of a for statement's scope, a VLA's allocation: its
    // own record).
    ScopeExit *exits;
  };
  union {
    long double float_value; // NODE_NUM
    Node *args;              // NODE_FUNCALL
    struct {                 // NODE_CAS
      Node *cas_address;
      Node *cas_expected;
      Node *cas_desired;
    };
    // Statements, `?:` and statement expressions, each kind as far as the
    // last field it uses (размер_узла).
    struct {
      Node *body;
      Node *condition;
      Node *then_branch;
      Node *else_branch;
      Node *init;
      Node *step;
      char *break_label;
      char *continue_label;
      // Where control goes on after a jump or the end of a block: the
      // jump's target, the outside of the block.
      ScopeExit *exits_to;
      // A block that declares names: its `{`, where gcc places the scope.
      Token *scope_brace;
      char *label_name;
      char *unique_label;
      Node *goto_next;
      Node *case_next;
      Node *default_case;
      char *asm_text;
      AsmStmt *asm_stmt;
      int64_t case_begin;
      int64_t case_end;
      // The high halves of the case values under a 128-bit controlling
      // value.
      int64_t case_begin_hi;
      int64_t case_end_hi;
    };
  };
};
static_assert(sizeof(Node) == 240, "the record of a case label or an asm statement");
static_assert(offsetof(Node, float_value) == 64, "a number ends after its float value");

// The subtrees of a node that its kind has, for the walkers over every
// subtree: the single ones in the order left, right, condition,
// then_branch, else_branch, init, step, cas_address, cas_expected,
// cas_desired (null where the kind has none), and the lists body and args.
struct Поддеревья {
  Node *дети[10];
  Node *тело;
  Node *аргументы;
};
Поддеревья поддеревья_узла(Node *node);
// The two-operand arithmetic, bitwise, shift and comparison kinds
// (+ - * / % & | ^ << >> == != < <=), which every tree walker treats alike.
bool арифм_или_сравнение(NodeKind kind);

// Extended asm: `asm [volatile] [inline] [goto] ("template" : outputs :
// inputs : clobbers : labels)`. Operands are numbered as gcc numbers them:
// the outputs first, then the inputs, then the labels of an asm goto.
struct AsmOperand {
  Token *token; // the constraint string
  char *name;   // [name], or null
  char *constraint;
  Node *expr;
  bool is_output;
  bool is_constant; // expr is an integer constant expression
  int64_t value;
  char *label; // the symbol of an address constant (value is the addend)
};

struct AsmStmt {
  AsmOperand *operands; // outputs, then inputs
  int outputs;
  int count;
  char **clobbers;
  Token **clobber_tokens;
  int clobber_count;
  Node **labels; // NODE_GOTO records, resolved with the function's labels
  int label_count;
  Token *template_token;
};

// The register an asm operand or clobber names ("rax", "%eax", "xmm3",
// "st(1)", ...), as an index into the code generator's register file, or
// -1. Accepts every width's name of the general registers.
int асм_регистр(const char *name);
// A register a local register variable may name: a general register other
// than %rsp and %rbp (which hold the frame), or an SSE register.
bool асм_регистр_переменной(const char *name);
// Names the type and symbol records have no room for, kept under -g for
// debugging information: struct, union and enum tags, enumerators with
// their values, typedef names, the source names of static locals (a
// global `symbol` of `function`, with its place in the count of DebugScope
// as `value`), and where each named variable and function was declared
// (the `token` of its name), and the typedef a variable's type was named
// by. Newest first.
enum DebugNameKind : int32_t {
  DEBUG_TAG,
  DEBUG_ENUMERATOR,
  DEBUG_TYPEDEF,
  DEBUG_STATIC_LOCAL,
  DEBUG_DECLARATION,
  // A variable (`symbol`) declared through the typedef `name` of `type`.
  DEBUG_TYPEDEF_USE,
};
struct DebugName {
  DebugName *next;
  DebugNameKind kind;
  Type *type;
  char *name;
  int64_t value;
  Symbol *symbol;
  Symbol *function;
  Token *token;
};
extern DebugName *debug_names;

// Under -g, each block or `for` that opens a scope: the function's locals
// declared in it, nested scopes included, run from `first` up to `end` in
// the locals list; the static locals declared in it are those whose
// `value` in debug_names lies between `opened` and `closed` (one count of
// scope openings, closings and static locals).
struct DebugScope {
  DebugScope *next;
  Node *node;
  Symbol *first;
  Symbol *end;
  int opened;
  int closed;
};
extern DebugScope *debug_scopes;

Node *new_cast(Node *expr, Type *ty);
int64_t const_expr(Token **rest, Token *tok);
// Set by the preprocessor while it evaluates a #if or #elif expression: its
// integer constants then have the widest types, as C11 6.10.1p4 requires.
extern bool pp_directive_expr;
Symbol *parse(Token *tok);

// The ELF visibility of a symbol; VIS_UNSET leaves it to -fvisibility.
enum Visibility : int32_t { VIS_UNSET, VIS_DEFAULT, VIS_HIDDEN, VIS_PROTECTED, VIS_INTERNAL };

// GNU linkage attributes of a file-scope symbol, which the Symbol record has
// no room for: `weak`, `alias("target")`, `weakref`, `constructor` and
// `destructor` (with their priorities), `visibility`, `section` (and the
// sections of `noinit` and `persistent`), `used`, `retain`, `common` and
// `nocommon`, `ifunc`, `symver` and the stack protector's per-function
// overrides. The parser fills the list; the code generator prints what
// they mean.
struct LinkAttr {
  LinkAttr *next;
  Symbol *symbol;
  bool is_weak;
  bool is_constructor;
  bool is_destructor;
  char *alias_target;
  bool is_weakref;
  char *weakref_target;
  int constructor_priority;
  int destructor_priority;
  Visibility visibility;
  char *section;
  bool is_retain;
  // 1 for `common`, -1 for `nocommon`, 0 to follow -fcommon.
  int common;
  // 1 for `stack_protect`, -1 for `no_stack_protector`.
  int stack_protect;
  // ifunc("resolver"): the function the dynamic linker asks for the address.
  char *ifunc_resolver;
  // symver("name@VERSION"), as many as were written.
  StringArray symvers;
};
extern LinkAttr *атрибуты_связи;
LinkAttr *атрибуты_символа(Symbol *sym);
// Names of functions declared `returns_twice`, which calls treat as setjmp.
extern HashMap возвращаются_дважды;
// `#pragma weak NAME` and `#pragma weak NAME = TARGET`, in source order:
// the names and their targets (null for the plain form).
extern StringArray прагма_weak_имена;
extern StringArray прагма_weak_цели;
// File-scope asm statements, in source order, printed after the data.
extern StringArray асм_верхнего_уровня;
// The visibility `#pragma GCC visibility push(...)` put in effect (parser).
extern Visibility прагма_видимость;

// ---------------------------------------------------------------------------
// Code generator (codegen/; its entry is in codegen/backend.h)

int align_to(int n, int align);
// variadic.cpp: the eightbyte classes of a variadic argument, as a mask
// (the value of __builtin_va_arg_class, read by <stdarg.h>).
// VA_CLASS_WHOLE: all 16 bytes in one vector register (a vector).
enum { VA_CLASS_FP1 = 1, VA_CLASS_FP2 = 2, VA_CLASS_MEMORY = 4, VA_CLASS_WHOLE = 8 };
int класс_вариадического_аргумента(Type *ty);

// ---------------------------------------------------------------------------
// Driver (main.cpp): options and the small file helpers

enum FileType : int32_t {
  FILE_NONE,
  FILE_C,
  FILE_ASSEMBLY,
  FILE_OBJECT,
  FILE_ARCHIVE,
  FILE_SHARED_LIB,
  FILE_PREPROCESSED, // .i, -x cpp-output: C already preprocessed
  FILE_ASSEMBLY_CPP, // .S, .sx, -x assembler-with-cpp
  FILE_C_HEADER,     // -x c-header
  FILE_LINKER_INPUT, // any other name: handed to ld as it is
};
FileType determine_file_type(char *name);
// The kind that -x gave this input, or FILE_NONE.
FileType given_input_kind(char *name);

extern StringArray input_files;
extern char *option_output_file;
extern bool option_cc1_mode;
extern bool option_compile_only;
extern bool option_assembly_only;
extern bool option_preprocess_only;
extern bool option_no_line_markers;
// The input is preprocessed text (.i): only line markers and pragmas act.
extern bool option_preprocessed_input;
// -fno-builtin, -ffreestanding: printf and its kin are not known by name.
extern bool option_no_builtin;
// The input is assembly run through the preprocessor (.S): directives that
// the preprocessor does not know are assembler comments and are dropped.
extern bool option_assembler_input;
extern bool option_syntax_only;
extern bool option_save_temps;
extern bool option_pthread;
extern bool option_pie;
extern bool option_rdynamic;
// Set by the driver for the child that only preprocesses (-save-temps).
extern bool option_cc1_preprocess;
// -E -dM prints the macros defined at the end; -E -dD keeps the #define
// and #undef lines in the output.
extern bool option_dump_macros;
extern bool option_dump_defines;
extern bool option_show_version;

// The questions that build tools ask the compiler (--version, -print-*).
enum ProbeKind : int32_t {
  PROBE_NONE,
  PROBE_VERSION,
  PROBE_DUMP_VERSION,
  PROBE_DUMP_MACHINE,
  PROBE_SEARCH_DIRS,
  PROBE_LIBGCC,
  PROBE_PROG_NAME,
  PROBE_FILE_NAME,
};
extern ProbeKind option_probe;
extern char *option_probe_name;
void answer_probe(char *argv0);
void print_version_header(void);
char *find_gcc_library_dir(void);
char *find_c_library_dir(void);
extern bool option_make_depend;
extern bool option_make_depend_with_compile;
extern bool option_make_depend_only;
extern bool option_phony_targets;
extern bool option_verbose_commands;
// Set by -Wp,-MD: the dependency target is the source's name with ".o".
extern bool option_depend_target_is_source;
extern char *option_depend_file;
extern char *option_target_name;
extern bool opt_fcommon;
extern bool opt_fpic;
// C90 rules (-std=c89, gnu89, -ansi) or -fpermissive: implicit function
// declarations are accepted with a warning.
extern bool option_old_c;
// -fvisibility=: the visibility of definitions that name none.
extern Visibility opt_visibility;
extern bool opt_function_sections;
extern bool opt_data_sections;
// -fstack-protector levels: none, the default (char arrays), -strong, -all.
enum StackProtector : int32_t { SSP_NONE, SSP_DEFAULT, SSP_STRONG, SSP_ALL };
extern StackProtector opt_stack_protector;
// -g level (0 none, 1 line tables and functions, 2 full, 3 also macros) and
// DWARF version; unwind tables (.cfi_*) are on unless both kinds are off.
extern int opt_debug_level;
extern int opt_dwarf_version;
extern bool opt_async_unwind_tables;
extern bool opt_unwind_tables;
extern StringArray forced_includes;
extern FileType source_type_override;
extern StringArray linker_extra_args;
// -L directories in command-line order; ld searches them before its own.
extern StringArray library_dirs;
extern bool option_static_link;
extern bool option_shared_lib;
extern char *base_file;
extern char *compiler_output_path;
extern char *option_translate;
extern StringArray temporary_files;

int главн(int argc, char **argv);
bool file_exists(char *path);
bool string_ends_with(const char *s, const char *suffix);
char *change_extension(char *path, const char *extn);
FILE *open_output_file(char *path);
// Flushes and closes an output stream; a failed write or close is fatal, so a
// full disk never leaves a truncated file behind a zero exit status.
void close_output_file(FILE *out, char *path);
char *escape_for_makefile(char *s);
void output_preprocessed_tokens(Token *tok);
void output_file_dependencies(void);

// Shared among the driver's own files (main.cpp, options.cpp, link.cpp).
void parse_command_line(int argc, char **argv);
void setup_default_include_paths(char *argv0);
void expand_response_files(int *argc, char ***argv);
char *compiler_include_dir(char *argv0);
void execute_subprocess(char **argv);
// -Wa,A,B and -Xassembler A: words for `as`, in command-line order.
extern StringArray assembler_extra_args;
void run_assembler(char *input, char *output);
void invoke_linker(StringArray *inputs, char *output);
char *create_temporary_file(void);
void cleanup_temporary_files(void);
// The child that execute_subprocess waits for, or 0.
extern pid_t running_child;
// The output the next step writes is removed if it fails; keep_outputs
// after it succeeded.
void remove_output_on_failure(char *path);
void keep_outputs(void);
// SIGINT, SIGTERM, SIGHUP: stop the child, remove the files, die likewise.
void install_driver_signal_handlers(void);
// Prints which program a signal killed (status from wait).
void report_child_signal(char **argv, int status);
// Fails when the output file is one of the inputs.
void refuse_output_over_input(char *output);

// translate.cpp: --translate=ru|en, one file into the other language of C.
void translate_file(char *path, const char *language, char *output);
