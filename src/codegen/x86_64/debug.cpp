// debug.cpp: the unwind-table switch and the DWARF debugging information of
// -g (version 5, or 4 with -gdwarf-4), written as assembler directives after
// the code. Every size and offset is a difference of labels the assembler
// computes; the line table is the assembler's, built from the .file and
// .loc rows of the code.
//
// Requires: the frame offsets of every local (назначить_смещения_локальным)
// and the code of every function, with the labels the hooks below printed.
// Provides: .debug_info, .debug_abbrev and the unit's address ranges; the
// label at the start of .debug_line that the unit refers to.
#include "codegen.h"

#include <algorithm>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Without unwind tables, -g still describes the frames, as gcc does: the
// same notes go to .debug_frame, which is not loaded with the program.
static bool таблицы_раскрутки(void) {
  return opt_async_unwind_tables || opt_unwind_tables;
}

bool нужны_cfi(void) {
  return таблицы_раскрутки() || opt_debug_level >= 1;
}

// DWARF numbers used here (DWARF 5, section 7).
enum : int {
  TAG_ARRAY = 0x01,
  TAG_ENUMERATION = 0x04,
  TAG_FORMAL_PARAMETER = 0x05,
  TAG_LEXICAL_BLOCK = 0x0b,
  TAG_MEMBER = 0x0d,
  TAG_POINTER = 0x0f,
  TAG_COMPILE_UNIT = 0x11,
  TAG_STRUCTURE = 0x13,
  TAG_SUBROUTINE_TYPE = 0x15,
  TAG_TYPEDEF = 0x16,
  TAG_UNION = 0x17,
  TAG_UNSPECIFIED_PARAMETERS = 0x18,
  TAG_SUBRANGE = 0x21,
  TAG_BASE_TYPE = 0x24,
  TAG_ENUMERATOR = 0x28,
  TAG_SUBPROGRAM = 0x2e,
  TAG_CONST = 0x26,
  TAG_VARIABLE = 0x34,
  TAG_VOLATILE = 0x35,
  TAG_RESTRICT = 0x37,
  TAG_ATOMIC = 0x47,
};

enum : int {
  AT_LOCATION = 0x02,
  AT_NAME = 0x03,
  AT_BYTE_SIZE = 0x0b,
  AT_BIT_SIZE = 0x0d,
  AT_STMT_LIST = 0x10,
  AT_LOW_PC = 0x11,
  AT_HIGH_PC = 0x12,
  AT_LANGUAGE = 0x13,
  AT_COMP_DIR = 0x1b,
  AT_CONST_VALUE = 0x1c,
  AT_PRODUCER = 0x25,
  AT_PROTOTYPED = 0x27,
  AT_UPPER_BOUND = 0x2f,
  AT_DATA_MEMBER_LOCATION = 0x38,
  AT_DECL_FILE = 0x3a,
  AT_DECL_LINE = 0x3b,
  AT_DECLARATION = 0x3c,
  AT_ENCODING = 0x3e,
  AT_EXTERNAL = 0x3f,
  AT_FRAME_BASE = 0x40,
  AT_TYPE = 0x49,
  AT_RANGES = 0x55,
  AT_DATA_BIT_OFFSET = 0x6b,
  AT_MACROS = 0x79,
  AT_GNU_MACROS = 0x2119,
};

enum : int {
  FORM_ADDR = 0x01,
  FORM_DATA2 = 0x05,
  FORM_DATA4 = 0x06,
  FORM_DATA8 = 0x07,
  FORM_STRING = 0x08,
  FORM_DATA1 = 0x0b,
  FORM_FLAG = 0x0c,
  FORM_SDATA = 0x0d,
  FORM_REF4 = 0x13,
  FORM_SEC_OFFSET = 0x17,
  FORM_EXPRLOC = 0x18,
  FORM_FLAG_PRESENT = 0x19,
};

enum : int {
  ATE_BOOLEAN = 2,
  ATE_COMPLEX_FLOAT = 3,
  ATE_FLOAT = 4,
  ATE_SIGNED = 5,
  ATE_SIGNED_CHAR = 6,
  ATE_UNSIGNED = 7,
  ATE_UNSIGNED_CHAR = 8,
  // gcc's encoding of a complex integer type.
  ATE_LO_USER = 0x80
};
enum : int { LANG_C11 = 0x1d, LANG_C99 = 0x0c };

enum : uint8_t {
  OP_ADDR = 0x03,
  OP_DEREF = 0x06,
  OP_CONSTU = 0x10,
  OP_DIV = 0x1b,
  OP_MINUS = 0x1c,
  OP_LIT1 = 0x31,
  OP_BREG6 = 0x76,
  OP_FBREG = 0x91,
  OP_FORM_TLS_ADDRESS = 0x9b,
  OP_CALL_FRAME_CFA = 0x9c,
  OP_GNU_PUSH_TLS_ADDRESS = 0xe0,
  OP_CONST8U = 0x0e,
};

// The abbreviations, one per shape of entry; the code is the row's index + 1.
enum Сокращение : int {
  С_ЕДИНИЦА = 1,
  С_БАЗОВЫЙ,
  С_УКАЗАТЕЛЬ,
  С_УКАЗАТЕЛЬ_VOID,
  С_СТРУКТ,
  С_СТРУКТ_БЕЗ_ИМЕНИ,
  С_СТРУКТ_ОБЪЯВЛ,
  С_ОБЪЕД,
  С_ОБЪЕД_БЕЗ_ИМЕНИ,
  С_ОБЪЕД_ОБЪЯВЛ,
  С_ЧЛЕН,
  С_ЧЛЕН_БИТОВЫЙ,
  С_ЧЛЕН_БЕЗ_ИМЕНИ,
  С_МАССИВ,
  С_ДИАПАЗОН,
  С_ДИАПАЗОН_БЕЗ_ГРАНИЦЫ,
  С_ДИАПАЗОН_ВЫРАЖЕНИЕ,
  С_ПЕРЕЧ,
  С_ПЕРЕЧ_БЕЗ_ИМЕНИ,
  С_ПЕРЕЧИСЛИТЕЛЬ,
  С_ФУНК_ТИП,
  С_ФУНК_ТИП_VOID,
  С_ПАРАМ_ТИПА,
  С_ПРОЧИЕ_ПАРАМ,
  С_ТИПДЕФ,
  С_ПЕРЕМ_ГЛОБ,
  С_ФУНКЦИЯ,
  С_ФУНКЦИЯ_VOID,
  С_ПАРАМЕТР,
  С_ПЕРЕМ,
  С_БЛОК,
  С_ЕДИНИЦА_С_МАКРОСАМИ,
  С_ЕДИНИЦА_С_МАКРОСАМИ_GNU,
  С_ПЕРЕМ_ГЛОБ_ОБЪЯВЛ,
  С_ПАРАМЕТР_ОБЪЯВЛ,
  С_ПЕРЕМ_ОБЪЯВЛ,
  С_КОНСТ,
  С_КОНСТ_VOID,
  С_ИЗМЕНЧИВЫЙ,
  С_ИЗМЕНЧИВЫЙ_VOID,
  С_ОГРАНИЧЕННЫЙ,
  С_АТОМАРНЫЙ,
  С_АТОМАРНЫЙ_VOID,
};

struct ОписаниеСокращения {
  int tag;
  bool children;
  int attrs[20]; // attribute and form pairs, ended by 0
};

static constexpr ОписаниеСокращения сокращения[] = {
    {TAG_COMPILE_UNIT,
     true,
     {AT_PRODUCER, FORM_STRING, AT_LANGUAGE, FORM_DATA2, AT_NAME, FORM_STRING, AT_COMP_DIR,
      FORM_STRING, AT_LOW_PC, FORM_ADDR, AT_RANGES, FORM_SEC_OFFSET, AT_STMT_LIST,
      FORM_SEC_OFFSET}},
    {TAG_BASE_TYPE,
     false,
     {AT_BYTE_SIZE, FORM_DATA1, AT_ENCODING, FORM_DATA1, AT_NAME, FORM_STRING}},
    {TAG_POINTER, false, {AT_BYTE_SIZE, FORM_DATA1, AT_TYPE, FORM_REF4}},
    {TAG_POINTER, false, {AT_BYTE_SIZE, FORM_DATA1}},
    {TAG_STRUCTURE, true, {AT_NAME, FORM_STRING, AT_BYTE_SIZE, FORM_DATA4}},
    {TAG_STRUCTURE, true, {AT_BYTE_SIZE, FORM_DATA4}},
    {TAG_STRUCTURE, false, {AT_NAME, FORM_STRING, AT_DECLARATION, FORM_FLAG_PRESENT}},
    {TAG_UNION, true, {AT_NAME, FORM_STRING, AT_BYTE_SIZE, FORM_DATA4}},
    {TAG_UNION, true, {AT_BYTE_SIZE, FORM_DATA4}},
    {TAG_UNION, false, {AT_NAME, FORM_STRING, AT_DECLARATION, FORM_FLAG_PRESENT}},
    {TAG_MEMBER,
     false,
     {AT_NAME, FORM_STRING, AT_TYPE, FORM_REF4, AT_DATA_MEMBER_LOCATION, FORM_DATA4}},
    {TAG_MEMBER,
     false,
     {AT_NAME, FORM_STRING, AT_TYPE, FORM_REF4, AT_DATA_BIT_OFFSET, FORM_DATA4, AT_BIT_SIZE,
      FORM_DATA1}},
    {TAG_MEMBER, false, {AT_TYPE, FORM_REF4, AT_DATA_MEMBER_LOCATION, FORM_DATA4}},
    {TAG_ARRAY, true, {AT_TYPE, FORM_REF4}},
    {TAG_SUBRANGE, false, {AT_TYPE, FORM_REF4, AT_UPPER_BOUND, FORM_DATA8}},
    {TAG_SUBRANGE, false, {AT_TYPE, FORM_REF4}},
    {TAG_SUBRANGE, false, {AT_TYPE, FORM_REF4, AT_UPPER_BOUND, FORM_EXPRLOC}},
    {TAG_ENUMERATION, true, {AT_NAME, FORM_STRING, AT_BYTE_SIZE, FORM_DATA1, AT_TYPE, FORM_REF4}},
    {TAG_ENUMERATION, true, {AT_BYTE_SIZE, FORM_DATA1, AT_TYPE, FORM_REF4}},
    {TAG_ENUMERATOR, false, {AT_NAME, FORM_STRING, AT_CONST_VALUE, FORM_SDATA}},
    {TAG_SUBROUTINE_TYPE, true, {AT_PROTOTYPED, FORM_FLAG_PRESENT, AT_TYPE, FORM_REF4}},
    {TAG_SUBROUTINE_TYPE, true, {AT_PROTOTYPED, FORM_FLAG_PRESENT}},
    {TAG_FORMAL_PARAMETER, false, {AT_TYPE, FORM_REF4}},
    {TAG_UNSPECIFIED_PARAMETERS, false, {}},
    {TAG_TYPEDEF, false, {AT_NAME, FORM_STRING, AT_TYPE, FORM_REF4}},
    {TAG_VARIABLE,
     false,
     {AT_NAME, FORM_STRING, AT_EXTERNAL, FORM_FLAG, AT_TYPE, FORM_REF4, AT_LOCATION, FORM_EXPRLOC}},
    {TAG_SUBPROGRAM,
     true,
     {AT_NAME, FORM_STRING, AT_EXTERNAL, FORM_FLAG, AT_DECL_FILE, FORM_DATA2, AT_DECL_LINE,
      FORM_DATA4, AT_PROTOTYPED, FORM_FLAG_PRESENT, AT_TYPE, FORM_REF4, AT_LOW_PC, FORM_ADDR,
      AT_HIGH_PC, FORM_DATA8, AT_FRAME_BASE, FORM_EXPRLOC}},
    {TAG_SUBPROGRAM,
     true,
     {AT_NAME, FORM_STRING, AT_EXTERNAL, FORM_FLAG, AT_DECL_FILE, FORM_DATA2, AT_DECL_LINE,
      FORM_DATA4, AT_PROTOTYPED, FORM_FLAG_PRESENT, AT_LOW_PC, FORM_ADDR, AT_HIGH_PC, FORM_DATA8,
      AT_FRAME_BASE, FORM_EXPRLOC}},
    {TAG_FORMAL_PARAMETER,
     false,
     {AT_NAME, FORM_STRING, AT_TYPE, FORM_REF4, AT_LOCATION, FORM_EXPRLOC}},
    {TAG_VARIABLE, false, {AT_NAME, FORM_STRING, AT_TYPE, FORM_REF4, AT_LOCATION, FORM_EXPRLOC}},
    {TAG_LEXICAL_BLOCK, true, {AT_LOW_PC, FORM_ADDR, AT_HIGH_PC, FORM_DATA8}},
    {TAG_COMPILE_UNIT,
     true,
     {AT_PRODUCER, FORM_STRING, AT_LANGUAGE, FORM_DATA2, AT_NAME, FORM_STRING, AT_COMP_DIR,
      FORM_STRING, AT_LOW_PC, FORM_ADDR, AT_RANGES, FORM_SEC_OFFSET, AT_STMT_LIST, FORM_SEC_OFFSET,
      AT_MACROS, FORM_SEC_OFFSET}},
    {TAG_COMPILE_UNIT,
     true,
     {AT_PRODUCER, FORM_STRING, AT_LANGUAGE, FORM_DATA2, AT_NAME, FORM_STRING, AT_COMP_DIR,
      FORM_STRING, AT_LOW_PC, FORM_ADDR, AT_RANGES, FORM_SEC_OFFSET, AT_STMT_LIST, FORM_SEC_OFFSET,
      AT_GNU_MACROS, FORM_SEC_OFFSET}},
    {TAG_VARIABLE,
     false,
     {AT_NAME, FORM_STRING, AT_DECL_FILE, FORM_DATA2, AT_DECL_LINE, FORM_DATA4, AT_EXTERNAL,
      FORM_FLAG, AT_TYPE, FORM_REF4, AT_LOCATION, FORM_EXPRLOC}},
    {TAG_FORMAL_PARAMETER,
     false,
     {AT_NAME, FORM_STRING, AT_DECL_FILE, FORM_DATA2, AT_DECL_LINE, FORM_DATA4, AT_TYPE, FORM_REF4,
      AT_LOCATION, FORM_EXPRLOC}},
    {TAG_VARIABLE,
     false,
     {AT_NAME, FORM_STRING, AT_DECL_FILE, FORM_DATA2, AT_DECL_LINE, FORM_DATA4, AT_TYPE, FORM_REF4,
      AT_LOCATION, FORM_EXPRLOC}},
    {TAG_CONST, false, {AT_TYPE, FORM_REF4}},
    {TAG_CONST, false, {}},
    {TAG_VOLATILE, false, {AT_TYPE, FORM_REF4}},
    {TAG_VOLATILE, false, {}},
    {TAG_RESTRICT, false, {AT_TYPE, FORM_REF4}},
    {TAG_ATOMIC, false, {AT_TYPE, FORM_REF4}},
    {TAG_ATOMIC, false, {}},
};
static_assert(sizeof сокращения / sizeof сокращения[0] == С_АТОМАРНЫЙ_VOID,
              "one row per abbreviation");

// ---------------------------------------------------------------------------
// What the code generator leaves for the entries: per function, the scopes
// with locals in the order their code opened, each with its parent.

struct БлокОтладки {
  DebugScope *scope;
  int number;
  int parent; // index into the function's blocks, -1 for the function
};

struct ФункцияОтладки {
  Symbol *fn;
  int number;
  std::vector<БлокОтладки> blocks;
};

static std::vector<ФункцияОтладки> функции;
static std::unordered_map<Node *, DebugScope *> области;
static std::vector<int> открытые_блоки;
static std::unordered_set<Node *> блоки_с_метками;
static int номер_метки_отладки;

static bool уровень(int n) {
  return opt_debug_level >= n;
}

// The directory and the name of the primary source file: .file 0 of a
// DWARF 5 line table and the unit's name, after -fdebug-prefix-map.
static char *каталог_единицы(void) {
  static char *dir;
  if (!dir) {
    char *cwd = getcwd(nullptr, 0);
    dir = remap_file_prefix(cwd ? строка_дублировать(cwd) : строка_дублировать("."),
                            &debug_prefix_maps);
    free(cwd);
  }
  return dir;
}

static char *имя_единицы(SourceFile **files) {
  char *name = base_file ? base_file : files[0] ? files[0]->name : (char *)"";
  return remap_file_prefix(name, &debug_prefix_maps);
}

// The text between the double quotes of a directive: a quote, a backslash
// and control bytes escaped, UTF-8 left as it is (gdb shows it as written).
static char *экранировать(const char *s, int len) {
  char *buf = (char *)выделить((size_t)len * 4 + 1, 1);
  char *q = buf;
  for (int i = 0; i < len; i++) {
    unsigned char c = (unsigned char)s[i];
    if (c == '"' || c == '\\') {
      *q++ = '\\';
      *q++ = (char)c;
    } else if (c < 0x20 || c == 0x7f) {
      q += sprintf(q, "\\%03o", c);
    } else {
      *q++ = (char)c;
    }
  }
  *q = 0;
  отследить_память(buf);
  return buf;
}

static char *экранировать(const char *s) {
  return экранировать(s, (int)strlen(s));
}

void начать_отладку(SourceFile **files) {
  if (!уровень(1)) return;
  for (DebugScope *s = единица->debug_scopes; s; s = s->next)
    области[s->node] = s;
  if (!таблицы_раскрутки()) эм_текст("  .cfi_sections .debug_frame");
  if (opt_dwarf_version < 5) return;
  эм_текст("  .file 0 \"%s\" \"%s\"", экранировать(каталог_единицы()),
           экранировать(имя_единицы(files)));
}

void отладка_начало_функции(Symbol *fn) {
  if (!уровень(1)) return;
  функции.push_back({fn, ++номер_метки_отладки, {}});
  открытые_блоки.clear();
}

void отладка_конец_функции(Symbol *fn) {
  if (!уровень(1)) return;
  эм_метку(".L.fe.", функции.back().number);
}

int отладка_начало_блока(Node *node) {
  if (!уровень(2) || функции.empty() || node == текущая_функция->body) return 0;
  auto scope = области.find(node);
  if (scope == области.end()) return 0;
  // A statement generated twice would define its labels twice.
  if (!блоки_с_метками.insert(node).second) return 0;
  ФункцияОтладки &f = функции.back();
  int parent = открытые_блоки.empty() ? -1 : открытые_блоки.back();
  int number = ++номер_метки_отладки;
  f.blocks.push_back({scope->second, number, parent});
  открытые_блоки.push_back((int)f.blocks.size() - 1);
  эм_метку(".L.bb.", number);
  return number;
}

void отладка_конец_блока(int block) {
  if (!block) return;
  эм_метку(".L.be.", block);
  открытые_блоки.pop_back();
}

// ---------------------------------------------------------------------------
// Output primitives. References between entries are label differences from
// the start of the unit, the value of DW_FORM_ref4.

static void сокращение(Сокращение code) {
  эм_текст("  .uleb128 %d", (int)code);
}

static void строка(const char *s) {
  эм_текст("  .string \"%s\"", экранировать(s));
}

static void строка_токена(Token *tok) {
  эм_текст("  .string \"%s\"", экранировать(tok->start, tok->length));
}

static void ссылка(int die) {
  эм_текст("  .long .L.die.%d-.L.debug_info0", die);
}

static void конец_детей(void) {
  эм_текст("  .byte 0");
}

// A DWARF expression, assembled into bytes and written as an exprloc.
struct Выражение {
  uint8_t bytes[32];
  int length;
};

static void байт(Выражение *e, uint8_t b) {
  if (e->length < (int)sizeof e->bytes) e->bytes[e->length++] = b;
}

static void uleb(Выражение *e, uint64_t v) {
  do {
    uint8_t b = v & 0x7f;
    v >>= 7;
    байт(e, v ? b | 0x80 : b);
  } while (v);
}

static void sleb(Выражение *e, int64_t v) {
  for (;;) {
    uint8_t b = (uint8_t)(v & 0x7f);
    v >>= 7; // arithmetic: the sign is kept
    bool done = (v == 0 && !(b & 0x40)) || (v == -1 && (b & 0x40));
    байт(e, done ? b : b | 0x80);
    if (done) return;
  }
}

static void вывести_выражение(Выражение *e) {
  эм_текст("  .uleb128 %d", e->length);
  char line[32 * 6 + 16];
  int n = sprintf(line, "  .byte ");
  for (int i = 0; i < e->length; i++)
    n += sprintf(line + n, i ? ", %d" : "%d", e->bytes[i]);
  эм_текст("%s", line);
}

// ---------------------------------------------------------------------------
// Types. A type gets one entry, numbered when first referred to and written
// after the functions; copies of a type made for a declarator, an attribute
// or a qualifier describe the same type and share the entry.

static std::unordered_map<Type *, int> номера_типов;
static std::vector<std::pair<Type *, int>> очередь_типов;
static std::unordered_map<Type *, char *> теги;
static std::unordered_map<Type *, std::vector<DebugName *>> перечислители;
static int базовые[TYPE_LDOUBLE + 1][2];
static int базовые_128[2];
static int базовые_битовые[МАКС_BITINT + 1][2];

// The entry number slot of a basic type, __int128 included.
static int &номер_базового(Type *ty) {
  if (ty->bit_width) return базовые_битовые[ty->bit_width][ty->is_unsigned];
  if (ty->kind == TYPE_INT128) return базовые_128[ty->is_unsigned];
  return базовые[ty->kind][ty->is_unsigned];
}

static bool то_же_самое(Type *a, Type *b) {
  return a->kind == b->kind && a->size == b->size && a->base == b->base &&
         a->members == b->members && a->is_unsigned == b->is_unsigned &&
         a->array_len == b->array_len && a->return_type == b->return_type && a->params == b->params;
}

static Type *исходный(Type *ty) {
  while (ty->origin && то_же_самое(ty, ty->origin))
    ty = ty->origin;
  return ty;
}

static bool базовый(Type *ty) {
  return (ty->kind >= TYPE_BOOL && ty->kind <= TYPE_LDOUBLE) || ty->kind == TYPE_INT128;
}

// A qualifier's entry: the qualifier over the entry of the type it
// qualifies (0 for void), by the pair of both.
struct Квалификатор {
  int tag;
  int inner;
  int number;
};
static std::vector<Квалификатор> квалификаторы;
static std::unordered_map<int64_t, int> номера_квалификаторов;
static size_t выведено_квалификаторов;

static int номер_квалификатора(int tag, int inner) {
  int &n = номера_квалификаторов[(int64_t)tag << 32 | inner];
  if (!n) {
    n = ++номер_метки_отладки;
    квалификаторы.push_back({tag, inner, n});
  }
  return n;
}

static int номер_неквалифицированного(Type *ty);

// The entry number of a type; 0 for void, which has none. The qualifiers
// wrap the unqualified type as gcc nests them: const innermost, then
// volatile, restrict and (in DWARF 5) _Atomic.
static int номер_типа(Type *ty) {
  if (!ty) return 0;
  int qual = qualifiers(ty);
  if (opt_dwarf_version < 5) qual &= ~QUAL_ATOMIC;
  int n = номер_неквалифицированного(qual ? unqualified(ty) : ty);
  if (qual & QUAL_CONST) n = номер_квалификатора(TAG_CONST, n);
  if (qual & QUAL_VOLATILE) n = номер_квалификатора(TAG_VOLATILE, n);
  if ((qual & QUAL_RESTRICT) && n) n = номер_квалификатора(TAG_RESTRICT, n);
  if (qual & QUAL_ATOMIC) n = номер_квалификатора(TAG_ATOMIC, n);
  return n;
}

static int номер_неквалифицированного(Type *ty) {
  if (ty->kind == TYPE_VOID) return 0;
  if (базовый(ty)) {
    int &n = номер_базового(ty);
    if (!n) {
      n = ++номер_метки_отладки;
      очередь_типов.push_back({ty, n});
    }
    return n;
  }
  ty = исходный(ty);
  auto it = номера_типов.find(ty);
  if (it != номера_типов.end()) return it->second;
  int n = ++номер_метки_отладки;
  номера_типов[ty] = n;
  очередь_типов.push_back({ty, n});
  return n;
}

static void ссылка_на_тип(Type *ty) {
  int n = номер_типа(ty);
  // A void object cannot be declared; a stray one is described as int.
  ссылка(n ? n : номер_типа(ty_int));
}

static const char *имя_базового(Type *ty, int *encoding) {
  bool u = ty->is_unsigned;
  if (ty->bit_width) {
    *encoding = u ? ATE_UNSIGNED : ATE_SIGNED;
    return формат_в_единице("%s_BitInt(%d)", u ? "unsigned " : "", ty->bit_width);
  }
  switch (ty->kind) {
  case TYPE_BOOL:
    *encoding = ATE_BOOLEAN;
    return "_Bool";
  case TYPE_CHAR:
    *encoding = u ? ATE_UNSIGNED_CHAR : ATE_SIGNED_CHAR;
    return u ? "unsigned char" : "char";
  case TYPE_SHORT:
    *encoding = u ? ATE_UNSIGNED : ATE_SIGNED;
    return u ? "short unsigned int" : "short int";
  case TYPE_INT:
    *encoding = u ? ATE_UNSIGNED : ATE_SIGNED;
    return u ? "unsigned int" : "int";
  case TYPE_LONG:
    *encoding = u ? ATE_UNSIGNED : ATE_SIGNED;
    return u ? "long unsigned int" : "long int";
  case TYPE_FLOAT:
    *encoding = ATE_FLOAT;
    return "float";
  case TYPE_DOUBLE:
    *encoding = ATE_FLOAT;
    return "double";
  case TYPE_INT128:
    *encoding = u ? ATE_UNSIGNED : ATE_SIGNED;
    return u ? "__int128 unsigned" : "__int128";
  default:
    *encoding = ATE_FLOAT;
    return "long double";
  }
}

static char *тег(Type *ty) {
  for (Type *t = ty; t; t = t->origin) {
    auto it = теги.find(t);
    if (it != теги.end()) return it->second;
    if (!t->origin || t->origin->kind != ty->kind) break;
  }
  return nullptr;
}

static void вывести_члены(Type *ty) {
  for (Member *m = ty->members; m; m = m->next) {
    if (m->is_bitfield && (!m->name_tok || m->bit_width == 0)) continue;
    if (m->is_bitfield) {
      сокращение(С_ЧЛЕН_БИТОВЫЙ);
      строка_токена(m->name_tok);
      ссылка_на_тип(m->type);
      эм_текст("  .long %d", m->offset * 8 + m->bit_offset);
      эм_текст("  .byte %d", m->bit_width);
    } else if (m->name_tok) {
      сокращение(С_ЧЛЕН);
      строка_токена(m->name_tok);
      ссылка_на_тип(m->type);
      эм_текст("  .long %d", m->offset);
    } else {
      сокращение(С_ЧЛЕН_БЕЗ_ИМЕНИ);
      ссылка_на_тип(m->type);
      эм_текст("  .long %d", m->offset);
    }
  }
}

static void вывести_структуру(Type *ty) {
  bool is_union = ty->kind == TYPE_UNION;
  char *name = тег(ty);
  if (ty->size < 0) {
    сокращение(is_union ? С_ОБЪЕД_ОБЪЯВЛ : С_СТРУКТ_ОБЪЯВЛ);
    строка(name ? name : "");
    return;
  }
  if (name) {
    сокращение(is_union ? С_ОБЪЕД : С_СТРУКТ);
    строка(name);
  } else {
    сокращение(is_union ? С_ОБЪЕД_БЕЗ_ИМЕНИ : С_СТРУКТ_БЕЗ_ИМЕНИ);
  }
  эм_текст("  .long %d", ty->size);
  вывести_члены(ty);
  конец_детей();
}

static void вывести_перечисление(Type *ty) {
  char *name = тег(ty);
  сокращение(name ? С_ПЕРЕЧ : С_ПЕРЕЧ_БЕЗ_ИМЕНИ);
  if (name) строка(name);
  эм_текст("  .byte %d", ty->size);
  ссылка_на_тип(ty->is_unsigned ? ty_uint : ty_int);
  auto it = перечислители.find(ty);
  if (it != перечислители.end()) {
    // Collected newest first: written in declaration order.
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
      сокращение(С_ПЕРЕЧИСЛИТЕЛЬ);
      строка((*e)->name);
      эм_текст("  .sleb128 %ld", (long)(*e)->value);
    }
  }
  конец_детей();
}

// The upper bound of a VLA, computed from its size variable in the frame:
// size / element size - 1. A VLA of VLAs has no known element size here.
static bool граница_vla(Type *ty, Выражение *e) {
  Symbol *size = ty->vla_size_var;
  if (!size || !size->offset || !ty->base || ty->base->size <= 0 || ty->base->kind == TYPE_VLA)
    return false;
  байт(e, OP_BREG6);
  sleb(e, size->offset);
  байт(e, OP_DEREF);
  байт(e, OP_CONSTU);
  uleb(e, (uint64_t)ty->base->size);
  байт(e, OP_DIV);
  байт(e, OP_LIT1);
  байт(e, OP_MINUS);
  return true;
}

static void вывести_массив(Type *ty) {
  сокращение(С_МАССИВ);
  ссылка_на_тип(ty->base);
  Выражение bound = {};
  if (ty->kind == TYPE_ARRAY && ty->array_len > 0) {
    сокращение(С_ДИАПАЗОН);
    ссылка_на_тип(ty_ulong);
    эм_текст("  .quad %d", ty->array_len - 1);
  } else if (ty->kind == TYPE_VLA && граница_vla(ty, &bound)) {
    сокращение(С_ДИАПАЗОН_ВЫРАЖЕНИЕ);
    ссылка_на_тип(ty_ulong);
    вывести_выражение(&bound);
  } else {
    сокращение(С_ДИАПАЗОН_БЕЗ_ГРАНИЦЫ);
    ссылка_на_тип(ty_ulong);
  }
  конец_детей();
}

static void вывести_тип_функции(Type *ty) {
  bool void_result = !ty->return_type || ty->return_type->kind == TYPE_VOID;
  сокращение(void_result ? С_ФУНК_ТИП_VOID : С_ФУНК_ТИП);
  if (!void_result) ссылка_на_тип(ty->return_type);
  for (Type *p = ty->params; p; p = p->next) {
    сокращение(С_ПАРАМ_ТИПА);
    ссылка_на_тип(p);
  }
  if (ty->is_variadic) сокращение(С_ПРОЧИЕ_ПАРАМ);
  конец_детей();
}

static void вывести_тип(Type *ty, int n) {
  эм_метку(".L.die.", n);
  // A complex type is a base type of its own, named as gcc names it.
  if (is_complex(ty)) {
    int encoding;
    const char *name = имя_базового(ty->complex_part, &encoding);
    сокращение(С_БАЗОВЫЙ);
    эм_текст("  .byte %d", ty->size);
    эм_текст("  .byte %d", encoding == ATE_FLOAT ? ATE_COMPLEX_FLOAT : ATE_LO_USER);
    строка(формат_в_единице("complex %s", name));
    return;
  }
  if (базовый(ty)) {
    int encoding;
    const char *name = имя_базового(ty, &encoding);
    сокращение(С_БАЗОВЫЙ);
    эм_текст("  .byte %d", ty->size);
    эм_текст("  .byte %d", encoding);
    строка(name);
    return;
  }
  switch (ty->kind) {
  case TYPE_PTR:
    if (ty->base && номер_типа(ty->base)) {
      сокращение(С_УКАЗАТЕЛЬ);
      эм_текст("  .byte 8");
      ссылка_на_тип(ty->base);
    } else {
      сокращение(С_УКАЗАТЕЛЬ_VOID);
      эм_текст("  .byte 8");
    }
    return;
  case TYPE_STRUCT:
  case TYPE_UNION:
    вывести_структуру(ty);
    return;
  case TYPE_ENUM:
    вывести_перечисление(ty);
    return;
  case TYPE_ARRAY:
  case TYPE_VLA:
    вывести_массив(ty);
    return;
  case TYPE_FUNC:
    вывести_тип_функции(ty);
    return;
  case TYPE_VECTOR:
    // Shown as the array of its lanes, which a debugger indexes alike.
    сокращение(С_МАССИВ);
    ссылка_на_тип(ty->lane);
    сокращение(С_ДИАПАЗОН);
    ссылка_на_тип(ty_ulong);
    эм_текст("  .quad %d", ty->size / ty->lane->size - 1);
    конец_детей();
    return;
  default:
    // Unreachable: void has no entry. An int keeps the reference valid.
    сокращение(С_БАЗОВЫЙ);
    эм_текст("  .byte 4");
    эм_текст("  .byte %d", ATE_SIGNED);
    строка("int");
    return;
  }
}

// Written after everything that refers to types; a type may name others,
// which join the queue as it is drained.
static size_t выведено_типов;

static void вывести_квалификатор(Квалификатор q) {
  эм_метку(".L.die.", q.number);
  bool has_type = q.inner != 0;
  switch (q.tag) {
  case TAG_CONST:
    сокращение(has_type ? С_КОНСТ : С_КОНСТ_VOID);
    break;
  case TAG_VOLATILE:
    сокращение(has_type ? С_ИЗМЕНЧИВЫЙ : С_ИЗМЕНЧИВЫЙ_VOID);
    break;
  case TAG_RESTRICT:
    сокращение(С_ОГРАНИЧЕННЫЙ);
    break;
  default:
    сокращение(has_type ? С_АТОМАРНЫЙ : С_АТОМАРНЫЙ_VOID);
  }
  if (has_type) ссылка(q.inner);
}

static void вывести_типы(void) {
  while (выведено_типов < очередь_типов.size() || выведено_квалификаторов < квалификаторы.size()) {
    for (; выведено_типов < очередь_типов.size(); выведено_типов++) {
      auto [ty, n] = очередь_типов[выведено_типов];
      вывести_тип(ty, n);
    }
    for (; выведено_квалификаторов < квалификаторы.size(); выведено_квалификаторов++)
      вывести_квалификатор(квалификаторы[выведено_квалификаторов]);
  }
}

// The typedef entries variables refer to, numbered when first referred to,
// by the typedef's type and name.
static std::unordered_map<Type *, std::vector<std::pair<char *, int>>> номера_типдефов;
static std::unordered_map<Symbol *, DebugName *> типдефы_переменных;

static int номер_типдефа(Type *ty, char *name, bool create) {
  auto &list = номера_типдефов[ty];
  for (auto &[n, number] : list)
    if (!strcmp(n, name)) return number;
  if (!create) return 0;
  list.push_back({name, ++номер_метки_отладки});
  return list.back().second;
}

// A variable declared through a typedef refers to the typedef's entry, with
// the qualifiers the declaration added over it, as gcc shows `myint` and
// `const myint`.
static void ссылка_на_тип_переменной(Symbol *var) {
  auto it = типдефы_переменных.find(var);
  Type *ty = var->type;
  DebugName *use = it == типдефы_переменных.end() ? nullptr : it->second;
  Type *t = ty;
  while (use && t && t != use->type)
    t = t->origin;
  if (!use || !t) {
    ссылка_на_тип(ty);
    return;
  }
  int n = номер_типдефа(use->type, use->name, true);
  int qual = qualifiers(ty) & ~qualifiers(use->type);
  if (opt_dwarf_version < 5) qual &= ~QUAL_ATOMIC;
  if (qual & QUAL_CONST) n = номер_квалификатора(TAG_CONST, n);
  if (qual & QUAL_VOLATILE) n = номер_квалификатора(TAG_VOLATILE, n);
  if (qual & QUAL_RESTRICT) n = номер_квалификатора(TAG_RESTRICT, n);
  if (qual & QUAL_ATOMIC) n = номер_квалификатора(TAG_ATOMIC, n);
  ссылка(n);
}

// Typedef names for the types the unit's entries use (the names of every
// typedef of the headers would multiply the information for nothing), and
// those variables were declared through.
static void вывести_типдефы(void) {
  std::vector<DebugName *> names;
  for (DebugName *d = единица->debug_names; d; d = d->next)
    if (d->kind == DEBUG_TYPEDEF && d->type && d->type->kind != TYPE_VOID) names.push_back(d);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    Type *ty = (*it)->type;
    int number = номер_типдефа(ty, (*it)->name, false);
    if (number < 0) continue; // written already
    bool used = базовый(ty) ? номер_базового(ty) != 0 : номера_типов.count(исходный(ty)) != 0;
    if (!used && !number) continue;
    if (number) {
      for (auto &[n, num] : номера_типдефов[ty])
        if (num == number) num = -1;
    } else {
      number = ++номер_метки_отладки;
    }
    эм_метку(".L.die.", number);
    сокращение(С_ТИПДЕФ);
    строка((*it)->name);
    ссылка_на_тип(ty);
  }
  // Every entry a variable referred to is written, even one whose typedef
  // the record above lacks.
  for (auto &[ty, list] : номера_типдефов)
    for (auto &[name, number] : list) {
      if (number < 0) continue;
      эм_метку(".L.die.", number);
      сокращение(С_ТИПДЕФ);
      строка(name);
      ссылка_на_тип(ty);
      number = -1;
    }
}

static std::unordered_map<Symbol *, std::vector<DebugName *>> статические;
static std::unordered_map<Symbol *, Token *> объявления;

static void собрать_имена(void) {
  for (DebugName *d = единица->debug_names; d; d = d->next) {
    if (d->kind == DEBUG_TAG && !теги.count(d->type)) теги[d->type] = d->name;
    if (d->kind == DEBUG_ENUMERATOR) перечислители[d->type].push_back(d);
    if (d->kind == DEBUG_STATIC_LOCAL && d->function) статические[d->function].push_back(d);
    if (d->kind == DEBUG_DECLARATION) объявления[d->symbol] = d->token;
    if (d->kind == DEBUG_TYPEDEF_USE && !типдефы_переменных.count(d->symbol))
      типдефы_переменных[d->symbol] = d;
  }
}

// ---------------------------------------------------------------------------
// Variables and functions.

// Frame offsets are from %rbp; the frame base is %rbp + 16, the canonical
// frame address of a frame that was not realigned.
static void место_в_кадре(Symbol *var) {
  Выражение e = {};
  байт(&e, OP_FBREG);
  sleb(&e, (int64_t)var->offset - 16);
  // A VLA's slot holds the address of its storage.
  if (var->type->kind == TYPE_VLA) байт(&e, OP_DEREF);
  вывести_выражение(&e);
}

static void место_глобальной(Symbol *var) {
  if (var->is_tls) {
    // The offset in the module's TLS block, then the thread's address.
    эм_текст("  .uleb128 10");
    эм_текст("  .byte %d", OP_CONST8U);
    эм_текст("  .long %s@dtpoff, 0", var->name);
    эм_текст("  .byte %d", opt_dwarf_version >= 5 ? OP_FORM_TLS_ADDRESS : OP_GNU_PUSH_TLS_ADDRESS);
    return;
  }
  эм_текст("  .uleb128 9");
  эм_текст("  .byte %d", OP_ADDR);
  эм_текст("  .quad %s", var->name);
}

// Names the compiler made up (string literals, compound literals, hidden
// temporaries) are no one's variables.
static bool пользовательское_имя(const char *name) {
  return name && name[0] && name[0] != '.';
}

// Where a name was declared, when that is a line of a loaded file.
struct МестоОбъявления {
  int file;
  int line;
};

static bool место_объявления(Token *tok, МестоОбъявления *place) {
  tok = исходный_токен(tok);
  if (!tok) return false;
  int n = tok->file->file_number;
  if (!option_preprocessed_input &&
      (n < 1 || n > счётчик_файлов || get_input_files()[n - 1] != tok->file))
    return false;
  return позиция_в_таблице_строк(tok, &place->file, &place->line);
}

static Token *объявление(Symbol *var) {
  auto it = объявления.find(var);
  return it == объявления.end() ? nullptr : it->second;
}

static void вывести_место(МестоОбъявления place) {
  эм_текст("  .value %d", place.file);
  эм_текст("  .long %d", place.line);
}

static void вывести_глобальные(Symbol *prog) {
  for (Symbol *var = prog; var; var = var->next) {
    if (var->is_function || !var->is_definition || !пользовательское_имя(var->name)) continue;
    эм_метку(".L.die.", ++номер_метки_отладки);
    МестоОбъявления place;
    bool known = место_объявления(объявление(var), &place);
    сокращение(known ? С_ПЕРЕМ_ГЛОБ_ОБЪЯВЛ : С_ПЕРЕМ_ГЛОБ);
    строка(var->name);
    if (known) вывести_место(place);
    эм_текст("  .byte %d", var->is_static ? 0 : 1);
    ссылка_на_тип_переменной(var);
    место_глобальной(var);
  }
}

static bool видимая_локальная(Symbol *fn, Symbol *var) {
  return var != fn->va_area && var != fn->alloca_bottom && пользовательское_имя(var->name) &&
         var->offset != 0;
}

// A local as the debugger sees it: an automatic one in the frame, or a
// static one, a global of the unit under a name of its own.
struct Локальная {
  Symbol *var;
  const char *static_name;
  Token *static_decl;
};

static void вывести_локальную(Локальная l, bool parameter) {
  МестоОбъявления place;
  bool known = место_объявления(l.static_name ? l.static_decl : объявление(l.var), &place);
  if (parameter)
    сокращение(known ? С_ПАРАМЕТР_ОБЪЯВЛ : С_ПАРАМЕТР);
  else
    сокращение(known ? С_ПЕРЕМ_ОБЪЯВЛ : С_ПЕРЕМ);
  строка(l.static_name ? l.static_name : l.var->name);
  if (known) вывести_место(place);
  ссылка_на_тип_переменной(l.var);
  if (l.static_name)
    место_глобальной(l.var);
  else
    место_в_кадре(l.var);
}

using Области = std::vector<std::vector<Локальная>>;

// The innermost block whose count range holds the static's count.
static int блок_статической(ФункцияОтладки &f, int sequence) {
  int best = -1;
  for (size_t i = 0; i < f.blocks.size(); i++) {
    DebugScope *s = f.blocks[i].scope;
    if (s->opened < sequence && sequence < s->closed &&
        (best < 0 || s->opened > f.blocks[best].scope->opened))
      best = (int)i;
  }
  return best;
}

// The locals of each scope, in declaration order: index 0 is the function's
// own scope, i + 1 the function's block i. An automatic local belongs to the
// innermost block whose range of the locals list holds it.
static Области разложить_локальные(ФункцияОтладки &f) {
  std::unordered_map<Symbol *, int> owner;
  for (size_t i = 0; i < f.blocks.size(); i++)
    for (Symbol *v = f.blocks[i].scope->first; v && v != f.blocks[i].scope->end; v = v->next)
      owner[v] = (int)i + 1;
  Области scopes(f.blocks.size() + 1);
  for (Symbol *v = f.fn->locals; v && v != f.fn->params; v = v->next) {
    if (!видимая_локальная(f.fn, v)) continue;
    auto it = owner.find(v);
    scopes[it == owner.end() ? 0 : it->second].push_back({v, nullptr, nullptr});
  }
  auto statics = статические.find(f.fn);
  if (statics != статические.end())
    for (DebugName *d : statics->second)
      scopes[блок_статической(f, (int)d->value) + 1].push_back({d->symbol, d->name, d->token});
  // Both lists were collected newest first.
  for (auto &s : scopes)
    std::reverse(s.begin(), s.end());
  return scopes;
}

// Whether a scope or one nested in it has a local to show.
static bool есть_локальные(ФункцияОтладки &f, Области &scopes, int block) {
  if (!scopes[block + 1].empty()) return true;
  for (size_t i = 0; i < f.blocks.size(); i++)
    if (f.blocks[i].parent == block && есть_локальные(f, scopes, (int)i)) return true;
  return false;
}

static void вывести_блоки(ФункцияОтладки &f, Области &scopes, int parent) {
  for (size_t i = 0; i < f.blocks.size(); i++) {
    if (f.blocks[i].parent != parent || !есть_локальные(f, scopes, (int)i)) continue;
    int n = f.blocks[i].number;
    сокращение(С_БЛОК);
    эм_текст("  .quad .L.bb.%d", n);
    эм_текст("  .quad .L.be.%d-.L.bb.%d", n, n);
    for (Локальная l : scopes[i + 1])
      вывести_локальную(l, false);
    вывести_блоки(f, scopes, (int)i);
    конец_детей();
  }
}

static void вывести_функцию(ФункцияОтладки &f) {
  Symbol *fn = f.fn;
  Type *rty = fn->type->return_type;
  bool void_result = !уровень(2) || !rty || rty->kind == TYPE_VOID;
  // Declared, as gcc declares it, on the line of the definition's name.
  int file = 0, line = 0;
  Token *name = fn->definition_name ? fn->definition_name : fn->body->token;
  if (!позиция_в_таблице_строк(name, &file, &line))
    позиция_в_таблице_строк(fn->body->token, &file, &line);
  эм_метку(".L.die.", f.number);
  сокращение(void_result ? С_ФУНКЦИЯ_VOID : С_ФУНКЦИЯ);
  строка(fn->name);
  эм_текст("  .byte %d", fn->is_static ? 0 : 1);
  эм_текст("  .value %d", file);
  эм_текст("  .long %d", line);
  if (!void_result) ссылка_на_тип(rty);
  эм_текст("  .quad %s", fn->name);
  эм_текст("  .quad .L.fe.%d-%s", f.number, fn->name);
  // A realigned frame's CFA is not %rbp + 16; the frame base still is.
  Выражение base = {};
  if (кадр_выравнивается(fn)) {
    байт(&base, OP_BREG6);
    sleb(&base, 16);
  } else {
    байт(&base, OP_CALL_FRAME_CFA);
  }
  вывести_выражение(&base);
  if (уровень(2)) {
    for (Symbol *p = fn->params; p; p = p->next)
      if (пользовательское_имя(p->name)) вывести_локальную({p, nullptr, nullptr}, true);
    Области scopes = разложить_локальные(f);
    for (Локальная l : scopes[0])
      вывести_локальную(l, false);
    вывести_блоки(f, scopes, -1);
  }
  конец_детей();
}

// ---------------------------------------------------------------------------
// The unit.

static void вывести_сокращения(void) {
  эм_текст("  .section .debug_abbrev,\"\",@progbits");
  эм_текст(".L.debug_abbrev0:");
  int code = 1;
  for (const ОписаниеСокращения &a : сокращения) {
    эм_текст("  .uleb128 %d", code++);
    эм_текст("  .uleb128 %d", a.tag);
    эм_текст("  .byte %d", a.children ? 1 : 0);
    for (int i = 0; a.attrs[i]; i += 2)
      эм_текст("  .uleb128 %d, %d", a.attrs[i], a.attrs[i + 1]);
    эм_текст("  .byte 0, 0");
  }
  эм_текст("  .byte 0");
}

// The unit's code is the list of its functions' ranges, relative to a base
// address of 0.
static void вывести_диапазоны(void) {
  if (opt_dwarf_version >= 5) {
    эм_текст("  .section .debug_rnglists,\"\",@progbits");
    эм_текст("  .long .L.rnglists_end-.L.rnglists_start");
    эм_текст(".L.rnglists_start:");
    эм_текст("  .value 5");
    эм_текст("  .byte 8, 0");
    эм_текст("  .long 0");
    эм_текст(".L.ranges0:");
    for (ФункцияОтладки &f : функции) {
      эм_текст("  .byte 7"); // DW_RLE_start_length
      эм_текст("  .quad %s", f.fn->name);
      эм_текст("  .uleb128 .L.fe.%d-%s", f.number, f.fn->name);
    }
    эм_текст("  .byte 0"); // DW_RLE_end_of_list
    эм_текст(".L.rnglists_end:");
    return;
  }
  эм_текст("  .section .debug_ranges,\"\",@progbits");
  эм_текст(".L.ranges0:");
  for (ФункцияОтладки &f : функции) {
    эм_текст("  .quad %s", f.fn->name);
    эм_текст("  .quad .L.fe.%d", f.number);
  }
  эм_текст("  .quad 0, 0");
}

static void вывести_единицу(Symbol *prog) {
  эм_текст("  .section .debug_info,\"\",@progbits");
  эм_текст(".L.debug_info0:");
  эм_текст("  .long .L.debug_info_end-.L.debug_info_start");
  эм_текст(".L.debug_info_start:");
  эм_текст("  .value %d", opt_dwarf_version);
  if (opt_dwarf_version >= 5) {
    эм_текст("  .byte 1, 8"); // DW_UT_compile, address size
    эм_текст("  .long .L.debug_abbrev0");
  } else {
    эм_текст("  .long .L.debug_abbrev0");
    эм_текст("  .byte 8");
  }
  if (!уровень(3))
    сокращение(С_ЕДИНИЦА);
  else
    сокращение(opt_dwarf_version >= 5 ? С_ЕДИНИЦА_С_МАКРОСАМИ : С_ЕДИНИЦА_С_МАКРОСАМИ_GNU);
  строка("vexa " VEXA_VERSION);
  эм_текст("  .value %d", LANG_C11);
  строка(имя_единицы(get_input_files()));
  строка(каталог_единицы());
  эм_текст("  .quad 0");
  эм_текст("  .long .L.ranges0");
  эм_текст("  .long .L.debug_line0");
  if (уровень(3)) эм_текст("  .long .L.debug_macro0");
  if (уровень(2)) вывести_глобальные(prog);
  for (ФункцияОтладки &f : функции)
    вывести_функцию(f);
  if (уровень(2)) {
    вывести_типы();
    вывести_типдефы();
    вывести_типы();
  }
  конец_детей();
  эм_текст(".L.debug_info_end:");
}

// ---------------------------------------------------------------------------
// Macros (-g3): the definitions in the order the preprocessor met them,
// inside the start and end of the files that made them. The nesting is
// rebuilt from each file's includer: before an entry of file F, the files
// open down to F's includer's chain are closed, and those from there to F
// opened.

enum : int { MACRO_DEFINE = 1, MACRO_UNDEF = 2, MACRO_START_FILE = 3, MACRO_END_FILE = 4 };

static int главный_файл(SourceFile **files) {
  for (int i = 0; files[i]; i++)
    if (base_file && !strcmp(files[i]->name, base_file)) return files[i]->file_number;
  return files[0] ? files[0]->file_number : 1;
}

struct ВключениеФайла {
  int parent;
  int line;
};

static void открыть_файлы_до(std::vector<int> &open, int file,
                             std::unordered_map<int, ВключениеФайла> &including) {
  std::vector<int> chain;
  for (int f = file; f;) {
    chain.push_back(f);
    auto it = including.find(f);
    f = it == including.end() ? 0 : it->second.parent;
  }
  // Close what is not on the chain, open the rest of it.
  auto on_chain = [&](int f) { return std::find(chain.begin(), chain.end(), f) != chain.end(); };
  while (!open.empty() && !on_chain(open.back())) {
    эм_текст("  .byte %d", MACRO_END_FILE);
    open.pop_back();
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (std::find(open.begin(), open.end(), *it) != open.end()) continue;
    auto inc = including.find(*it);
    эм_текст("  .byte %d", MACRO_START_FILE);
    эм_текст("  .uleb128 %d", inc == including.end() ? 0 : inc->second.line);
    эм_текст("  .uleb128 %d", *it);
    open.push_back(*it);
  }
}

static void вывести_макросы(void) {
  эм_текст("  .section .debug_macro,\"\",@progbits");
  эм_текст(".L.debug_macro0:");
  эм_текст("  .value %d", opt_dwarf_version >= 5 ? 5 : 4);
  эм_текст("  .byte 2"); // 32-bit offsets; a line table offset follows
  эм_текст("  .long .L.debug_line0");
  std::unordered_map<int, ВключениеФайла> including;
  for (int i = 0; i < macro_event_count; i++)
    if (macro_events[i].kind == MACRO_EVENT_INCLUDE)
      including[macro_events[i].included_file] = {macro_events[i].file, macro_events[i].line};
  std::vector<int> open;
  открыть_файлы_до(open, главный_файл(get_input_files()), including);
  for (int i = 0; i < macro_event_count; i++) {
    MacroEvent &e = macro_events[i];
    if (e.kind == MACRO_EVENT_INCLUDE) continue;
    if (e.file) открыть_файлы_до(open, e.file, including);
    эм_текст("  .byte %d", e.kind == MACRO_EVENT_DEFINE ? MACRO_DEFINE : MACRO_UNDEF);
    эм_текст("  .uleb128 %d", e.line);
    строка(e.text);
  }
  for (size_t i = 0; i < open.size(); i++)
    эм_текст("  .byte %d", MACRO_END_FILE);
  эм_текст("  .byte 0");
}

void закончить_отладку(Symbol *prog) {
  if (!уровень(1)) return;
  собрать_имена();
  вывести_единицу(prog);
  вывести_сокращения();
  вывести_диапазоны();
  if (уровень(3)) вывести_макросы();
  // The assembler fills this section from the .loc rows.
  эм_текст("  .section .debug_line,\"\",@progbits");
  эм_текст(".L.debug_line0:");
}
