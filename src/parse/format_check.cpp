// The format checks of printf- and scanf-like calls: each directive of a
// literal format string is read as the C library reads it and matched with
// the argument it takes, under gcc's -Wformat rules (types that differ only
// in signedness agree; the promoted type of a variadic argument counts).
#include "parse.h"

struct ФорматФункции {
  int вид;
  int строка;           // the format's argument number, from 1
  int первый;           // the first argument it consumes; 0 for a va_list
  int аргумент_формата; // format_arg(k): the result is a format from arg k
};

static HashMap форматы_по_имени;

int вид_формата(Token *name) {
  static constexpr struct {
    const char *имя;
    int вид;
  } виды[] = {{"printf", ФОРМАТ_PRINTF},     {"__printf__", ФОРМАТ_PRINTF},
              {"gnu_printf", ФОРМАТ_PRINTF}, {"__gnu_printf__", ФОРМАТ_PRINTF},
              {"scanf", ФОРМАТ_SCANF},       {"__scanf__", ФОРМАТ_SCANF},
              {"gnu_scanf", ФОРМАТ_SCANF},   {"__gnu_scanf__", ФОРМАТ_SCANF}};
  for (auto &v : виды)
    if (equal(name, v.имя)) return v.вид;
  return ФОРМАТ_НЕТ;
}

void запомнить_формат(Symbol *fn, const АтрибутыДекл *a) {
  ФорматФункции *f = (ФорматФункции *)хеш_получить(&форматы_по_имени, fn->name);
  if (!f) {
    f = новая_запись<ФорматФункции>();
    хеш_вставить(&форматы_по_имени, fn->name, f);
  }
  if (a->format_kind) {
    f->вид = a->format_kind;
    f->строка = a->format_index;
    f->первый = a->format_first;
  }
  if (a->format_arg) f->аргумент_формата = a->format_arg;
}

// The C library's functions that gcc knows without an attribute, as
// glibc's declarations carry none for most of them.
static constexpr ФорматФункции встроенные_форматы[] = {
    {ФОРМАТ_PRINTF, 1, 2, 0}, {ФОРМАТ_PRINTF, 2, 3, 0}, {ФОРМАТ_PRINTF, 2, 3, 0},
    {ФОРМАТ_PRINTF, 3, 4, 0}, {ФОРМАТ_PRINTF, 1, 0, 0}, {ФОРМАТ_PRINTF, 2, 0, 0},
    {ФОРМАТ_PRINTF, 2, 0, 0}, {ФОРМАТ_PRINTF, 3, 0, 0}, {ФОРМАТ_SCANF, 1, 2, 0},
    {ФОРМАТ_SCANF, 2, 3, 0},  {ФОРМАТ_SCANF, 2, 3, 0},  {ФОРМАТ_SCANF, 1, 0, 0},
    {ФОРМАТ_SCANF, 2, 0, 0},  {ФОРМАТ_SCANF, 2, 0, 0},
};
static constexpr const char *имена_встроенных[] = {
    "printf",    "fprintf", "sprintf", "snprintf", "vprintf", "vfprintf", "vsprintf",
    "vsnprintf", "scanf",   "fscanf",  "sscanf",   "vscanf",  "vfscanf",  "vsscanf"};
static_assert(sizeof имена_встроенных / sizeof *имена_встроенных ==
              sizeof встроенные_форматы / sizeof *встроенные_форматы);

// A builtin is known by its name only while its declaration has the
// standard shape: int result, a char pointer for the format, `...` or a
// va_list after it.
static bool прототип_подходит(Type *fty, const ФорматФункции *f) {
  if (fty->return_type->kind != TYPE_INT) return false;
  int n = 0;
  Type *формат = nullptr;
  for (Type *p = fty->params; p; p = p->next)
    if (++n == f->строка) формат = p;
  if (!формат || формат->kind != TYPE_PTR || формат->base->kind != TYPE_CHAR) return false;
  return f->первый ? fty->is_variadic && n == f->строка : !fty->is_variadic && n == f->строка + 1;
}

static const ФорматФункции *формат_функции(Node *fn) {
  if (fn->kind != NODE_VAR) return nullptr;
  if (auto *f = (const ФорматФункции *)хеш_получить(&форматы_по_имени, fn->var->name)) return f;
  if (option_no_builtin || !fn->var->is_function || fn->token->kind != TOKEN_IDENT) return nullptr;
  for (size_t i = 0; i < sizeof встроенные_форматы / sizeof *встроенные_форматы; i++)
    if (equal(fn->token, имена_встроенных[i]) &&
        прототип_подходит(fn->type, &встроенные_форматы[i]))
      return &встроенные_форматы[i];
  return nullptr;
}

// ---------------------------------------------------------------------------
// The types a directive asks for

enum Ожид : unsigned char {
  О_НЕТ, // the length modifier does not go with the conversion
  О_INT,
  О_UINT,
  О_LONG,
  О_ULONG,
  О_LLONG,
  О_ULLONG,
  О_INTMAX,
  О_UINTMAX,
  О_SSIZE,
  О_SIZE,
  О_PTRDIFF,
  О_UPTRDIFF,
  О_SCHAR,
  О_UCHAR,
  О_SHORT,
  О_USHORT,
  О_CHAR,
  О_WCHAR,
  О_WINT,
  О_FLOAT,
  О_DOUBLE,
  О_LDOUBLE,
  О_VOID,
};

struct ОписаниеТипа {
  const char *имя;
  char род; // 'i' integer of rank `ранг`, 'f' floating of `размер`, 'v' void
  int ранг;
};

static constexpr ОписаниеТипа описания[] = {
    {"", 0, 0},
    {"int", 'i', 3},
    {"unsigned int", 'i', 3},
    {"long int", 'i', 4},
    {"long unsigned int", 'i', 4},
    {"long long int", 'i', 5},
    {"long long unsigned int", 'i', 5},
    {"intmax_t", 'i', 4},
    {"uintmax_t", 'i', 4},
    {"signed size_t", 'i', 4},
    {"size_t", 'i', 4},
    {"ptrdiff_t", 'i', 4},
    {"unsigned ptrdiff_t", 'i', 4},
    {"signed char", 'i', 1},
    {"unsigned char", 'i', 1},
    {"short int", 'i', 2},
    {"short unsigned int", 'i', 2},
    {"char", 'i', 1},
    {"wchar_t", 'i', 3},
    {"wint_t", 'i', 3},
    {"float", 'f', 4},
    {"double", 'f', 8},
    {"long double", 'f', 16},
    {"void", 'v', 0},
};

// Length modifiers, in the order of the type columns below.
enum Длина { Д_НЕТ, Д_HH, Д_H, Д_L, Д_LL, Д_BIG_L, Д_Q, Д_J, Д_Z, Д_T, Д_ЧИСЛО };
static constexpr const char *имена_длин[Д_ЧИСЛО] = {"",  "hh", "h", "l", "ll",
                                                    "L", "q",  "j", "z", "t"};

struct Преобразование {
  char знак;
  const char *флаги; // flags it takes; 'w' width, 'p' precision
  Ожид типы[Д_ЧИСЛО];
  int указателей;
  bool пишет;
};

#define ЗНАКОВЫЕ                                                                           \
  { О_INT, О_INT, О_INT, О_LONG, О_LLONG, О_LLONG, О_LLONG, О_INTMAX, О_SSIZE, О_PTRDIFF }
#define БЕЗЗНАКОВЫЕ                                                                     \
  { О_UINT, О_INT, О_INT, О_ULONG, О_ULLONG, О_ULLONG, О_ULLONG, О_UINTMAX, О_SIZE, О_UPTRDIFF }
#define ПЛАВАЮЩИЕ                                                                         \
  { О_DOUBLE, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ }
#define ЦЕЛЫЕ_ПО_АДРЕСУ                                                               \
  { О_INT, О_SCHAR, О_SHORT, О_LONG, О_LLONG, О_LLONG, О_LLONG, О_INTMAX, О_SSIZE, О_PTRDIFF }
#define БЕЗЗНАКОВЫЕ_ПО_АДРЕСУ                                                   \
  {                                                                                                \
    О_UINT, О_UCHAR, О_USHORT, О_ULONG, О_ULLONG, О_ULLONG, О_ULLONG, О_UINTMAX, О_SIZE,           \
        О_UPTRDIFF                                                                                \
  }
#define ТОЛЬКО(a, l)                                                                               \
  { a, О_НЕТ, О_НЕТ, l, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ }

static constexpr Преобразование для_printf[] = {
    {'d', "-wp0 +'I", ЗНАКОВЫЕ, 0, false},           {'i', "-wp0 +'I", ЗНАКОВЫЕ, 0, false},
    {'o', "-wp0#", БЕЗЗНАКОВЫЕ, 0, false},           {'u', "-wp0'I", БЕЗЗНАКОВЫЕ, 0, false},
    {'x', "-wp0#", БЕЗЗНАКОВЫЕ, 0, false},           {'X', "-wp0#", БЕЗЗНАКОВЫЕ, 0, false},
    {'f', "-wp0 +#'I", ПЛАВАЮЩИЕ, 0, false},         {'F', "-wp0 +#'I", ПЛАВАЮЩИЕ, 0, false},
    {'g', "-wp0 +#'I", ПЛАВАЮЩИЕ, 0, false},         {'G', "-wp0 +#'I", ПЛАВАЮЩИЕ, 0, false},
    {'e', "-wp0 +#I", ПЛАВАЮЩИЕ, 0, false},          {'E', "-wp0 +#I", ПЛАВАЮЩИЕ, 0, false},
    {'a', "-wp0 +#", ПЛАВАЮЩИЕ, 0, false},           {'A', "-wp0 +#", ПЛАВАЮЩИЕ, 0, false},
    {'c', "-w", ТОЛЬКО(О_INT, О_WINT), 0, false},    {'C', "-w", ТОЛЬКО(О_WINT, О_НЕТ), 0, false},
    {'s', "-wp", ТОЛЬКО(О_CHAR, О_WCHAR), 1, false}, {'S', "-wp", ТОЛЬКО(О_WCHAR, О_НЕТ), 1, false},
    {'p', "-w", ТОЛЬКО(О_VOID, О_НЕТ), 1, false},    {'n', "", ЦЕЛЫЕ_ПО_АДРЕСУ, 1, true},
    {'m', "-wp", ТОЛЬКО(О_VOID, О_НЕТ), 0, false},
};

static constexpr Преобразование для_scanf[] = {
    {'d', "*w'I", ЦЕЛЫЕ_ПО_АДРЕСУ, 1, true},
    {'i', "*w'I", ЦЕЛЫЕ_ПО_АДРЕСУ, 1, true},
    {'n', "", ЦЕЛЫЕ_ПО_АДРЕСУ, 1, true},
    {'o', "*w", БЕЗЗНАКОВЫЕ_ПО_АДРЕСУ, 1, true},
    {'u', "*w'I", БЕЗЗНАКОВЫЕ_ПО_АДРЕСУ, 1, true},
    {'x', "*w", БЕЗЗНАКОВЫЕ_ПО_АДРЕСУ, 1, true},
    {'X', "*w", БЕЗЗНАКОВЫЕ_ПО_АДРЕСУ, 1, true},
    {'e',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'E',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'f',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'F',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'g',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'G',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'a',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'A',
     "*w'",
     {О_FLOAT, О_НЕТ, О_НЕТ, О_DOUBLE, О_НЕТ, О_LDOUBLE, О_НЕТ, О_НЕТ, О_НЕТ, О_НЕТ},
     1,
     true},
    {'c', "*mw", ТОЛЬКО(О_CHAR, О_WCHAR), 1, true},
    {'C', "*mw", ТОЛЬКО(О_WCHAR, О_НЕТ), 1, true},
    {'s', "*amw", ТОЛЬКО(О_CHAR, О_WCHAR), 1, true},
    {'S', "*amw", ТОЛЬКО(О_WCHAR, О_НЕТ), 1, true},
    {'[', "*amw", ТОЛЬКО(О_CHAR, О_WCHAR), 1, true},
    {'p', "*w", ТОЛЬКО(О_VOID, О_НЕТ), 2, true},
};

static const Преобразование *найти_преобразование(int вид, char c) {
  if (вид == ФОРМАТ_PRINTF) {
    for (auto &p : для_printf)
      if (p.знак == c) return &p;
  } else {
    for (auto &p : для_scanf)
      if (p.знак == c) return &p;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Matching an argument with what a directive wants

static int ранг(Type *ty) {
  switch (ty->kind) {
  case TYPE_CHAR:
    return 1;
  case TYPE_SHORT:
    return 2;
  case TYPE_INT:
    return 3;
  case TYPE_ENUM:
    return ty->size == 8 ? 4 : 3;
  case TYPE_LONG: {
    Type *r = ty;
    while (r->origin)
      r = r->origin;
    return r == ty_llong || r == ty_ullong ? 5 : 4;
  }
  default:
    return 0;
  }
}

// A variadic argument as the callee receives it: arrays and functions as
// pointers, small integers as int, float as double.
static Type *продвинутый_тип(Type *ty) {
  ty = value_type(ty);
  if (ty->kind == TYPE_BOOL || ty->kind == TYPE_CHAR || ty->kind == TYPE_SHORT) return ty_int;
  if (ty->kind == TYPE_FLOAT) return ty_double;
  return ty;
}

static bool тип_подходит(Type *t, Ожид ож) {
  const ОписаниеТипа &о = описания[ож];
  t = unqualified(t);
  switch (о.род) {
  case 'v':
    return true;
  case 'i':
    return !is_int128(t) && ранг(t) == о.ранг;
  case 'f':
    return is_flonum(t) && t->size == о.ранг;
  default:
    return false;
  }
}

// ---------------------------------------------------------------------------
// The format string and where its bytes stand in the source

struct Формат {
  const char *s;
  int len;
  Token *tok;
  // The offset from tok->start of each byte of the string, when the
  // literal is one token without escapes that could not be mapped.
  int *место;
  int вид;
  const char *имя_вида; // "gnu_printf" or "gnu_scanf"
  Token *вызов;
  Node **args;
  int nargs;
  int следующий;   // the argument the next directive takes, from 1
  int сдвиг;       // what turns `следующий` into the call's argument number
  bool без_лишних; // the format was cut short: extra arguments are not told
};

static int цифра16(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Walks the literal's spelling byte by byte; gives up (no places) on
// anything it cannot follow, such as a concatenation or a universal name.
static int *места_байтов(Token *tok, int len) {
  const char *p = tok->start;
  if (*p != '"') return nullptr;
  int *место = (int *)выделить((size_t)len + 1, sizeof(int));
  const char *end = tok->start + tok->length - 1;
  int i = 0;
  for (p++; p < end && i < len; i++) {
    место[i] = (int)(p - tok->start);
    if (*p != '\\') {
      p++;
      continue;
    }
    p++;
    if (*p >= '0' && *p <= '7') {
      for (int k = 0; k < 3 && *p >= '0' && *p <= '7'; k++)
        p++;
    } else if (*p == 'x') {
      for (p++; цифра16(*p) >= 0; p++) {
      }
    } else if (*p == 'u' || *p == 'U' || *p == '\n') {
      free(место);
      return nullptr;
    } else {
      p++;
    }
  }
  if (i != len || p != end) {
    free(место);
    return nullptr;
  }
  место[len] = (int)(p - tok->start);
  return место;
}

static Token *у_байта(Формат *ф, int i) {
  if (!ф->место || i < 0 || i > ф->len) return ф->tok;
  Token *t = новая_запись<Token>();
  *t = *ф->tok;
  t->start = ф->tok->start + ф->место[i];
  return t;
}

static const char *показать_знак(char c) {
  if (c > ' ' && c < 127) return формат_в_единице("%c", c);
  return формат_в_единице("\\x%02x", (unsigned char)c);
}

static const char *имя_ожидаемого(Ожид ож, int указателей) {
  const char *имя = описания[ож].имя;
  if (!указателей) return имя;
  char звёзды[8] = {};
  for (int i = 0; i < указателей && i < 7; i++)
    звёзды[i] = '*';
  return формат_в_единице("%s %s", имя, звёзды);
}

// The next argument, or null (with the "matching argument" warning) when
// the call has no more.
static Node *взять_аргумент(Формат *ф) {
  if (ф->следующий > ф->nargs) {
    return nullptr;
  }
  return ф->args[ф->следующий++ - 1];
}

static void проверить_звёздочку(Формат *ф, int где, bool точность) {
  if (!ф->args) return;
  int номер = ф->следующий + ф->сдвиг;
  Node *arg = взять_аргумент(ф);
  const char *что = точность ? "спецификатор точности '.*'" : "спецификатор ширины поля '*'";
  if (!arg) {
    warn_tok(у_байта(ф, где), W_FORMAT, "%s ожидает парный аргумент типа 'int'", что);
    return;
  }
  Type *t = продвинутый_тип(arg->type);
  if (!is_integer(t) || ранг(t) != 3)
    warn_tok(у_байта(ф, где), W_FORMAT,
             "%s ожидает аргумент типа 'int', но аргумент %d имеет тип '%s'", что, номер,
             имя_типа(t));
}

static Node *без_приведений(Node *e) {
  while (e->kind == NODE_CAST)
    e = e->left;
  return e;
}

static bool нулевой_формат(Node *e) {
  e = без_приведений(e);
  add_type(e);
  return is_integer(e->type) && это_конст_выр(e) && вычислить(e) == 0;
}

// A bit-field argument is promoted by its width, as gcc does: narrower than
// int it is an int, as wide it keeps its signedness; a width between int and
// long is a type of its own that no directive takes.
static bool битовое_поле(Node *arg, Type **shown, const char **имя) {
  while (arg->kind == NODE_CAST && arg->type->kind != TYPE_BOOL && arg->type == arg->left->type)
    arg = arg->left;
  if (arg->kind != NODE_MEMBER || !arg->member->is_bitfield) return true;
  int w = arg->member->bit_width;
  Type *ty = arg->member->type;
  if (w < 32)
    *shown = ty_int;
  else if (w == 32)
    *shown = ty->is_unsigned ? ty_uint : ty_int;
  else if (w < 64) {
    *имя = формат_в_единице("%s:%d", имя_типа(ty), w);
    return false;
  }
  if (w <= 32) *имя = имя_типа(*shown);
  return true;
}

// The argument of one directive: `текст` is its name in messages ("%ld").
static void проверить_аргумент(Формат *ф, const char *текст, int где, Ожид ож, int указателей,
                               bool пишет) {
  int номер = ф->следующий + ф->сдвиг;
  Node *arg = взять_аргумент(ф);
  Token *at = у_байта(ф, где);
  if (!arg) {
    warn_tok(at, W_FORMAT, "формат '%s' ожидает парный аргумент типа '%s'", текст,
             имя_ожидаемого(ож, указателей));
    return;
  }
  if (пишет && указателей && нулевой_формат(arg)) {
    warn_tok(ф->вызов, W_FORMAT, "запись через нулевой указатель (аргумент %d)", номер);
    return;
  }
  Type *shown = ф->вид == ФОРМАТ_PRINTF ? продвинутый_тип(arg->type) : value_type(arg->type);
  const char *имя_показанного = имя_типа(shown);
  bool годен = true;
  if (ф->вид == ФОРМАТ_PRINTF) годен = битовое_поле(arg, &shown, &имя_показанного);
  Type *t = shown;
  for (int i = 0; i < указателей && годен; i++) {
    if (t->kind != TYPE_PTR) {
      годен = false;
      break;
    }
    if (i == 0 && пишет && (qualifiers(t->base) & QUAL_CONST))
      warn_tok(ф->вызов, W_FORMAT, "запись в константный объект (аргумент %d)", номер);
    t = t->base;
  }
  if (годен) годен = тип_подходит(t, ож);
  if (!годен)
    warn_tok(at, W_FORMAT, "формат '%s' ожидает аргумент типа '%s', но аргумент %d имеет тип '%s'",
             текст, имя_ожидаемого(ож, указателей), номер, имя_показанного);
}

// ---------------------------------------------------------------------------
// Reading the directives

struct Директива {
  int начало; // the '%'
  char флаги[16];
  int места_флагов[16];
  int число_флагов;
  bool ширина, точность, подавлено, выделение;
  bool нулевая_ширина;
  Длина длина;
  int знак; // the conversion character's place
};

static bool есть_флаг(const Директива *д, char c) {
  return memchr(д->флаги, c, (size_t)д->число_флагов) != nullptr;
}

static void добавить_флаг(Формат *ф, Директива *д, int i) {
  char c = ф->s[i];
  if (есть_флаг(д, c)) {
    warn_tok(у_байта(ф, i), W_FORMAT, "повторный флаг '%c' в формате", c);
    return;
  }
  if (д->число_флагов < 16) {
    д->места_флагов[д->число_флагов] = i;
    д->флаги[д->число_флагов++] = c;
  }
}

static int разбор_длины(const char *s, int i, Длина *длина) {
  switch (s[i]) {
  case 'h':
    *длина = s[i + 1] == 'h' ? Д_HH : Д_H;
    return i + (s[i + 1] == 'h' ? 2 : 1);
  case 'l':
    *длина = s[i + 1] == 'l' ? Д_LL : Д_L;
    return i + (s[i + 1] == 'l' ? 2 : 1);
  case 'L':
    *длина = Д_BIG_L;
    return i + 1;
  case 'q':
    *длина = Д_Q;
    return i + 1;
  case 'j':
    *длина = Д_J;
    return i + 1;
  case 'z':
    *длина = Д_Z;
    return i + 1;
  case 't':
    *длина = Д_T;
    return i + 1;
  default:
    *длина = Д_НЕТ;
    return i;
  }
}

static bool цифра(char c) {
  return c >= '0' && c <= '9';
}

// Flags, width, precision and length of a printf directive; the index of
// its conversion character.
static int разбор_printf(Формат *ф, Директива *д, int i) {
  const char *s = ф->s;
  while (i < ф->len && s[i] && strchr("-+ #0'I", s[i]))
    добавить_флаг(ф, д, i++);
  if (s[i] == '*') {
    д->ширина = true;
    проверить_звёздочку(ф, i++, false);
  } else if (цифра(s[i])) {
    д->ширина = true;
    while (цифра(s[i]))
      i++;
  }
  if (s[i] == '.') {
    д->точность = true;
    i++;
    if (s[i] == '*')
      проверить_звёздочку(ф, i++, true);
    else
      while (цифра(s[i]))
        i++;
  }
  return разбор_длины(s, i, &д->длина);
}

static int разбор_scanf(Формат *ф, Директива *д, int i) {
  const char *s = ф->s;
  for (; s[i] == '*' || s[i] == '\'' || s[i] == 'I' || s[i] == 'm'; i++) {
    if (s[i] == '*') д->подавлено = true;
    if (s[i] == 'm') д->выделение = true;
    добавить_флаг(ф, д, i);
  }
  if (цифра(s[i])) {
    д->ширина = true;
    int w = 0;
    for (; цифра(s[i]); i++)
      w = w < 100000 ? w * 10 + (s[i] - '0') : w;
    д->нулевая_ширина = w == 0;
  }
  if (s[i] == 'm') {
    д->выделение = true;
    добавить_флаг(ф, д, i++);
  }
  return разбор_длины(s, i, &д->длина);
}

// The flags a conversion does not take, and the flags that cancel
// others, as gcc reports them.
static void проверить_флаги(Формат *ф, const Директива *д, const Преобразование *п) {
  char c = ф->s[д->знак];
  Token *at = у_байта(ф, д->знак);
  for (int k = 0; k < д->число_флагов; k++) {
    char f = д->флаги[k];
    if (f == 'm' || f == '*' || strchr(п->флаги, f)) continue;
    warn_tok(at, W_FORMAT, "флаг '%c' использован с форматом '%%%c' %s", f, c, ф->имя_вида);
  }
  if (д->ширина && !strchr(п->флаги, 'w'))
    warn_tok(at, W_FORMAT, "ширина поля использована с форматом '%%%c' %s", c, ф->имя_вида);
  if (д->точность && !strchr(п->флаги, 'p'))
    warn_tok(at, W_FORMAT, "точность использована с форматом '%%%c' %s", c, ф->имя_вида);
  if (ф->вид != ФОРМАТ_PRINTF) return;
  if (есть_флаг(д, ' ') && есть_флаг(д, '+'))
    warn_tok(ф->tok, W_FORMAT, "флаг ' ' не действует при флаге '+' в формате %s", ф->имя_вида);
  if (есть_флаг(д, '0') && есть_флаг(д, '-'))
    warn_tok(ф->tok, W_FORMAT, "флаг '0' не действует при флаге '-' в формате %s", ф->имя_вида);
  if (есть_флаг(д, '0') && д->точность && strchr("diouxX", c))
    warn_tok(ф->tok, W_FORMAT, "флаг '0' не действует при точности и формате '%%%c' %s", c,
             ф->имя_вида);
}

// A scanf set `[...]`: a ']' first (or after '^') is one of its members.
// The index after the closing bracket, or -1.
static int конец_набора(const Формат *ф, int i) {
  i++;
  if (ф->s[i] == '^') i++;
  if (ф->s[i] == ']') i++;
  while (i < ф->len && ф->s[i] != ']')
    i++;
  return i < ф->len ? i + 1 : -1;
}

// One directive from the '%' at i; the index after it, or -1 to stop.
static int директива(Формат *ф, int i) {
  Директива д = {};
  д.начало = i;
  if (i + 1 >= ф->len) {
    warn_tok(у_байта(ф, i), W_FORMAT, "одинокий '%%' в конце формата");
    return -1;
  }
  if (ф->s[i + 1] == '%') return i + 2;
  int j = ф->вид == ФОРМАТ_PRINTF ? разбор_printf(ф, &д, i + 1) : разбор_scanf(ф, &д, i + 1);
  if (j >= ф->len || ф->s[j] == '%') {
    // gcc points at the last character read and starts again at the '%'.
    warn_tok(у_байта(ф, j - 1), W_FORMAT, "у преобразования нет типа в конце формата");
    return j >= ф->len ? -1 : j;
  }
  д.знак = j;
  char c = ф->s[j];
  const Преобразование *п = найти_преобразование(ф->вид, c);
  if (!п) {
    warn_tok(у_байта(ф, j), W_FORMAT, "неизвестный символ типа преобразования '%s' в формате",
             показать_знак(c));
    return -1;
  }
  int after = j + 1;
  if (c == '[') {
    after = конец_набора(ф, j);
    if (after < 0) {
      warn_tok(у_байта(ф, ф->len - 1), W_FORMAT, "нет закрывающей ']' для формата '%%['");
      ф->без_лишних = true;
      return -1;
    }
  }
  if (д.нулевая_ширина) warn_tok(ф->tok, W_FORMAT, "нулевая ширина в формате %s", ф->имя_вида);
  проверить_флаги(ф, &д, п);
  Ожид ож = п->типы[д.длина];
  const char *текст = формат_в_единице("%%%s%s%c", д.выделение ? "m" : "", имена_длин[д.длина], c);
  if (ож == О_НЕТ) {
    warn_tok(у_байта(ф, j), W_FORMAT,
             "модификатор длины '%s' с символом типа '%c' либо ничего не меняет, либо ведёт к "
             "неопределённому поведению",
             имена_длин[д.длина], c);
    if (!д.подавлено && c != 'm' && ф->args) взять_аргумент(ф);
    return after;
  }
  if (д.подавлено || c == 'm') return after;
  // A set is shown at its first member, as gcc shows it.
  if (ф->args)
    проверить_аргумент(ф, текст, c == '[' ? j + 1 : j, ож, п->указателей + (д.выделение ? 1 : 0),
                       п->пишет);
  return after;
}

// Positional directives (`%1$d`) are not followed: the format is then left
// unchecked rather than checked wrongly.
static bool позиционный(const Формат *ф) {
  for (int i = 0; i + 1 < ф->len; i++) {
    if (ф->s[i] != '%') continue;
    int j = i + 1;
    while (j < ф->len && цифра(ф->s[j]))
      j++;
    if (j > i + 1 && j < ф->len && ф->s[j] == '$') return true;
    if (ф->s[j] == '%') i = j;
  }
  return false;
}

static void проверить_строку(Формат *ф) {
  if (ф->len == 0) {
    if (warning_enabled(ф->tok, W_FORMAT))
      warn_tok(ф->tok, W_FORMAT_ZERO_LENGTH, "пустая строка формата %s", ф->имя_вида);
    return;
  }
  if (позиционный(ф)) return;
  for (int i = 0; i < ф->len;) {
    if (ф->s[i] == '\0') {
      if (warning_enabled(ф->tok, W_FORMAT))
        warn_tok(у_байта(ф, i), W_FORMAT_CONTAINS_NUL, "в формате встречен '\\0'");
      break;
    }
    if (ф->s[i] != '%') {
      i++;
      continue;
    }
    i = директива(ф, i);
    if (i < 0) break;
  }
  if (ф->args && !ф->без_лишних && ф->следующий <= ф->nargs && warning_enabled(ф->tok, W_FORMAT))
    warn_tok(ф->tok, W_FORMAT_EXTRA_ARGS, "слишком много аргументов для формата");
}

static Node *аргумент_вызова(Node *call, int k) {
  Node *a = call->args;
  for (int i = 1; a && i < k; i++)
    a = a->next;
  return a;
}

// The format at `e`: a literal, either branch of `?:`, or the argument of
// a format_arg function (gettext).
static void проверить_выражение(Формат *образец, Node *e, int глубина) {
  e = без_приведений(e);
  if (глубина > 8) return;
  if (e->kind == NODE_COND) {
    проверить_выражение(образец, e->then_branch, глубина + 1);
    проверить_выражение(образец, e->else_branch, глубина + 1);
    return;
  }
  if (e->kind == NODE_FUNCALL) {
    const ФорматФункции *f = формат_функции(без_приведений(e->left));
    if (f && f->аргумент_формата)
      if (Node *a = аргумент_вызова(e, f->аргумент_формата))
        проверить_выражение(образец, a, глубина + 1);
    return;
  }
  if (e->kind != NODE_VAR || !e->token || e->token->kind != TOKEN_STR || !e->var->init_data) return;
  Type *ty = e->var->type;
  if (ty->kind != TYPE_ARRAY || ty->base->size != 1 || ty->array_len < 1) return;
  Формат ф = *образец;
  ф.s = e->var->init_data;
  ф.len = ty->array_len - 1;
  ф.tok = e->token;
  ф.место = места_байтов(e->token, ф.len);
  проверить_строку(&ф);
  free(ф.место);
}

void проверить_вызов_с_форматом(Node *fn, Node **args, int nargs) {
  const ФорматФункции *f = формат_функции(fn);
  if (!f || !f->вид || f->строка < 1 || f->строка > nargs) return;
  if (!warning_enabled(fn->token, W_FORMAT)) return;
  Формат ф = {};
  ф.вид = f->вид;
  ф.имя_вида = f->вид == ФОРМАТ_PRINTF ? "gnu_printf" : "gnu_scanf";
  ф.вызов = fn->token;
  if (f->первый > 0 && f->первый <= nargs + 1) {
    ф.args = args + f->первый - 1;
    ф.nargs = nargs - f->первый + 1;
    ф.сдвиг = f->первый - 1;
  }
  ф.следующий = 1;
  if (нулевой_формат(args[f->строка - 1])) {
    // A null format prints nothing, so nothing after it is taken.
    int after = f->первый ? f->первый : f->строка + 1;
    if (nargs >= after && warning_enabled(fn->token, W_FORMAT)) {
      // gcc shows the first of them where the program wrote it; a constant
      // or a plain variable on the call's own line has no place of its own
      // there: the call stands for it.
      Node *extra = args[after - 1];
      Token *at = extra->token;
      while (at && at->origin)
        at = at->origin;
      Node *bare = без_приведений(extra);
      bool variable = bare->kind == NODE_VAR && bare->token && bare->token->kind != TOKEN_STR;
      bool constant = bare->kind == NODE_NUM || нулевой_формат(extra);
      if (!at || ((constant || variable) && at->line_number == fn->token->line_number))
        at = fn->token;
      warn_tok(at, W_FORMAT_EXTRA_ARGS, "слишком много аргументов для формата");
    }
    return;
  }
  проверить_выражение(&ф, args[f->строка - 1], 0);
}
