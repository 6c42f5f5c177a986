// codegen.h: what the code generator's files share among themselves. Two
// sections, one per group of files; each file's owner declares there the
// functions it defines that another code-generator file calls.
#pragma once
#include "target.h"
#include "vexa.h"
#include "codegen/backend.h"
#include "emit/emit.h"

typedef unsigned __int128 u128;

// ---------------------------------------------------------------------------
// Output, data, frames, calls, statements, variadic functions
// (output.cpp, data.cpp, frame.cpp, call.cpp, stmt.cpp, variadic.cpp)

// output.cpp: the stream, the label counter, the stack machine's push/pop
// with their depth bookkeeping, register names.
// The unit being generated (set for the whole of сгенерировать_единицу).
extern const Единица *единица;
LinkAttr *атрибуты_связи_символа(Symbol *sym);
extern Symbol *текущая_функция;
extern int глубина_стека;
extern const Рег арг_рег[6];

// Prints "  .loc FILE LINE COL" for the token when the row changes: the
// first line of every expression (only when its line differs from the
// row in force) and statement (when line or column differ).
void вывести_позицию(Token *tok);
void вывести_позицию_оператора(Token *tok);
// Forgets the row in force, so that the next position is written.
void сбросить_позицию(void);
// A token made by macro expansion stands for its outermost invocation; null
// for a token of no file.
Token *исходный_токен(Token *tok);
// The line table's file number and line for a token, as its rows give them.
bool позиция_в_таблице_строк(Token *tok, int *file, int *line);
int сгенерировать_номер_метки(void);
void положить_в_стек(void);
void извлечь_из_стека(Рег reg);
void положить_дробное_в_стек(void);
void извлечь_дробное_из_стека(int n);
const char *получить_рег_ax(int size);
const char *получить_рег_dx(int size);
// ".local", ".globl" or (for the weak attribute) ".weak" for a definition,
// then its visibility when that is not the default.
void вывести_связывание(Symbol *sym);
// The section directive for a definition of kind "text", "data", "bss",
// "tdata" or "tbss" (section(), retain, -ffunction/-fdata-sections).
void вывести_секцию(Symbol *sym, const char *kind);
// frame.cpp: what comes before and after a function's code, whichever
// path generated it.
void начать_текст_функции(Symbol *fn);
void закончить_текст_функции(Symbol *fn);
// A symbol no other module can preempt or copy: reached PC-relative under
// -fPIC.
bool символ_не_вытесняется(Symbol *sym);
// An undefined weak symbol or a weakref, whose address may be null.
bool слабая_ссылка(Symbol *sym);
// A symbol as an instruction or data operand: a name starting with '$'
// would read as an immediate, so it goes in parentheses, as gcc writes it.
const char *символ_операнда(const char *name);

// debug.cpp: DWARF under -g. The function and block hooks print code
// labels (only under -g) that the debugging entries refer to.
bool нужны_cfi(void);
void начать_отладку(SourceFile **files);
void отладка_начало_функции(Symbol *fn);
void отладка_конец_функции(Symbol *fn);
// A scope with locals gets labels around its code; returns what
// отладка_конец_блока takes back.
int отладка_начало_блока(Node *node);
void отладка_конец_блока(int block);
void закончить_отладку(Symbol *prog);

// data.cpp
void создать_секцию_данных(Symbol *prog);

// frame.cpp
void назначить_смещения_локальным(Symbol *prog);
// Frame offset of the slot holding the current function's result buffer
// address (a function whose struct result goes in memory).
extern int смещение_указателя_результата;
// 1 when the function takes its result buffer address in %rdi without a
// parameter for it (a struct of at most 16 bytes returned in memory).
int скрытых_регистров(Symbol *fn);
void создать_секцию_кода(Symbol *prog);
// A frame realigned for a local of more than 16-byte alignment.
bool кадр_выравнивается(Symbol *fn);
// The alignment %rbp has: 16, or that of a realigned frame; %rsp keeps it
// modulo the 8-byte slots pushed (alloca takes multiples of it).
int выравнивание_кадра(Symbol *fn);
// Requires the requested size in %rdi; leaves the block's address in %rax.
void сгенерировать_alloca(void);

// variadic.cpp: the prologue part of a variadic function that fills the
// argument cursor and the register save area of its __va_area__.
void сохранить_регистры_вариадической(Symbol *fn, int stack_args_end, bool realigned);

// call.cpp: the System V classification shared by caller and callee, and
// the whole call sequence of a NODE_FUNCALL (value left per the type).
bool только_дробные_члены(Type *ty, int lo, int hi, int offset);
// System V class of one eightbyte of a struct or union of at most 16
// bytes; СЛОВО_ПАМЯТЬ in both words when the object goes in memory.
// A 16-byte vector is SSE then SSEUP: one vector register holds all of it.
enum КлассСлова {
  СЛОВО_НЕТ,
  СЛОВО_ЦЕЛОЕ,
  СЛОВО_SSE,
  СЛОВО_X87,
  СЛОВО_X87UP,
  СЛОВО_ПАМЯТЬ,
  СЛОВО_SSEUP
};
// The eightbyte `word` and the next travel together in one vector register.
bool целый_регистр_sse(Type *ty, int word);
КлассСлова класс_слова(Type *ty, int word);
bool первые_8_байт_дробные(Type *ty);
bool вторые_8_байт_дробные(Type *ty);
// A struct or union passed in memory whatever registers are free (larger
// than 16 bytes, misaligned, or holding a long double).
bool структура_в_памяти(Type *ty);
// A struct or union result returned through a buffer the caller passes in
// %rdi; and one returned in %st(0) (a lone long double).
bool результат_в_памяти(Type *ty);
bool результат_в_x87(Type *ty);
// Classifies one argument in order: true (counters advanced) when it goes in
// registers, false when it goes on the stack.
bool аргумент_в_регистрах(Type *ty, int *gp, int *fp);
int выравнивание_в_стеке(Type *ty);
void сгенерировать_вызов(Node *node);
// A call of setjmp and its relatives, which return a second time after the
// stack below the caller's temporaries has been reused.
bool вызов_возвращается_дважды(Node *callee);
bool функция_возвращается_дважды(const char *name);
// Frame offset of the current function's shadows for temporaries pending
// across such calls: теневых_мест regions of МАКС_ТЕНЕВЫХ_СЛОТОВ slots, one
// per call site, handed out in the order the sites are generated.
extern int теневая_область;
extern int теневых_мест;
extern int занято_теневых_мест;
constexpr int МАКС_ТЕНЕВЫХ_СЛОТОВ = 32;
void скопировать_структуру_в_регистры(void);
void скопировать_структуру_в_память(void);

// stmt.cpp
void сгенерировать_оператор(Node *node);

// asm.cpp: an asm statement, basic or extended; leaves глубина_стека and
// the x87 stack as it found them.
void сгенерировать_асм(Node *node);

// Expression entry points this group calls (defined in expr.cpp/convert.cpp).
void сгенерировать_выражение(Node *node);
void сгенерировать_адрес(Node *node);
void сравнить_с_нулем(Type *ty);
void загрузить_значение(Type *ty);
void сохранить_значение(Type *ty);
void сгенерировать_приведение_типа(Type *from, Type *to);

// ---------------------------------------------------------------------------
// Expressions and conversions (expr.cpp, convert.cpp)

// expr.cpp. Value locations: integers, pointers and struct addresses in
// %rax, float and double in %xmm0, long double in %st(0), __int128 in
// %rax:%rdx.
void сгенерировать_выражение(Node *node);
void сгенерировать_адрес(Node *node);
// Requires an address in %rax; replaces it by the value of `ty`.
void загрузить_значение(Type *ty);
// Requires the destination address pushed and the value in its location;
// pops the address into %rdi and stores. The value stays in its location
// (a long double too: it is reloaded after the popping store).
void сохранить_значение(Type *ty);
// Sets the flags so that `je` jumps exactly when the value is zero (a NaN
// is nonzero); may clobber %al and %dl (%rcx for a 128-bit value),
// consumes a long double.
void сравнить_с_нулем(Type *ty);

// complex.cpp: complex values, whose address is in %rax. A node it
// generates: a complex operation, a cast to or from a complex type, ==
// and != of complex operands.
bool комплексный_узел(Node *node);
// A complex rvalue (a new object in its buffer, or a cast that keeps the
// parts): the address of its value stands for its address.
bool комплексное_временное(Node *node);
void сгенерировать_комплексное(Node *node);
// As сравнить_с_нулем, for the complex value whose address is in %rax.
void сравнить_комплексное_с_нулем(Type *ty);

// convert.cpp
int получить_ид_типа(Type *ty);
extern const char *таблица_преобразований[11][11];
// Converts the value in its location from `from` to `to`; a cast of a long
// double to void pops it.
void сгенерировать_приведение_типа(Type *from, Type *to);

// int128.cpp: __int128 and unsigned __int128, whose value is in %rax:%rdx
// (low:high) and takes two stack slots when pushed (low half on top).
void положить_128(void);
// Requires an address in %rax; provides the value.
void загрузить_128(void);
// Requires the destination address in %rdi; the value stays.
void сохранить_128(void);
void сравнить_128_с_нулем(void);
void число_128(Node *node);
void отрицание_128(void);
void инверсия_128(void);
// A binary operator whose left operand (after the usual conversions) is a
// 128-bit integer.
void бинарное_128(Node *node);
// A conversion with a 128-bit integer on either side (not to _Bool/void).
void приведение_128(Type *from, Type *to);
// A bit-precise value (`_BitInt(N)`) computed in its container's width is
// cut back to N bits, sign- or zero-extended; nothing for other types.
void нормализовать_битовое(Type *ty);
