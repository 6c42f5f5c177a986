// parse.h: what the parser's files share among themselves. Two sections,
// one per side of the parser; each file's owner declares there the
// functions it defines that another parser file calls.
#pragma once
#include "target.h"
#include "vexa.h"

// ---------------------------------------------------------------------------
// Declarations side: scopes and symbols, specifiers and declarators, struct
// layout, initializers, the translation unit, variable-length arrays
// (scope.cpp, declarator.cpp, struct.cpp, initializer.cpp, unit.cpp, vla.cpp)

struct АтрибутыДекл;

// Declaration attributes gathered by the specifier parser.
struct DeclAttr {
  bool is_typedef;
  bool is_static;
  bool is_extern;
  bool is_inline;
  bool is_tls;
  bool is_constexpr;
  int align;
  // The GNU attributes written among these specifiers.
  АтрибутыДекл *gnu;
  bool is_packed;
  // The first token of the specifiers.
  Token *start;
};

struct ScopeEntry {
  Symbol *symbol;
  Type *typedef_type;
  // An enumeration constant: its type (int when the value fits, else the
  // enumeration's type) and value.
  Type *enum_const_type;
  int64_t enum_const_value;
  // A deprecated typedef or enumerator: what its uses are told.
  char *deprecated;
};
// `'name' устарело` at a use of a deprecated name; `why` null if it is not.
void предупредить_об_устаревшем(Token *tok, const char *why);

// A name of a block scope while the scope holds few: a variable, typedef
// or enumerator (its ScopeEntry), or a tag (its Type).
struct ИмяОбласти {
  ИмяОбласти *next;
  const char *key; // not copied: the name lives as long as the scope
  int len;
  bool is_tag;
  void *value;
};

// A scope's two name spaces. A block declares a few names, so they start
// in one list, searched in turn; past a handful (and at file scope) they
// move to the two hash maps. Use the обл_* functions, which know where the
// names are.
struct Scope {
  Scope *outer;
  ИмяОбласти *names;
  int count;
  bool hashed;
  // Some variable, typedef or enumerator was entered, even if it was taken
  // out again.
  bool declared;
  HashMap vars;
  HashMap tags;
};

// One node of an initializer tree, shaped like the type it initializes.
struct Initializer {
  Type *type;
  bool is_flexible;
  Node *expr;
  Initializer **children;
  Member *member;
};

// How to reach an element of a local being initialized, innermost first.
struct InitDesignator {
  InitDesignator *outer;
  int index;
  Member *member;
  Symbol *var;
};

extern Scope *тек_обл;
extern Symbol *глоб_перем;
extern Symbol *лок_перем;
extern Symbol *акт_функция;
extern Symbol *встр_alloca;

// scope.cpp
void войти_в_обл(void);
void выйти_из_обл(void);
ScopeEntry *зарег_перем(const char *name);
// A scope's own entry of a name (no outer scope searched), or null; setting
// one replaces the entry the name had there. An empty name is never entered.
ScopeEntry *обл_перем(Scope *sc, const char *name, int len);
void обл_поставить_перем(Scope *sc, const char *name, int len, ScopeEntry *e);
void обл_убрать_перем(Scope *sc, const char *name, int len);
Type *обл_тег(Scope *sc, const char *name, int len);
void обл_поставить_тег(Scope *sc, const char *name, int len, Type *ty);
void зарег_тег(Token *tok, Type *ty);
void запомнить_имя_для_отладки(DebugNameKind kind, Type *ty, char *name, int64_t value);
void запомнить_статическую_для_отладки(Symbol *var, char *name);
int открыть_область_для_отладки(void);
void запомнить_область_для_отладки(Node *node, Symbol *before, int opened);
// The closing brace of the compound statement parsed last.
extern Token *последняя_закрывающая;
ScopeEntry *найти_перем(Token *tok);
Type *найти_тег(Token *tok);
Type *найти_типдеф(Token *tok);
Symbol *создать_перем(char *name, Type *ty);
Symbol *создать_лок_перем(char *name, Type *ty);
Symbol *создать_глоб_перем(char *name, Type *ty);
char *создать_уник_метку(void);
Symbol *создать_аноним_глоб(Type *ty);
Symbol *создать_строк_литерал(char *p, Type *ty);
char *извлечь_ид(Token *tok);
int округлить_вниз(int n, int align);

// declarator.cpp
Token *пропустить_любой(Token *tok, const char *a, const char *b);
bool поглотить_любой(Token **rest, Token *tok, const char *a, const char *b);
bool это_имя_типа(Token *tok);
// A C23 keyword in either language: only a keyword token matches, so in the
// older modes the word stays a name.
bool это_стат_утверждение(Token *tok);
Type *тип_авто(void);
void значение_constexpr(Symbol *var, Token *tok, DeclAttr *attr);
bool это_тип_авто(Type *ty);
Type *спецификатор_типа(Token **rest, Token *tok, DeclAttr *attr);
// Where gcc places the type the latest specifiers named: a struct's tag
// (or its `{`), else the first specifier.
extern Token *место_типа;
// *attrs (when not null) receives the attributes and asm label written
// around the declarator.
struct АтрибутыДекл;
Type *декларатор(Token **rest, Token *tok, Type *ty, АтрибутыДекл *attrs);
Type *абстр_декл(Token **rest, Token *tok, Type *ty);
Type *имя_типа(Token **rest, Token *tok);
Token *разбор_типдеф(Token *tok, Type *basety);
// A typedef inside a function: the statement computing the sizes of the
// variable-length arrays it names, or null when it names none.
Node *типдеф_в_блоке(Token **rest, Token *tok, Type *basety);
// GNU attributes and asm labels that may follow a declarator or specifier.
struct АтрибутыДекл {
  bool is_packed;
  int align;
  char *asm_name;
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
  bool is_used;
  bool is_retain;
  int common;
  bool is_gnu_inline;
  bool is_returns_twice;
  int stack_protect;
  // mode(...): the integer width it asks for, and where it was written.
  int mode_size;
  bool mode_float; // SF, DF, XF: a floating type of mode_size bytes
  Token *mode_tok;
  // vector_size(N): the vector's size in bytes, and where it was written.
  int vector_size;
  Token *vector_tok;
  bool is_transparent_union;
  Token *transparent_tok;
  char *ifunc_resolver;
  char *symver;
  // cleanup(fn): the function called with the variable's address.
  Token *cleanup;
  bool is_unused;
  // noreturn, _Noreturn, [[noreturn]]: a call of the function never comes back.
  bool is_noreturn;
  // deprecated or deprecated("why"): the text, "" without one.
  char *deprecated;
  // format(printf|scanf, m, n) and format_arg(k), for the format checks.
  int format_kind;
  int format_index;
  int format_first;
  int format_arg;
};
// The attributes written among declaration specifiers go to DeclAttr::gnu;
// a cleanup among them also waits here until the declarator takes it.
extern АтрибутыДекл атрибуты_спецификаторов;
void объединить_атрибуты_связи(АтрибутыДекл *to, const АтрибутыДекл *from);
bool это_атрибут(Token *tok);
Token *разбор_атрибутов_gnu(Token *tok, АтрибутыДекл *a);
Token *пропустить_атрибуты(Token *tok);
Token *пропустить_атрибуты_c23(Token *tok);
Token *после_атрибутов_c23(Token *tok);
// Set while a declarator is read ahead only to classify it: no warnings.
extern bool атрибуты_молча;
// Implicit int (declarator.cpp): the last specifiers held no word at all,
// the declarator's name, the diagnostics, and the untyped identifier-list
// parameters of the last function declarators.
extern bool спец_без_слов;
Token *имя_декларатора(Token *tok);
void неявный_int_объявления(Token *name);
void неявный_int_возврата(Token *name);
void неявный_int_параметра(Token *at, Token *param);
void забыть_неявные_параметры(void);
bool неявный_параметр(Type *param);
// The attributes after `label:`, checked against the attribute table.
Token *атрибуты_метки(Token *tok);
// Refuses `[[` at tok, the C23 attribute syntax vexa does not read.
void отвергнуть_атрибуты_c23(Token *tok);
// The typedef the last declaration specifiers named, with its type; for
// the debugger, which shows a variable's type by that name.
void последний_типдеф(Type **ty, char **name);
// A parameter's type `param`, adjusted from the `declared` one, for the
// typedef its specifiers named.
void запомнить_типдеф_параметра(Type *param, Type *declared);
// The symbol a parameter's name was bound to while its list was parsed,
// when later parameters of the list depend on it (VLA sizes); null otherwise.
Symbol *символ_параметра(Type *param);
// Whether a parameter was written with __attribute__((unused)).
bool параметр_может_не_использоваться(Type *param);
// The bound of an array parameter that became a pointer (`int a[n++]`),
// evaluated on entry all the same; null when it had none or a constant one.
Node *граница_параметра(Type *param);

// vector.cpp: GNU vectors. The operators are lowered here to statement
// expressions that work lane by lane on hidden locals, so the code
// generator only copies vectors and passes them in calls.
// The type `ty` becomes under vector_size(size), written at tok.
Type *векторный_тип(Type *ty, int64_t size, Token *tok);
// A binary operator (NODE_ADD ... NODE_LE, NODE_SHL, NODE_SHR) with a
// vector operand; the other may be a scalar, spread to every lane.
Node *векторный_бинарный(NodeKind kind, Node *lhs, Node *rhs, Token *op);
// Unary minus (NODE_NEG), ~ (NODE_BITNOT) and unary plus (NODE_NULL_EXPR).
Node *векторный_унарный(NodeKind kind, Node *operand, Token *op);
// `A op= B` with a vector A.
Node *векторное_присв_с_операцией(NodeKind kind, Node *lhs, Node *rhs, Token *op);
Node *векторный_индекс(Node *vec, Node *index, Token *tok);
Node *векторный_постфикс(Node *vec, int addend, Token *tok);
// Lane i of an lvalue of vector type.
Node *дорожка_вектора(Node *vec, int i, Token *tok);
// An explicit cast with a vector on either side.
Node *векторное_приведение(Token *tok, Type *ty, Node *operand);
// `lhs = rhs` and the other implicit conversions into vector type `to`.
void проверить_векторное_присваивание(Token *tok, Type *to, Node *rhs);
Node *векторная_перестановка(Token **rest, Token *tok);
Node *векторное_преобразование(Token **rest, Token *tok);

// struct.cpp
Type *объяв_структ(Token **rest, Token *tok);
Type *объяв_объед(Token **rest, Token *tok);
Member *найти_член_стр(Type *ty, Token *tok);

// initializer.cpp
Node *иниц_лок_перем(Token **rest, Token *tok, Symbol *var);
void иниц_глоб_перем(Token **rest, Token *tok, Symbol *var);
bool погл_заверш(Token **rest, Token *tok);
bool это_заверш(Token *tok);

// unit.cpp
// The functions declared noreturn, by their symbol's name.
extern HashMap не_возвращаются;
bool это_функция(Token *tok, Type *basety);
Token *функция(Token *tok, Type *basety, DeclAttr *attr);
Token *глоб_перем_объяв(Token *tok, Type *basety, DeclAttr *attr);
Node *объявление(Token **rest, Token *tok, Type *basety, DeclAttr *attr);
Symbol *найти_функцию(char *name);

// fold.cpp: addresses taken from a constant pointer (offsetof) become numbers.
void свернуть_смещения(Node *node);
int64_t конст_выр(Token **rest, Token *tok);

// complex.cpp
Node *комплексное_из_частей(Node *re, Node *im, Type *ty, Token *tok);
Node *мнимая_константа(Token *tok);
Node *часть_комплексного(Node *expr, bool imag, Token *tok);
Node *встроенная_комплексная(Token **rest, Token *tok);
// add_type's typing of an operator with a complex operand; false when
// neither operand is complex.
bool типизировать_комплексное(Node *node);
// new_cast's checks and buffer for a cast to or from a complex type.
void комплексное_приведение(Node *cast);
// The parts of a constant complex (or real) expression, as constants of
// the part type of `ty`.
void части_константы(Node *expr, Type *ty, Node **re, Node **im);
// A real value of a constant complex expression: its real part, or the part
// that e (__real__ or __imag__ of one, a NODE_MEMBER) names.
long double часть_константы(Node *e);
// Whether e is a part of a complex value: `__real__ z` or `__imag__ z`.
bool часть_комплексного_значения(Node *e);

// vla.cpp
Node *создать_выч_vla(Type *ty, Token *tok);
Node *создать_узел_alloca(Node *sz);
Node *создать_узел_vla(Symbol *var, Token *tok);

// type.cpp (typing helpers used by the expression parser)
Type *общий_тип(Type *ty1, Type *ty2);
void арифм_преобразование(Node **lhs, Node **rhs);

// Called from the expressions side.
Node *создать_узел(NodeKind kind, Token *tok);
Node *создать_бин_узел(NodeKind kind, Node *lhs, Node *rhs, Token *tok);
Node *создать_ун_узел(NodeKind kind, Node *expr, Token *tok);
Node *создать_число(int64_t val, Token *tok);
Node *создать_длин_число(int64_t val, Token *tok);
Node *создать_бузн_длин_число(int64_t val, Token *tok);
Node *создать_узел_перем(Symbol *var, Token *tok);
Node *выражение(Token **rest, Token *tok);
Node *присваивание(Token **rest, Token *tok);
Node *условное(Token **rest, Token *tok);
Node *нов_слож(Node *lhs, Node *rhs, Token *tok);
Member *найти_член(Type *ty, Token *tok);
int64_t вычислить(Node *node);
int64_t вычислить2(Node *node, char ***label);
double выч_дробное(Node *node);
// The value of an integer constant expression in 128 bits: an __int128
// node computed in full, any other one extended from its own type. The
// bits are the same for both signednesses; the node's type says which.
typedef unsigned __int128 u128;
u128 вычислить128(Node *node);
bool это_конст_выр(Node *node);
// Warnings about valid code that is likely wrong (warn_checks.cpp). `где`
// says where a value is converted: "инициализации", "присваивании", ...;
// null for argument number `арг` of the function named `функция`.
char *имя_типа(Type *ty);
void проверить_преобразование(Token *tok, Type *to, Node *expr, const char *где, int арг,
                              const char *функция);
void проверить_бинарный(Node *node);
// Warns of signed constant arithmetic (+ - * and negation) that overflows;
// gives node back.
Node *проверить_переполнение(Node *node);
// Above zero inside sizeof and typeof, whose operand is not evaluated.
extern int вне_вычисления;
// 1 or 0 when cond is a constant the parser can tell at once, else -1: the
// branch it rules out is not evaluated.
int известное_условие(Node *cond);
void проверить_приведение(Token *tok, Type *to, Node *operand);
void проверить_эффект(Node *stmt);
void проверить_операнд_запятой(Node *last, Token *comma, Token *prev, bool *чисто);
void проверить_индекс(Node *index, Token *bracket);
void проверить_сравнение(Node *op0, Node *op1, Token *op, bool lhs_bang);
void проверить_логический_контекст(Node *e);
// `if (f)`, `while (arr)`, `!&x`: an address that is never null as a truth
// value; `at` is where gcc shows it, `в_если` picks its wording for `if`.
void проверить_адрес_как_условие(Node *e, Token *at, bool в_если);
// `x = ...;` as a statement stores into x without reading it.
void учесть_запись(Node *e);
// The parameters of the function just parsed that were only stored into.
void предупредить_о_параметрах(Type *fty);
// What a `sizeof` argument measured: the expression (null for a type name),
// its type, and the token after `sizeof`.
struct ОперандРазмера {
  Node *value;
  Node *operand;
  Type *type;
  Token *at;
};
void проверить_вызов_памяти(Node *fn, Node **args, int nargs, Token **starts,
                            ОперандРазмера *sized);

// format_check.cpp
enum ВидФормата { ФОРМАТ_НЕТ, ФОРМАТ_PRINTF, ФОРМАТ_SCANF };
// The archetype a format attribute names: ФОРМАТ_НЕТ for one not checked.
int вид_формата(Token *name);
void запомнить_формат(Symbol *fn, const АтрибутыДекл *a);
// The format checks of a call: args are as written, before conversion.
void проверить_вызов_с_форматом(Node *fn, Node **args, int nargs);
void проверить_присваивание_в_условии(Node *cond, Token *start, Token *end);
void предупредить_о_неиспользуемых(Symbol *locals);
// warn_extra.cpp: the checks of -Wextra.
void предупредить_о_неиспользуемых_параметрах(Symbol *params);
void проверить_знаки_сравнения(Node *node);
void проверить_сдвиг_отрицательного(Node *node);
// `;` at tok is the body of the statement named `оператор` ("if", "else",
// "do").
void проверить_пустое_тело(Token *tok, const char *оператор);
// A storage class at tok after a type or qualifier that began at `start`.
void проверить_место_класса(Token *tok, Token *start);
// The function declarator `ty` of a declaration whose specifiers begin at
// `start`: qualifiers on its return type do nothing.
void проверить_тип_возврата(Type *ty, Token *start);
// A braced struct initializer gave values to the members before `missing`
// and to none from it on, without designators; `where` is the type's place.
void проверить_недостающие_поля(Type *ty, Member *missing, Token *where);
void проверить_возврат_адреса(Token *tok, Node *expr);
// flow.cpp: -Wimplicit-fallthrough, -Wreturn-type and -Wuninitialized over
// the bodies of the definitions kept (once their labels are bound), at the
// end of the unit.
void запомнить_для_потока(Symbol *fn);
void проверить_потоки(void);
Node *составной_оператор(Token **rest, Token *tok);
void связать_метки(void);

// ---------------------------------------------------------------------------
// Expressions side: nodes, expressions, constant expressions, statements
// (node.cpp, expr.cpp, const.cpp, stmt.cpp)


// expr.cpp: the precedence levels other files enter through, and the
// rewrites the initializer and statement parsers reuse.
Node *нов_выч(Node *lhs, Node *rhs, Token *tok);
Node *преобр_в_присв(Node *binary);
Node *значение_атомарного(Node *e);
// The name a label is matched by: its own, or that of the innermost local
// label (`__label__`) of that name.
char *имя_метки(Token *tok);
Node *создать_доступ_к_члену(Node *node, Token *tok);
Node *создать_инкрем_декрем(Node *node, Token *tok, int addend);
Node *лог_или(Token **rest, Token *tok);
Node *лог_и(Token **rest, Token *tok);
Node *побит_или(Token **rest, Token *tok);
Node *побит_искл_или(Token **rest, Token *tok);
Node *побит_и(Token **rest, Token *tok);
Node *равенство(Token **rest, Token *tok);
Node *сравнение(Token **rest, Token *tok);
Node *сдвиг(Token **rest, Token *tok);
Node *сложение(Token **rest, Token *tok);
Node *умножение(Token **rest, Token *tok);
Node *приведение(Token **rest, Token *tok);
Node *унарный(Token **rest, Token *tok);
Node *постфикс(Token **rest, Token *tok);
Node *первичный(Token **rest, Token *tok);
Node *вызов_фн(Token **rest, Token *tok, Node *fn);
Node *разбор_обобщ(Token **rest, Token *tok);
// A value used as a condition must be a scalar; returns it typed.
Node *требовать_скаляр(Node *node);
// Nesting budget shared by expressions and statements: a construct adds its
// weight, checks it and restores the saved value when it is done.
extern int глубина_разбора;
void углубиться(Token *tok, int вес);
// The depth a construct adds while it is parsed (the weight at tok, checked
// against the budget), given back on every path out of the function.
struct Глубина {
  int сохр;
  Глубина() : сохр(глубина_разбора) {}
  Глубина(Token *tok, int вес) : сохр(глубина_разбора) { углубиться(tok, вес); }
  ~Глубина() { глубина_разбора = сохр; }
  Глубина(const Глубина &) = delete;
  Глубина &operator=(const Глубина &) = delete;
};

// builtins.cpp: a call of a GNU builtin at tok, lowered; null when tok
// names no builtin (or a name the program declared itself).
Node *встроенная_gnu(Token **rest, Token *tok);
// stdbit.cpp: __builtin_stdc_*; null when the name is not one of them.
Node *встроенная_stdbit(Token **rest, Token *tok);
// __builtin_compare_and_swap of an object that no cmpxchg moves whole:
// lowered to a libatomic call; other nodes come back as they are.
Node *cas_объекта(Node *cas);
// __builtin_va_list, declared at the start of a unit (model: a token of it).
void объявить_va_list(Token *model);
// The unit's tokens, after the definition of __builtin_va_arg's reader when
// the unit uses __builtin_va_arg.
Token *с_читателем_va_arg(Token *tok);

// const.cpp
int64_t вычислить_rval(Node *node, char ***label);
// Set when the value an evaluation put in its label is a difference of two
// labels: the one subtracted. The caller clears it before evaluating.
extern char **вычитаемая_метка;
// Checks a `_Static_assert` declaration at tok; returns the token after it.
Token *статическое_утверждение(Token *tok);

// stmt.cpp: statement-parser state, each saved and restored around the
// construct that changes it.
extern Node *акт_выбор;
extern char *цель_прерви;
extern char *цель_продолжи;
extern Node *опред_метки;
extern Node *ожид_goto;
// The scope exits in force where parsing is (a chain through `outer`), the
// ones at the targets of break and continue, and whether the block being
// parsed calls alloca.
extern ScopeExit *тек_выходы;
extern ScopeExit *выходы_прерви;
extern ScopeExit *выходы_продолжи;
extern bool встречен_alloca;
// A new record on the chain of the current scope, made current.
ScopeExit *открыть_выход(void);
Node *тело_выражения_инструкции(Token **rest, Token *tok);
Node *оператор(Token **rest, Token *tok);
Node *выр_оператор(Token **rest, Token *tok);
Node *разбор_асм(Token **rest, Token *tok);
