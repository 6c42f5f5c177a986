// declarator.cpp: declaration specifiers in both languages, declarators and
// abstract declarators, parameter lists, array suffixes, enum and typeof
// specifiers, typedef declarations, and the GNU attributes that may follow.
#include "parse.h"

Token *пропустить_любой(Token *tok, const char *a, const char *b) {
  if (equal(tok, a) || equal(tok, b)) return tok->next;
  return nullptr;
}

bool поглотить_любой(Token **rest, Token *tok, const char *a, const char *b) {
  Token *next = пропустить_любой(tok, a, b);
  if (!next) return false;
  *rest = next;
  return true;
}

static bool любой(Token *tok, const char *a, const char *b) {
  return equal(tok, a) || equal(tok, b);
}

// ---------------------------------------------------------------------------
// GNU attributes and asm labels

АтрибутыДекл атрибуты_спецификаторов;

// The attribute table: one row per documented attribute, looked up by its
// plain spelling ("__name__" is stripped to "name").
enum ИдАтрибута : int32_t {
#define ATTR(name, where, status) АТР_##name,
#include "parse/attributes.def"
#undef ATTR
};

enum { ON_VAR = 1, ON_FUNC = 2, ON_TYPE = 4, ON_LABEL = 8, ON_STMT = 16 };
enum СтатусАтрибута { ATTR_IMPLEMENTED, ATTR_NOOP, ATTR_REJECTED };

struct СтрокаАтрибута {
  const char *name;
  int where;
  СтатусАтрибута status;
};

static constexpr СтрокаАтрибута таблица_атрибутов[] = {
#define ATTR(name, where, status) {#name, where, status},
#include "parse/attributes.def"
#undef ATTR
};

// The row index plus one, so that a miss reads as null.
static HashMap индекс_атрибутов;

static const СтрокаАтрибута *найти_атрибут(Token *tok) {
  const char *p = tok->start;
  int len = tok->length;
  if (len > 4 && p[0] == '_' && p[1] == '_' && p[len - 1] == '_' && p[len - 2] == '_') {
    p += 2;
    len -= 4;
  }
  if (индекс_атрибутов.capacity == 0)
    for (size_t i = 0; i < sizeof таблица_атрибутов / sizeof таблица_атрибутов[0]; i++)
      хеш_вставить(&индекс_атрибутов, таблица_атрибутов[i].name, (void *)(i + 1));
  uintptr_t i = (uintptr_t)хеш_получить2(&индекс_атрибутов, p, len);
  return i ? &таблица_атрибутов[i - 1] : nullptr;
}

static ИдАтрибута ид_атрибута(const СтрокаАтрибута *row) {
  return (ИдАтрибута)(row - таблица_атрибутов);
}

// Skips a balanced parenthesised group starting at "(".
static Token *пропустить_скобки(Token *tok) {
  int depth = 0;
  do {
    if (tok->kind == TOKEN_EOF) error_tok(tok, "ожидался ')'");
    if (equal(tok, "("))
      depth++;
    else if (equal(tok, ")"))
      depth--;
    tok = tok->next;
  } while (depth > 0);
  return tok;
}

static Token *пропустить_аргументы(Token *tok) {
  return equal(tok, "(") ? пропустить_скобки(tok) : tok;
}

bool атрибуты_молча;

// An unknown attribute is skipped, as the reference compiler skips it with a
// warning; one written in a system header is skipped silently.
static bool в_системном_заголовке(Token *tok) {
  return tok->file && is_system_header(tok->file->name);
}

static char *строковый_аргумент(Token **rest, Token *tok) {
  tok = skip(tok, "(");
  if (tok->kind != TOKEN_STR) error_tok(tok, "ожидался строковый литерал");
  char *s = literal_of(tok)->string_value;
  *rest = skip(tok->next, ")");
  return s;
}

static Visibility разбор_видимости(Token **rest, Token *tok) {
  Token *arg = skip(tok, "(");
  char *s = строковый_аргумент(rest, tok);
  static const char *const имена[] = {"default", "hidden", "protected", "internal"};
  for (int i = 0; i < 4; i++)
    if (!strcmp(s, имена[i])) return (Visibility)(VIS_DEFAULT + i);
  error_tok(arg, "видимость должна быть \"default\", \"hidden\", \"protected\" или \"internal\"");
}

// mode(QI|HI|SI|DI|TI|word|pointer|byte): the integer type of that width;
// mode(SF|DF|XF): float, double, long double. The complex, vector and
// other floating modes are not supported.
static Token *разбор_режима(Token *tok, АтрибутыДекл *a) {
  Token *arg = skip(tok, "(");
  if (arg->kind != TOKEN_IDENT) error_tok(arg, "ожидался идентификатор");
  const char *p = arg->start;
  int len = arg->length;
  if (len > 4 && !strncmp(p, "__", 2) && !strncmp(p + len - 2, "__", 2)) {
    p += 2;
    len -= 4;
  }
  static const struct {
    const char *name;
    int size;
    bool floating;
  } режимы[] = {{"QI", 1, false}, {"byte", 1, false}, {"HI", 2, false},      {"SI", 4, false},
                {"DI", 8, false}, {"word", 8, false}, {"pointer", 8, false}, {"TI", 16, false},
                {"SF", 4, true},  {"DF", 8, true},    {"XF", 16, true}};
  for (auto &m : режимы)
    if ((int)strlen(m.name) == len && !memcmp(m.name, p, (size_t)len)) {
      a->mode_size = m.size;
      a->mode_float = m.floating;
      a->mode_tok = arg;
      return skip(arg->next, ")");
    }
  error_tok(arg, "режим '%.*s' атрибута mode не поддерживается", arg->length, arg->start);
}

static int приоритет(Token **rest, Token *tok) {
  if (!equal(tok, "(")) {
    *rest = tok;
    return 0;
  }
  Token *start = tok->next;
  int64_t v = конст_выр(&tok, tok->next);
  if (v < 0 || v > 65535) error_tok(start, "приоритет должен быть от 0 до 65535");
  *rest = skip(tok, ")");
  return (int)v;
}

// One attribute of a list whose row says it is implemented: its meaning is
// recorded in `a` for the declaration or type that the attribute belongs to.
static Token *реализованный_атрибут(Token *tok, ИдАтрибута id, АтрибутыДекл *a) {
  Token *name = tok;
  tok = tok->next;
  switch (id) {
  case АТР_packed:
    a->is_packed = true;
    return tok;
  case АТР_aligned: {
    if (!equal(tok, "(")) {
      a->align = 16;
      return tok;
    }
    int64_t v = конст_выр(&tok, tok->next);
    if (v <= 0 || v > (1 << 28) || (v & (v - 1))) error_tok(tok, "недопустимое выравнивание");
    a->align = (int)v;
    return skip(tok, ")");
  }
  case АТР_mode:
    return разбор_режима(tok, a);
  case АТР_vector_size: {
    Token *arg = skip(tok, "(");
    int64_t v = конст_выр(&tok, arg);
    if (v <= 0 || v > (1 << 20)) error_tok(arg, "недопустимый размер вектора");
    a->vector_size = (int)v;
    a->vector_tok = name;
    return skip(tok, ")");
  }
  case АТР_transparent_union:
    a->is_transparent_union = true;
    a->transparent_tok = name;
    return tok;
  case АТР_alias:
    a->alias_target = строковый_аргумент(&tok, tok);
    return tok;
  case АТР_weak:
    a->is_weak = true;
    return tok;
  case АТР_weakref:
    a->is_weakref = true;
    if (equal(tok, "(")) a->weakref_target = строковый_аргумент(&tok, tok);
    return tok;
  case АТР_visibility:
    a->visibility = разбор_видимости(&tok, tok);
    return tok;
  case АТР_section:
    a->section = строковый_аргумент(&tok, tok);
    return tok;
  case АТР_noinit:
    a->section = (char *)".noinit";
    return tok;
  case АТР_persistent:
    a->section = (char *)".persistent";
    return tok;
  case АТР_ifunc:
    a->ifunc_resolver = строковый_аргумент(&tok, tok);
    return tok;
  case АТР_symver:
    a->symver = строковый_аргумент(&tok, tok);
    return tok;
  case АТР_used:
    a->is_used = a->is_unused = true;
    return tok;
  case АТР_retain:
    a->is_used = a->is_retain = true;
    return tok;
  case АТР_common:
  case АТР_nocommon:
    a->common = id == АТР_common ? 1 : -1;
    return tok;
  case АТР_gnu_inline:
    a->is_gnu_inline = true;
    return tok;
  case АТР_constructor:
    a->is_constructor = true;
    a->constructor_priority = приоритет(&tok, tok);
    return tok;
  case АТР_destructor:
    a->is_destructor = true;
    a->destructor_priority = приоритет(&tok, tok);
    return tok;
  case АТР_returns_twice:
    a->is_returns_twice = true;
    return tok;
  case АТР_no_stack_protector:
  case АТР_stack_protect:
    a->stack_protect = id == АТР_stack_protect ? 1 : -1;
    return tok;
  case АТР_format: {
    tok = skip(tok, "(");
    a->format_kind = вид_формата(tok);
    tok = skip(tok->next, ",");
    int m = (int)конст_выр(&tok, tok);
    tok = skip(tok, ",");
    int n = (int)конст_выр(&tok, tok);
    if (a->format_kind) {
      a->format_index = m;
      a->format_first = n;
    }
    return skip(tok, ")");
  }
  case АТР_format_arg:
    tok = skip(tok, "(");
    a->format_arg = (int)конст_выр(&tok, tok);
    return skip(tok, ")");
  case АТР_cleanup:
    // The function is called where the variable's scope ends.
    tok = skip(tok, "(");
    if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался идентификатор");
    a->cleanup = tok;
    return skip(tok->next, ")");
  default:
    // A row marked implemented that no case carries out.
    error("internal error at %s:%d", __FILE__, __LINE__);
  }
}

// deprecated, deprecated("why"): uses of the name warn with the text.
static Token *атрибут_устарело(Token *tok, АтрибутыДекл *a) {
  Token *arg = tok->next;
  a->deprecated = (char *)"";
  if (equal(arg, "(") && arg->next->kind == TOKEN_STR && equal(arg->next->next, ")"))
    a->deprecated = literal_of(arg->next)->string_value;
  return пропустить_аргументы(tok->next);
}

static Token *один_атрибут(Token *tok, АтрибутыДекл *a) {
  if (tok->kind != TOKEN_IDENT && tok->kind != TOKEN_KEYWORD) error_tok(tok, "неизвестный атрибут");
  const СтрокаАтрибута *row = найти_атрибут(tok);
  if (!row) {
    if (!атрибуты_молча && !в_системном_заголовке(tok))
      warn_tok(tok, W_ATTRIBUTES, "неизвестный атрибут '%.*s' пропущен", tok->length, tok->start);
    return пропустить_аргументы(tok->next);
  }
  switch (row->status) {
  case ATTR_IMPLEMENTED:
    return реализованный_атрибут(tok, ид_атрибута(row), a);
  case ATTR_NOOP:
    if (ид_атрибута(row) == АТР_unused) a->is_unused = true;
    if (ид_атрибута(row) == АТР_noreturn) a->is_noreturn = true;
    if (ид_атрибута(row) == АТР_deprecated) return атрибут_устарело(tok, a);
    return пропустить_аргументы(tok->next);
  case ATTR_REJECTED:
    break;
  }
  error_tok(tok, "атрибут '%s' не поддерживается", row->name);
}

// The attributes after a label: those documented for labels (unused, hot,
// cold) only steer warnings and the layout of hot paths, and a statement
// attribute there (`case 1: __attribute__((fallthrough));`) belongs to the
// null statement; any other is ignored with a warning, as the reference
// compiler ignores it.
Token *атрибуты_метки(Token *tok) {
  tok = пропустить_атрибуты_c23(tok);
  while (это_атрибут(tok)) {
    tok = skip(skip(tok->next, "("), "(");
    for (bool first = true; !equal(tok, ")"); first = false) {
      if (!first) tok = skip(tok, ",");
      if (equal(tok, ")")) break;
      if (tok->kind != TOKEN_IDENT && tok->kind != TOKEN_KEYWORD)
        error_tok(tok, "неизвестный атрибут");
      const СтрокаАтрибута *row = найти_атрибут(tok);
      if (!row)
        warn_tok(tok, W_ATTRIBUTES, "неизвестный атрибут '%.*s' пропущен", tok->length, tok->start);
      else if (row->status == ATTR_REJECTED && (row->where & ON_STMT))
        error_tok(tok, "атрибут '%s' не поддерживается", row->name);
      else if (!(row->where & (ON_LABEL | ON_STMT)))
        warn_tok(tok, W_ATTRIBUTES, "атрибут '%s' неприменим к метке и пропущен", row->name);
      tok = пропустить_аргументы(tok->next);
    }
    tok = skip(skip(tok, ")"), ")");
  }
  return tok;
}

static bool открывает_атрибуты_c23(Token *tok) {
  return equal(tok, "[") && equal(tok->next, "[");
}

// The `[[...]]` syntax is C23's; gcc takes it in the older modes too, as an
// extension that -pedantic reports. Each group is reported once, though
// several readers look at its first token.
void отвергнуть_атрибуты_c23(Token *tok) {
  static Token *reported;
  if (c23_mode || !открывает_атрибуты_c23(tok) || tok == reported) return;
  reported = tok;
  warn_tok(tok, W_PEDANTIC, "ISO C до C23 не поддерживает атрибуты '[[]]'");
}

// C23's standard attributes. They only steer warnings and optimisation, as
// their GNU counterparts here (deprecated, fallthrough, unused,
// warn_unused_result, noreturn, const, pure) do, so their arguments are
// skipped.
static bool стандартный_атрибут(Token *tok) {
  static const char *const имена[] = {
      "deprecated", "fallthrough", "maybe_unused", "nodiscard",
      "noreturn",   "_Noreturn",   "unsequenced",  "reproducible",
  };
  for (const char *w : имена) {
    size_t n = strlen(w);
    bool plain = (size_t)tok->length == n && !strncmp(tok->start, w, n);
    bool wrapped = (size_t)tok->length == n + 4 && !strncmp(tok->start, "__", 2) &&
                   !strncmp(tok->start + 2, w, n) && !strncmp(tok->start + 2 + n, "__", 2);
    if (plain || wrapped) return true;
  }
  return false;
}

// `::` of a scoped attribute name, one token or two.
static Token *после_области(Token *tok) {
  if (equal(tok, "::")) return tok->next;
  if (equal(tok, ":") && equal(tok->next, ":")) return tok->next->next;
  return nullptr;
}

// `[[ attribute, ns::attribute(args), ... ]]` (tok at the first "["):
// `gnu::name` is the GNU attribute `name`, applied to `a` when there is
// one; a standard one is read and kept for nothing, any other is skipped
// with a warning, as gcc skips it.
static Token *атрибуты_c23(Token *tok, АтрибутыДекл *a) {
  if (!атрибуты_молча) отвергнуть_атрибуты_c23(tok);
  tok = tok->next->next;
  while (!(equal(tok, "]") && equal(tok->next, "]"))) {
    if (consume(&tok, tok, ",")) continue;
    if (tok->kind != TOKEN_IDENT && tok->kind != TOKEN_KEYWORD)
      error_tok(tok, "неизвестный атрибут");
    Token *name = tok;
    Token *scoped = после_области(tok->next);
    bool gnu = false;
    if (scoped) {
      gnu = equal(tok, "gnu") || equal(tok, "__gnu__");
      name = scoped;
      if (name->kind != TOKEN_IDENT && name->kind != TOKEN_KEYWORD)
        error_tok(name, "неизвестный атрибут");
    }
    if (gnu && a) {
      tok = один_атрибут(name, a);
      continue;
    }
    if (!scoped && a && (equal(name, "deprecated") || equal(name, "__deprecated__"))) {
      tok = атрибут_устарело(name, a);
      continue;
    }
    if (!gnu && !scoped && a && (equal(name, "noreturn") || equal(name, "_Noreturn")))
      a->is_noreturn = true;
    if (!gnu && (scoped || !стандартный_атрибут(name)) && !атрибуты_молча &&
        !в_системном_заголовке(name))
      warn_tok(tok, W_ATTRIBUTES, "неизвестный атрибут '%.*s' пропущен",
               (int)(name->start + name->length - tok->start), tok->start);
    tok = пропустить_аргументы(name->next);
  }
  return tok->next->next;
}

// The token after the `[[...]]` groups at tok, looked at ahead of reading
// them: the warnings come when they are read.
Token *после_атрибутов_c23(Token *tok) {
  bool молча = атрибуты_молча;
  атрибуты_молча = true;
  Token *after = пропустить_атрибуты_c23(tok);
  атрибуты_молча = молча;
  return after;
}

// Any number of `[[...]]` groups; a group at the start of a statement or a
// declaration, or after a label.
Token *пропустить_атрибуты_c23(Token *tok) {
  АтрибутыДекл a = {};
  while (открывает_атрибуты_c23(tok))
    tok = атрибуты_c23(tok, &a);
  return tok;
}

static bool это_асм(Token *tok) {
  return tok->keyword == KW_asm || equal(tok, "__asm__") || equal(tok, "__asm");
}

void объединить_атрибуты_связи(АтрибутыДекл *to, const АтрибутыДекл *from) {
  to->is_weak |= from->is_weak;
  to->is_constructor |= from->is_constructor;
  to->is_destructor |= from->is_destructor;
  if (from->alias_target) to->alias_target = from->alias_target;
  to->is_weakref |= from->is_weakref;
  if (from->weakref_target) to->weakref_target = from->weakref_target;
  if (from->constructor_priority) to->constructor_priority = from->constructor_priority;
  if (from->destructor_priority) to->destructor_priority = from->destructor_priority;
  if (from->visibility) to->visibility = from->visibility;
  if (from->section) to->section = from->section;
  to->is_used |= from->is_used;
  to->is_retain |= from->is_retain;
  if (from->common) to->common = from->common;
  to->is_gnu_inline |= from->is_gnu_inline;
  to->is_returns_twice |= from->is_returns_twice;
  to->is_noreturn |= from->is_noreturn;
  if (from->deprecated) to->deprecated = from->deprecated;
  if (from->stack_protect) to->stack_protect = from->stack_protect;
  if (from->ifunc_resolver) to->ifunc_resolver = from->ifunc_resolver;
  if (from->symver) to->symver = from->symver;
  if (from->format_kind) {
    to->format_kind = from->format_kind;
    to->format_index = from->format_index;
    to->format_first = from->format_first;
  }
  if (from->format_arg) to->format_arg = from->format_arg;
}

bool это_атрибут(Token *tok) {
  return tok->keyword == KW_gnu_attribute || equal(tok, "__attribute") ||
         открывает_атрибуты_c23(tok);
}

Token *разбор_атрибутов_gnu(Token *tok, АтрибутыДекл *a) {
  for (;;) {
    if (открывает_атрибуты_c23(tok)) {
      tok = атрибуты_c23(tok, a);
      continue;
    }
    if (это_атрибут(tok)) {
      tok = skip(tok->next, "(");
      tok = skip(tok, "(");
      bool first = true;
      while (!equal(tok, ")")) {
        if (!first) tok = skip(tok, ",");
        first = false;
        if (equal(tok, ")")) break;
        tok = один_атрибут(tok, a);
      }
      tok = skip(tok, ")");
      tok = skip(tok, ")");
      continue;
    }
    if (это_асм(tok) && equal(tok->next, "(")) {
      tok = skip(tok->next, "(");
      if (tok->kind != TOKEN_STR) error_tok(tok, "ожидался строковый литерал");
      a->asm_name = literal_of(tok)->string_value;
      tok = skip(tok->next, ")");
      continue;
    }
    return tok;
  }
}

Token *пропустить_атрибуты(Token *tok) {
  АтрибутыДекл a = {};
  return разбор_атрибутов_gnu(tok, &a);
}

// The type that mode(...) makes of `ty`: an integer of the width it asks
// for with the signedness `ty` has, or a floating type of a floating one.
static Type *применить_режим(Type *ty, АтрибутыДекл *a) {
  if (!a->mode_size) return ty;
  if (a->mode_float) {
    if (!is_flonum(ty))
      error_tok(a->mode_tok, "режим '%.*s' атрибута mode применим только к плавающему типу",
                a->mode_tok->length, a->mode_tok->start);
    return a->mode_size == 4 ? ty_float : a->mode_size == 8 ? ty_double : ty_ldouble;
  }
  if (!is_integer(ty) || ty->kind == TYPE_BOOL)
    error_tok(a->mode_tok, "атрибут mode применим только к целому типу");
  bool u = ty->is_unsigned;
  switch (a->mode_size) {
  case 1:
    return u ? ty_uchar : ty_char;
  case 2:
    return u ? ty_ushort : ty_short;
  case 4:
    return u ? ty_uint : ty_int;
  case 16:
    return u ? ty_uint128 : ty_int128;
  default:
    return u ? ty_ulong : ty_long;
  }
}

// ---------------------------------------------------------------------------
// Declaration specifiers

// The keywords that start a declaration (C23's only in C23, where they
// carry their ids), and the GNU spellings, which are identifiers.
static constexpr Keyword слова_типов[] = {
    KW_void,         KW_Bool,          KW_char,         KW_short,         KW_int,        KW_long,
    KW_struct,       KW_union,         KW_typedef,      KW_enum,          KW_static,     KW_extern,
    KW_Alignas,      KW_signed,        KW_unsigned,     KW_const,         KW_volatile,   KW_auto,
    KW_register,     KW_restrict,      KW_gnu_restrict, KW_gnu_restrict2, KW_Noreturn,   KW_float,
    KW_double,       KW_typeof,        KW_inline,       KW_Thread_local,  KW_gnu_thread, KW_Atomic,
    KW_BitInt,       KW_gnu_attribute, KW_Complex,      KW_Imaginary,     KW_bool,       KW_alignas,
    KW_thread_local, KW_typeof_unqual, KW_constexpr,
};

struct ТаблицаСлов {
  bool of[KW_COUNT];
};

static constexpr ТаблицаСлов начинают_тип = [] {
  ТаблицаСлов t = {};
  for (Keyword id : слова_типов)
    t.of[id] = true;
  return t;
}();

static HashMap имена_типов_gnu;

static const char *const слова_типов_gnu[] = {
    "__typeof__",   "__typeof",    "__signed__",  "__signed",      "__int128",
    "__int128_t",   "__uint128_t", "__const",     "__const__",     "__volatile",
    "__volatile__", "__inline",    "__inline__",  "__extension__", "__auto_type",
    "__attribute",  "__alignas",   "__complex__", "__complex",
};

bool это_имя_типа(Token *tok) {
  if (tok->keyword) {
    if (начинают_тип.of[tok->keyword]) return true;
  } else {
    if (имена_типов_gnu.capacity == 0)
      for (const char *w : слова_типов_gnu)
        хеш_вставить(&имена_типов_gnu, w, (void *)1);
    if (хеш_получить2(&имена_типов_gnu, tok->start, tok->length)) {
      // "__extension__" also prefixes expressions; it starts a declaration
      // only when a type name follows it.
      if (equal(tok, "__extension__")) return это_имя_типа(tok->next);
      return true;
    }
  }
  // `[[...]] int x;`: attributes start a declaration as they start a
  // statement; what follows them tells.
  if (открывает_атрибуты_c23(tok)) {
    Token *after = после_атрибутов_c23(tok);
    return after != tok && это_имя_типа(after);
  }
  return найти_типдеф(tok) != nullptr;
}

enum {
  ВЕС_VOID = 1 << 0,
  ВЕС_BOOL = 1 << 2,
  ВЕС_CHAR = 1 << 4,
  ВЕС_SHORT = 1 << 6,
  ВЕС_INT = 1 << 8,
  ВЕС_LONG = 1 << 10,
  ВЕС_FLOAT = 1 << 12,
  ВЕС_DOUBLE = 1 << 14,
  ВЕС_OTHER = 1 << 16,
  ВЕС_SIGNED = 1 << 17,
  ВЕС_UNSIGNED = 1 << 18,
  ВЕС_INT128 = 1 << 19,
  // gcc's predefined typedef names, which take no other specifier.
  ВЕС_INT128_T = 1 << 20,
  ВЕС_UINT128_T = 1 << 21,
  ВЕС_BITINT = 1 << 22,
};

static Type *тип_по_счётчику(int c) {
  switch (c) {
  case ВЕС_VOID:
    return ty_void;
  case ВЕС_BOOL:
    return ty_bool;
  case ВЕС_CHAR:
    return ty_char;
  case ВЕС_SIGNED + ВЕС_CHAR:
    return ty_schar;
  case ВЕС_UNSIGNED + ВЕС_CHAR:
    return ty_uchar;
  case ВЕС_SHORT:
  case ВЕС_SHORT + ВЕС_INT:
  case ВЕС_SIGNED + ВЕС_SHORT:
  case ВЕС_SIGNED + ВЕС_SHORT + ВЕС_INT:
    return ty_short;
  case ВЕС_UNSIGNED + ВЕС_SHORT:
  case ВЕС_UNSIGNED + ВЕС_SHORT + ВЕС_INT:
    return ty_ushort;
  case ВЕС_INT:
  case ВЕС_SIGNED:
  case ВЕС_SIGNED + ВЕС_INT:
    return ty_int;
  case ВЕС_UNSIGNED:
  case ВЕС_UNSIGNED + ВЕС_INT:
    return ty_uint;
  case ВЕС_LONG:
  case ВЕС_LONG + ВЕС_INT:
  case ВЕС_SIGNED + ВЕС_LONG:
  case ВЕС_SIGNED + ВЕС_LONG + ВЕС_INT:
    return ty_long;
  case ВЕС_LONG + ВЕС_LONG:
  case ВЕС_LONG + ВЕС_LONG + ВЕС_INT:
  case ВЕС_SIGNED + ВЕС_LONG + ВЕС_LONG:
  case ВЕС_SIGNED + ВЕС_LONG + ВЕС_LONG + ВЕС_INT:
    return ty_llong;
  case ВЕС_UNSIGNED + ВЕС_LONG:
  case ВЕС_UNSIGNED + ВЕС_LONG + ВЕС_INT:
    return ty_ulong;
  case ВЕС_UNSIGNED + ВЕС_LONG + ВЕС_LONG:
  case ВЕС_UNSIGNED + ВЕС_LONG + ВЕС_LONG + ВЕС_INT:
    return ty_ullong;
  case ВЕС_FLOAT:
    return ty_float;
  case ВЕС_DOUBLE:
    return ty_double;
  case ВЕС_LONG + ВЕС_DOUBLE:
    return ty_ldouble;
  case ВЕС_INT128:
  case ВЕС_SIGNED + ВЕС_INT128:
  case ВЕС_INT128_T:
    return ty_int128;
  case ВЕС_UNSIGNED + ВЕС_INT128:
  case ВЕС_UINT128_T:
    return ty_uint128;
  default:
    return nullptr;
  }
}

// A word of the table by its id, a GNU spelling (an identifier) by itself.
struct СловоТипа {
  Keyword id;
  const char *gnu;
};

static bool это_слово(Token *tok, СловоТипа w) {
  return w.id ? tok->keyword == w.id : equal(tok, w.gnu);
}

struct ВесСлова {
  СловоТипа word;
  int weight;
};

static const ВесСлова веса_слов[] = {
    {{KW_void, nullptr}, ВЕС_VOID},
    {{KW_Bool, nullptr}, ВЕС_BOOL},
    {{KW_char, nullptr}, ВЕС_CHAR},
    {{KW_short, nullptr}, ВЕС_SHORT},
    {{KW_int, nullptr}, ВЕС_INT},
    {{KW_long, nullptr}, ВЕС_LONG},
    {{KW_float, nullptr}, ВЕС_FLOAT},
    {{KW_double, nullptr}, ВЕС_DOUBLE},
    {{KW_signed, nullptr}, ВЕС_SIGNED},
    {{KW_unsigned, nullptr}, ВЕС_UNSIGNED},
    {{KW_NONE, "__signed__"}, ВЕС_SIGNED},
    {{KW_NONE, "__signed"}, ВЕС_SIGNED},
    {{KW_NONE, "__int128"}, ВЕС_INT128},
    {{KW_NONE, "__int128_t"}, ВЕС_INT128_T},
    {{KW_NONE, "__uint128_t"}, ВЕС_UINT128_T},
};

static bool игнорируемое_слово(Token *tok) {
  return tok->keyword == KW_auto || tok->keyword == KW_register || tok->keyword == KW_Noreturn ||
         equal(tok, "__extension__");
}

struct Квалификатор {
  СловоТипа word;
  int qual;
};

static const Квалификатор квалификаторы[] = {
    {{KW_const, nullptr}, QUAL_CONST},
    {{KW_NONE, "__const"}, QUAL_CONST},
    {{KW_NONE, "__const__"}, QUAL_CONST},
    {{KW_volatile, nullptr}, QUAL_VOLATILE},
    {{KW_NONE, "__volatile"}, QUAL_VOLATILE},
    {{KW_NONE, "__volatile__"}, QUAL_VOLATILE},
    {{KW_restrict, nullptr}, QUAL_RESTRICT},
    {{KW_gnu_restrict, nullptr}, QUAL_RESTRICT},
    {{KW_gnu_restrict2, nullptr}, QUAL_RESTRICT},
};

// The qualifier bit a word stands for, or 0.
static int квалификатор(Token *tok) {
  for (const Квалификатор &q : квалификаторы)
    if (это_слово(tok, q.word)) return q.qual;
  return 0;
}

static void класс_памяти(Token *tok, DeclAttr *attr) {
  if (!attr) error_tok(tok, "спецификатор класса памяти не допускается в данном контексте");
  if (tok->keyword == KW_typedef)
    attr->is_typedef = true;
  else if (tok->keyword == KW_static)
    attr->is_static = true;
  else if (tok->keyword == KW_extern)
    attr->is_extern = true;
  else if (tok->keyword == KW_Thread_local || tok->keyword == KW_gnu_thread ||
           tok->keyword == KW_thread_local)
    attr->is_tls = true;
  else if (tok->keyword == KW_constexpr)
    attr->is_constexpr = true;
  else
    attr->is_inline = true;
  if (attr->is_typedef && (attr->is_static || attr->is_extern || attr->is_inline || attr->is_tls))
    error_tok(tok, "типдеф не может использоваться вместе с стат, внеш, инлайн, __thread или "
                   "_Thread_local");
}

static bool это_класс_памяти(Token *tok) {
  return tok->keyword == KW_typedef || tok->keyword == KW_static || tok->keyword == KW_extern ||
         tok->keyword == KW_inline || любой(tok, "__inline", "__inline__") ||
         tok->keyword == KW_Thread_local || tok->keyword == KW_gnu_thread ||
         tok->keyword == KW_thread_local || tok->keyword == KW_constexpr;
}

static Token *разбор_alignas(Token *tok, DeclAttr *attr) {
  if (!attr) error_tok(tok, "_Alignas (или _Выравнивание) не допускается в данном контексте");
  tok = skip(tok->next, "(");
  int64_t v;
  if (это_имя_типа(tok)) {
    v = имя_типа(&tok, tok)->align;
  } else {
    Token *start = tok;
    v = конст_выр(&tok, tok);
    if (v < 0 || v > (1 << 28) || (v & (v - 1))) error_tok(start, "недопустимое выравнивание");
  }
  attr->align = (int)v;
  return skip(tok, ")");
}

// `_BitInt(N)`: the width, a constant expression, checked once the
// signedness of the whole specifier list is known.
static Token *ширина_bitint(Token *tok, int64_t *width, Token **width_tok) {
  tok = skip(tok->next, "(");
  *width_tok = tok;
  *width = конст_выр(&tok, tok);
  return skip(tok, ")");
}

static Type *тип_bitint(int counter, int64_t width, Token *width_tok) {
  if ((counter & ~(ВЕС_SIGNED | ВЕС_UNSIGNED)) != ВЕС_BITINT)
    error_tok(width_tok, "недопустимый тип");
  bool is_unsigned = counter & ВЕС_UNSIGNED;
  if (width > МАКС_BITINT)
    error_tok(width_tok, "ширина _BitInt больше наибольшей поддерживаемой (%d)", МАКС_BITINT);
  if (width < (is_unsigned ? 1 : 2))
    error_tok(width_tok, is_unsigned ? "ширина беззнакового _BitInt должна быть не меньше 1"
                                     : "ширина знакового _BitInt должна быть не меньше 2");
  return bitint_type((int)width, is_unsigned);
}

static Type *спец_переч(Token **rest, Token *tok);
static Type *спец_типоф(Token **rest, Token *tok);

// `__auto_type x = init`: the type of the initializer after lvalue
// conversion, read ahead of the declarator (as typeof reads its operand).
static Type *тип_по_инициализатору(Token *tok) {
  Token *name = tok->next;
  if (name->kind != TOKEN_IDENT || !equal(name->next, "="))
    error_tok(tok, "__auto_type требует объявления с инициализатором");
  Token *end;
  Node *init = присваивание(&end, name->next->next);
  add_type(init);
  Type *ty = init->type;
  if (ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA) return pointer_to(ty->base);
  if (ty->kind == TYPE_FUNC) return pointer_to(ty);
  return ty;
}

static Type *тип_последнего_типдефа;
static char *имя_последнего_типдефа;

static Type *спецификатор_типа2(Token **rest, Token *tok, DeclAttr *attr);

// Struct bodies, `typeof` and `_Atomic(...)` nest through the specifiers.
Type *спецификатор_типа(Token **rest, Token *tok, DeclAttr *attr) {
  Глубина глубина(tok, 3);
  if (attr) attr->start = tok;
  Type *ty = спецификатор_типа2(rest, tok, attr);
  return ty;
}

// The stand-in base type of C23's `auto x = ...`:
// the declaration replaces it with the initializer's type.
Type *тип_авто(void) {
  static Type авто;
  static bool готов;
  if (!готов) {
    авто = *ty_int;
    авто.origin = nullptr;
    готов = true;
  }
  return &авто;
}

bool это_тип_авто(Type *ty) {
  for (; ty; ty = ty->origin)
    if (ty == тип_авто()) return true;
  return false;
}

Token *место_типа;

// Implicit int: specifiers without a type (`static x;`, `const c = 1;`,
// `register i;`, and a declaration with no specifiers at all, `main() {}`,
// `f(a, b)`). C90 had it; gcc accepts it under -std=c89, gnu89, -ansi and
// -fpermissive with a warning, and vexa refuses it in C99 and later as
// gcc 14 does. A declaration of no specifier at all is judged by its caller
// (a file-scope definition's return type; an old-style parameter may yet
// be declared before the body): спец_без_слов tells it.
bool спец_без_слов;

// The parameters of an identifier list (`f(a, b)`) that no specifier
// typed: a definition's declarations before its body may still do so.
static Type *неявные_параметры[64];
static int число_неявных;

void забыть_неявные_параметры(void) {
  число_неявных = 0;
}

bool неявный_параметр(Type *param) {
  for (int i = 0; i < число_неявных; i++)
    if (неявные_параметры[i] == param) return true;
  return false;
}

// The name the declarator after `tok` declares, if it has one.
Token *имя_декларатора(Token *tok) {
  while (equal(tok, "*") || equal(tok, "(") || квалификатор(tok) || это_атрибут(tok))
    tok = это_атрибут(tok) ? пропустить_атрибуты(tok) : tok->next;
  return tok->kind == TOKEN_IDENT ? tok : nullptr;
}

// Each message is an error in C99 and later, a warning in C90 and under
// -fpermissive.
// `static x;`: at the declared name.
void неявный_int_объявления(Token *name) {
  if (атрибуты_молча) return;
  if (!option_old_c)
    error_tok(name, "тип по умолчанию int в объявлении '%.*s'", name->length, name->start);
  warning_at(name->file->name, name->file->contents, name->line_number, name->start, "implicit-int",
             "тип по умолчанию int в объявлении '%.*s'", name->length, name->start);
}

// `f() {...}`: at the function's name.
void неявный_int_возврата(Token *name) {
  if (атрибуты_молча) return;
  if (!option_old_c) error_tok(name, "тип возвращаемого значения по умолчанию int");
  warning_at(name->file->name, name->file->contents, name->line_number, name->start, "implicit-int",
             "тип возвращаемого значения по умолчанию int");
}

// `f(a) {...}` with no declaration of a: at the function's name.
void неявный_int_параметра(Token *at, Token *param) {
  if (атрибуты_молча) return;
  if (!option_old_c) error_tok(at, "тип '%.*s' по умолчанию int", param->length, param->start);
  warning_at(at->file->name, at->file->contents, at->line_number, at->start, "implicit-int",
             "тип '%.*s' по умолчанию int", param->length, param->start);
}

static void проверить_тип_указан(Token *start, Token *end) {
  спец_без_слов = start == end;
  if (спец_без_слов) return;
  if (Token *name = имя_декларатора(end)) неявный_int_объявления(name);
}

// The largest aligned(N) among the attributes of the last specifiers: a
// typedef takes it (`typedef int __attribute__((aligned(8))) T;`).
static int выравнивание_спецификаторов;

static Type *спецификатор_типа2(Token **rest, Token *tok, DeclAttr *attr) {
  Token *start = tok;
  bool атом_с_типом = false; // `_Atomic(T)` names the type
  int выравнивание_атрибутов = 0;
  Type *ty = ty_int;
  int counter = 0;
  int qual = 0;
  bool авто = false;
  Token *typedef_name = nullptr;
  Type *typedef_named = nullptr;
  АтрибутыДекл режим = {};
  int64_t bitint_width = 0;
  Token *bitint_tok = nullptr;
  АтрибутыДекл вектор = {};
  Token *комплекс = nullptr;

  while (это_имя_типа(tok)) {
    // `_Complex` may stand anywhere among the specifiers; alone it means
    // `_Complex double`.
    if (tok->keyword == KW_Complex || любой(tok, "__complex__", "__complex")) {
      if (комплекс) error_tok(tok, "недопустимый тип");
      комплекс = tok;
      tok = tok->next;
      continue;
    }
    if (tok->keyword == KW_Imaginary) error_tok(tok, "мнимые типы не поддерживаются");
    if (c23_mode && tok->keyword == KW_auto) {
      авто = true;
      tok = tok->next;
      continue;
    }
    if (это_класс_памяти(tok)) {
      if (attr && (qual || counter || typedef_name || ty != ty_int))
        проверить_место_класса(tok, attr->start);
      класс_памяти(tok, attr);
      tok = tok->next;
      continue;
    }
    if (int q = квалификатор(tok)) {
      qual |= q;
      tok = tok->next;
      continue;
    }
    if (игнорируемое_слово(tok)) {
      if (attr && tok->keyword == KW_Noreturn) {
        if (!attr->gnu) attr->gnu = новая_запись<АтрибутыДекл>();
        attr->gnu->is_noreturn = true;
      }
      tok = tok->next;
      continue;
    }
    if (это_атрибут(tok)) {
      АтрибутыДекл a = {};
      tok = разбор_атрибутов_gnu(tok, &a);
      if (a.align && attr && a.align > attr->align) attr->align = a.align;
      if (a.align > выравнивание_атрибутов) выравнивание_атрибутов = a.align;
      if (a.mode_size) режим = a;
      if (a.vector_size) вектор = a;
      if (attr) {
        if (!attr->gnu) attr->gnu = новая_запись<АтрибутыДекл>();
        объединить_атрибуты_связи(attr->gnu, &a);
      }
      if (a.is_packed && attr) attr->is_packed = true;
      объединить_атрибуты_связи(&атрибуты_спецификаторов, &a);
      if (a.cleanup) атрибуты_спецификаторов.cleanup = a.cleanup;
      атрибуты_спецификаторов.is_unused |= a.is_unused;
      continue;
    }
    if (tok->keyword == KW_Atomic) {
      tok = tok->next;
      if (equal(tok, "(")) {
        ty = имя_типа(&tok, tok->next);
        tok = skip(tok, ")");
        атом_с_типом = true;
      }
      qual |= QUAL_ATOMIC;
      continue;
    }
    if (tok->keyword == KW_Alignas || equal(tok, "__alignas") || tok->keyword == KW_alignas) {
      tok = разбор_alignas(tok, attr);
      continue;
    }

    if (equal(tok, "__auto_type")) {
      if (counter) break;
      ty = тип_по_инициализатору(tok);
      tok = tok->next;
      counter += ВЕС_OTHER;
      continue;
    }

    Type *typedef_ty = найти_типдеф(tok);
    if (tok->keyword == KW_struct || tok->keyword == KW_union || tok->keyword == KW_enum ||
        tok->keyword == KW_typeof || любой(tok, "__typeof__", "__typeof") ||
        tok->keyword == KW_typeof_unqual || typedef_ty) {
      if (counter) break;
      место_типа = typedef_ty ? start : tok->next;
      if (tok->keyword == KW_struct)
        ty = объяв_структ(&tok, tok->next);
      else if (tok->keyword == KW_union)
        ty = объяв_объед(&tok, tok->next);
      else if (tok->keyword == KW_enum)
        ty = спец_переч(&tok, tok->next);
      else if (typedef_ty) {
        ty = typedef_ty;
        ScopeEntry *e = найти_перем(tok);
        предупредить_об_устаревшем(tok, e ? e->deprecated : nullptr);
        typedef_name = tok;
        typedef_named = typedef_ty;
        tok = tok->next;
      } else if (tok->keyword == KW_typeof_unqual)
        ty = unqualified(спец_типоф(&tok, tok->next));
      else
        ty = спец_типоф(&tok, tok->next);
      counter += ВЕС_OTHER;
      continue;
    }

    if (tok->keyword == KW_BitInt) {
      if (counter & ~(ВЕС_SIGNED | ВЕС_UNSIGNED)) error_tok(tok, "недопустимый тип");
      tok = ширина_bitint(tok, &bitint_width, &bitint_tok);
      counter += ВЕС_BITINT;
      continue;
    }
    if (counter & ВЕС_BITINT) {
      if (tok->keyword != KW_signed && tok->keyword != KW_unsigned &&
          !любой(tok, "__signed__", "__signed"))
        error_tok(tok, "недопустимый тип");
      counter |= tok->keyword == KW_unsigned ? ВЕС_UNSIGNED : ВЕС_SIGNED;
      tok = tok->next;
      continue;
    }

    const ВесСлова *w = nullptr;
    for (const ВесСлова &row : веса_слов)
      if (это_слово(tok, row.word)) w = &row;
    if (tok->keyword == KW_bool) w = &веса_слов[1];
    if (!w) error("internal error at %s:%d", __FILE__, __LINE__);
    if (w->weight == ВЕС_SIGNED || w->weight == ВЕС_UNSIGNED)
      counter |= w->weight;
    else
      counter += w->weight;
    ty = тип_по_счётчику(counter);
    if (!ty) error_tok(tok, "недопустимый тип");
    tok = tok->next;
  }

  // A name where the type belongs, then the declared name (`size_type n;`):
  // the type is unknown, not a comma missing.
  if (counter == 0 && !typedef_name && !авто && tok->kind == TOKEN_IDENT &&
      tok->next->kind == TOKEN_IDENT)
    error_tok(tok, "неизвестное имя типа '%s'", извлечь_ид(tok));
  if (авто && counter == 0) ty = тип_авто();
  if (counter & ВЕС_BITINT) ty = тип_bitint(counter, bitint_width, bitint_tok);
  выравнивание_спецификаторов = выравнивание_атрибутов;
  спец_без_слов = false;
  if (!авто && !атом_с_типом && counter == 0) проверить_тип_указан(start, tok);
  ty = применить_режим(ty, &режим);
  if (комплекс) {
    ty = complex_type(counter ? ty : ty_double);
    if (!ty) error_tok(комплекс, "недопустимый тип");
  }
  if (вектор.vector_size) ty = векторный_тип(ty, вектор.vector_size, вектор.vector_tok);
  // Nested specifiers (a struct body, typeof) have set these already; the
  // outer ones are the declaration's.
  тип_последнего_типдефа = typedef_name && ty == typedef_named ? ty : nullptr;
  имя_последнего_типдефа = тип_последнего_типдефа ? извлечь_ид(typedef_name) : nullptr;
  ty = qualified(ty, qual);
  *rest = tok;
  return ty;
}

void последний_типдеф(Type **ty, char **name) {
  *ty = тип_последнего_типдефа;
  *name = имя_последнего_типдефа;
}

// ---------------------------------------------------------------------------
// Declarators

// Each star adds a level that later walks over the type recurse through; the
// declarator restores the budget when it is done.
Type *разбор_указ(Token **rest, Token *tok, Type *ty) {
  while (equal(tok, "*")) {
    углубиться(tok, 1);
    tok = tok->next;
    ty = pointer_to(ty);
    int qual = 0;
    for (;;) {
      if (int q = квалификатор(tok)) {
        qual |= q;
        tok = tok->next;
      } else if (tok->keyword == KW_Atomic) {
        qual |= QUAL_ATOMIC;
        tok = tok->next;
      } else if (это_атрибут(tok)) {
        tok = пропустить_атрибуты(tok);
      } else {
        break;
      }
    }
    ty = qualified(ty, qual);
  }
  *rest = tok;
  return ty;
}

static Type *суффикс_типа(Token **rest, Token *tok, Type *ty);

// Parameter names are visible to the later parameters of their list, so
// `int a[n]` can name `n`. Each name is bound for the duration of the list
// to a symbol that the function definition later takes as the parameter's
// own local; the earlier bindings of the scope are restored afterwards.
struct ИмяПарам {
  char *name;
  ScopeEntry *prev;
};

struct ПарамСимвол {
  Type *param;
  Symbol *var;
  Node *bound;
};

static ПарамСимвол *символы_парам;
static int число_символов_парам, ёмкость_символов_парам;

static bool содержит_vla(Type *ty) {
  for (; ty; ty = ty->base)
    if (ty->kind == TYPE_VLA) return true;
  return false;
}

static void запомнить_символ(Type *param, Symbol *var, Node *bound) {
  if (число_символов_парам == ёмкость_символов_парам) {
    ёмкость_символов_парам = ёмкость_символов_парам ? ёмкость_символов_парам * 2 : 16;
    символы_парам = (ПарамСимвол *)перевыделить(символы_парам, (size_t)ёмкость_символов_парам,
                                                sizeof(ПарамСимвол));
  }
  символы_парам[число_символов_парам++] = {param, var, bound};
}

// The parameters written with __attribute__((unused)).
static Type **помеченные_парам;
static int число_помеченных;

static void запомнить_неиспользуемый(Type *param) {
  помеченные_парам =
      (Type **)перевыделить(помеченные_парам, (size_t)число_помеченных + 1, sizeof(Type *));
  помеченные_парам[число_помеченных++] = param;
}

bool параметр_может_не_использоваться(Type *param) {
  for (int i = число_помеченных - 1; i >= 0; i--)
    if (помеченные_парам[i] == param) return true;
  return false;
}

Symbol *символ_параметра(Type *param) {
  for (int i = число_символов_парам - 1; i >= 0; i--)
    if (символы_парам[i].param == param) return символы_парам[i].var;
  return nullptr;
}

// A transparent union's members must share one representation for an
// argument to be passed as the first member: all pointers, or all integers
// of one width.
static void проверить_прозрачное_объединение(Type *ty, Token *tok) {
  Member *first = ty->members;
  if (!first) error_tok(tok, "прозрачное объединение без членов");
  for (Member *m = first; m; m = m->next) {
    bool same = m->type->kind == TYPE_PTR ? first->type->kind == TYPE_PTR
                                          : is_integer(m->type) && is_integer(first->type) &&
                                                m->type->size == first->type->size;
    if (!same) error_tok(tok, "transparent_union: члены разного представления не поддерживаются");
  }
}

// Qualifiers written inside the brackets of an array parameter, `int
// a[const 3]`, belong to the pointer the parameter becomes; they are kept
// here by the array type they were written in until the parameter list
// adjusts it.
struct КвалификаторыМассива {
  Type *array;
  int qual;
};
static КвалификаторыМассива *квалиф_массивов;
static int число_квалиф_массивов;

static void запомнить_квалиф_массива(Type *array, int qual) {
  квалиф_массивов = (КвалификаторыМассива *)перевыделить(
      квалиф_массивов, (size_t)(число_квалиф_массивов + 1), sizeof(КвалификаторыМассива));
  квалиф_массивов[число_квалиф_массивов++] = {array, qual};
}

// Takes the qualifiers kept for `array` off the list.
static int квалиф_массива(Type *array) {
  for (int i = число_квалиф_массивов - 1; i >= 0; i--) {
    if (квалиф_массивов[i].array != array) continue;
    int qual = квалиф_массивов[i].qual;
    квалиф_массивов[i] = квалиф_массивов[--число_квалиф_массивов];
    return qual;
  }
  return 0;
}

Node *граница_параметра(Type *param) {
  for (int i = число_символов_парам - 1; i >= 0; i--)
    if (символы_парам[i].param == param) return символы_парам[i].bound;
  return nullptr;
}

static Type *настроить_параметр(Type *ty) {
  Token *name = ty->name_tok, *pos = ty->name_pos_tok;
  if (ty->kind == TYPE_UNION && ty->is_transparent_union)
    проверить_прозрачное_объединение(ty, pos ? pos : name);
  if (ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA)
    ty = qualified(pointer_to(ty->base), квалиф_массива(ty));
  else if (ty->kind == TYPE_FUNC)
    ty = pointer_to(ty);
  ty = copy_type(ty);
  ty->name_tok = name;
  ty->name_pos_tok = pos;
  return ty;
}

static Type *разбор_парам(Token **rest, Token *tok, Type *ty) {
  if (tok->keyword == KW_void && equal(tok->next, ")")) {
    *rest = tok->next->next;
    return func_type(ty);
  }

  Type head = {};
  Type *cur = &head;
  bool is_variadic = false, has_vla = false;
  ИмяПарам names[64];
  Symbol *vars[64];
  Node *bounds[64];
  int n = 0;
  while (!equal(tok, ")")) {
    if (cur != &head) tok = skip(tok, ",");
    if (equal(tok, "...")) {
      is_variadic = true;
      tok = tok->next;
      skip(tok, ")");
      break;
    }
    bool сохр_unused = атрибуты_спецификаторов.is_unused;
    атрибуты_спецификаторов.is_unused = false;
    Type *ty2 = спецификатор_типа(&tok, tok, nullptr);
    bool без_типа = спец_без_слов;
    АтрибутыДекл ad = {};
    ty2 = декларатор(&tok, tok, ty2, &ad);
    bool помечен = ad.is_unused || атрибуты_спецификаторов.is_unused;
    атрибуты_спецификаторов.is_unused = сохр_unused;
    has_vla |= содержит_vla(ty2);
    // `int a[n++]` becomes a pointer, but its bound is still evaluated.
    Node *bound = ty2->kind == TYPE_VLA ? ty2->vla_len_expr : nullptr;
    cur = cur->next = настроить_параметр(ty2);
    if (помечен) запомнить_неиспользуемый(cur);
    запомнить_типдеф_параметра(cur, ty2);
    if (без_типа && cur->name_tok && число_неявных < 64) неявные_параметры[число_неявных++] = cur;
    if (cur->name_tok && n < 64) {
      Symbol *var = новая_запись<Symbol>();
      var->name = извлечь_ид(cur->name_tok);
      var->type = cur;
      var->align = cur->align;
      names[n] = {var->name, обл_перем(тек_обл, var->name, (int)strlen(var->name))};
      зарег_перем(var->name)->symbol = var;
      bounds[n] = bound;
      vars[n++] = var;
    }
  }
  for (int i = n - 1; i >= 0; i--) {
    if (names[i].prev)
      обл_поставить_перем(тек_обл, names[i].name, (int)strlen(names[i].name), names[i].prev);
    else
      обл_убрать_перем(тек_обл, names[i].name, (int)strlen(names[i].name));
  }
  if (has_vla)
    for (int i = 0; i < n; i++)
      запомнить_символ(vars[i]->type, vars[i], bounds[i]);
  if (cur == &head) is_variadic = true;

  ty = func_type(ty);
  ty->params = head.next;
  ty->is_variadic = is_variadic;
  *rest = tok->next;
  return ty;
}

static Type *разбор_изм_масс2(Token **rest, Token *tok, Type *ty);

static Type *разбор_изм_масс(Token **rest, Token *tok, Type *ty) {
  int qual = 0;
  for (;; tok = tok->next) {
    if (int q = квалификатор(tok))
      qual |= q;
    else if (tok->keyword == KW_Atomic)
      qual |= QUAL_ATOMIC;
    else if (tok->keyword != KW_static)
      break;
  }
  ty = разбор_изм_масс2(rest, tok, ty);
  if (qual) запомнить_квалиф_массива(ty, qual);
  return ty;
}

static Type *разбор_изм_масс2(Token **rest, Token *tok, Type *ty) {
  if (equal(tok, "]")) {
    ty = суффикс_типа(rest, tok->next, ty);
    return array_of(ty, -1);
  }
  // `[*]`: a variable length array of unspecified size, in a prototype.
  if (equal(tok, "*") && equal(tok->next, "]")) {
    Token *star = tok;
    ty = суффикс_типа(rest, tok->next->next, ty);
    return vla_of(ty, создать_число(1, star));
  }

  Token *start = tok;
  Node *expr = присваивание(&tok, tok);
  свернуть_смещения(expr);
  tok = skip(tok, "]");
  ty = суффикс_типа(rest, tok, ty);
  if (ty->kind == TYPE_VLA || !это_конст_выр(expr)) return vla_of(ty, expr);

  int64_t len = вычислить(expr);
  if (len < 0) error_tok(start, "размер массива отрицателен");
  if (len > INT32_MAX || (ty->size > 0 && len * (int64_t)ty->size > INT32_MAX))
    error_tok(start, "массив слишком велик");
  return array_of(ty, (int)len);
}

// `int a[1][1]...` and parameter lists within parameter lists recurse here;
// a parameter list's frame is large, so it weighs more.
static Type *суффикс_типа(Token **rest, Token *tok, Type *ty) {
  if (!equal(tok, "(") && !equal(tok, "[")) {
    *rest = tok;
    return ty;
  }
  отвергнуть_атрибуты_c23(tok);
  Глубина глубина;
  if (equal(tok, "(")) {
    углубиться(tok, 8);
    ty = разбор_парам(rest, tok->next, ty);
  } else {
    углубиться(tok, 2);
    ty = разбор_изм_масс(rest, tok->next, ty);
  }
  return ty;
}

// "(" opens a nested declarator unless what follows can only be a parameter
// list: `int (int)` or `void ()` as an unnamed parameter.
static bool вложенный(Token *tok) {
  return equal(tok, "(") && !equal(tok->next, ")") &&
         !(это_имя_типа(tok->next) && !это_атрибут(tok->next));
}

// The ")" closing the "(" at open, found by counting parentheses; null when
// a ";", a brace or the end comes first (a struct defined in a parameter
// list, or an error), and the caller must parse its way to it instead.
// Every parenthesis level costs at least a declarator's share of the depth
// budget when it is parsed, so the count stops as early as the parse would.
static Token *закрывающая_скобка(Token *open) {
  Глубина глубина;
  Token *close = nullptr;
  for (Token *t = open; t->kind != TOKEN_EOF; t = t->next) {
    if (equal(t, ";") || equal(t, "{") || equal(t, "}")) break;
    if (equal(t, "(")) {
      углубиться(t, 2);
    } else if (equal(t, ")")) {
      глубина_разбора -= 2;
      if (глубина_разбора == глубина.сохр) {
        close = t;
        break;
      }
    }
  }
  return close;
}

static Type *декл_или_абстр(Token **rest, Token *tok, Type *ty, bool abstract, АтрибутыДекл *out);

// A nested declarator `( inner ) suffix` applies the inner declarator to the
// suffixed type, so the suffix is parsed first. Parsing the inner one twice,
// once only to find its ")", would take time exponential in the nesting; the
// trial parse remains for the rare list that the count cannot see through.
static Token *после_вложенного(Token *open, bool abstract) {
  if (Token *close = закрывающая_скобка(open)) return close->next;
  Type dummy = {};
  Token *end;
  АтрибутыДекл ignored = {};
  декл_или_абстр(&end, open->next, &dummy, abstract, &ignored);
  return skip(end, ")");
}

// The nested declarator at `start` (its "("), applied to the suffixed type;
// *rest receives the token after the suffix.
static Type *вложенный_декл(Token **rest, Token *start, Type *ty, bool abstract,
                            АтрибутыДекл *out) {
  ty = суффикс_типа(rest, после_вложенного(start, abstract), ty);
  Token *inner_end;
  ty = декл_или_абстр(&inner_end, start->next, ty, abstract, out);
  skip(inner_end, ")");
  return ty;
}

static Type *декларатор2(Token **rest, Token *tok, Type *ty, АтрибутыДекл *out);
static Type *абстр_декл2(Token **rest, Token *tok, Type *ty);

// Nesting costs stack here and in every later walk over the type, so each
// level counts against the parser's depth budget.
// *out receives the attributes of a (not abstract) declarator.
static Type *декл_или_абстр(Token **rest, Token *tok, Type *ty, bool abstract, АтрибутыДекл *out) {
  Глубина глубина(tok, 2);
  ty = abstract ? абстр_декл2(rest, tok, ty) : декларатор2(rest, tok, ty, out);
  return ty;
}

Type *декларатор(Token **rest, Token *tok, Type *ty, АтрибутыДекл *attrs) {
  АтрибутыДекл ignored = {};
  return декл_или_абстр(rest, tok, ty, false, attrs ? attrs : &ignored);
}

Type *абстр_декл(Token **rest, Token *tok, Type *ty) {
  return декл_или_абстр(rest, tok, ty, true, nullptr);
}

// The attributes and asm label written around the declarator go to *out;
// those of nested parameter declarators do not. A nested declarator's are
// the inner one's and those after its ")".
static Type *декларатор2(Token **rest, Token *tok, Type *ty, АтрибутыДекл *out) {
  АтрибутыДекл a = {};
  tok = разбор_атрибутов_gnu(tok, &a);
  ty = разбор_указ(&tok, tok, ty);

  if (вложенный(tok)) {
    ty = вложенный_декл(&tok, tok, ty, false, &a);
    *rest = разбор_атрибутов_gnu(tok, &a);
    *out = a;
    return ty;
  }

  Token *name = nullptr;
  Token *name_pos = tok;
  if (tok->kind == TOKEN_IDENT) {
    name = tok;
    tok = tok->next;
  }
  tok = разбор_атрибутов_gnu(tok, &a);
  ty = суффикс_типа(&tok, tok, ty);
  ty->name_tok = name;
  ty->name_pos_tok = name_pos;
  *rest = разбор_атрибутов_gnu(tok, &a);
  // The lookahead of это_функция declares against a scratch void base.
  if (a.mode_size && ty->kind != TYPE_VOID) {
    ty = copy_type(применить_режим(ty, &a));
    ty->name_tok = name;
    ty->name_pos_tok = name_pos;
  }
  if (a.vector_size && ty->kind != TYPE_VOID) {
    ty = copy_type(векторный_тип(ty, a.vector_size, a.vector_tok));
    ty->name_tok = name;
    ty->name_pos_tok = name_pos;
  }
  *out = a;
  return ty;
}

// Attributes may open an abstract declarator, as in the cast
// `(int (__attribute__((unused)) *)(void))`; they apply to nothing here.
static Type *абстр_декл2(Token **rest, Token *tok, Type *ty) {
  if (это_атрибут(tok)) tok = пропустить_атрибуты(tok);
  ty = разбор_указ(&tok, tok, ty);

  if (вложенный(tok))
    ty = вложенный_декл(&tok, tok, ty, true, nullptr);
  else
    ty = суффикс_типа(&tok, tok, ty);
  АтрибутыДекл a = {};
  *rest = разбор_атрибутов_gnu(tok, &a);
  return ty;
}

Type *имя_типа(Token **rest, Token *tok) {
  Type *ty = спецификатор_типа(&tok, tok, nullptr);
  return абстр_декл(rest, tok, ty);
}

// ---------------------------------------------------------------------------
// enum, typeof, typedef

// The range of an enumeration's values, to choose its underlying type.
struct ДиапазонПереч {
  bool any_negative;
  bool any_above_int;  // above INT32_MAX
  bool any_above_uint; // above UINT32_MAX
  bool any_below_int;  // below INT32_MIN
  int64_t min, max;    // of the values that are not unsigned_big
};

// An enumeration whose values are all non-negative is unsigned, as GCC
// makes it: `unsigned int`, or `unsigned long` when a value needs 64 bits;
// with a negative value it is `int` or `long`.
// A packed one takes the smallest of 1, 2 and 4 bytes that holds its values.
static void выбрать_тип_переч(Type *ty, const ДиапазонПереч &r, bool packed) {
  bool wide = r.any_negative ? r.any_above_int || r.any_below_int : r.any_above_uint;
  ty->size = ty->align = wide ? 8 : 4;
  ty->is_unsigned = !r.any_negative;
  if (!packed || wide) return;
  for (int size = 1; size < 4; size *= 2) {
    int64_t top =
        r.any_negative ? (INT64_C(1) << (size * 8 - 1)) - 1 : (INT64_C(1) << size * 8) - 1;
    int64_t bottom = r.any_negative ? -top - 1 : 0;
    if (r.min >= bottom && r.max <= top) {
      ty->size = ty->align = size;
      return;
    }
  }
}

// A constant value as the enumeration list holds it: `unsigned_big` when
// it is at least 2^63 and only an unsigned long can hold it; `type` is the
// type of the expression that gave it.
struct ЗначениеПереч {
  int64_t value;
  bool unsigned_big;
  Type *type;
};

static ЗначениеПереч значение_переч(Token **rest, Token *tok) {
  Node *node = условное(rest, tok);
  свернуть_смещения(node);
  int64_t v = вычислить(node);
  Type *ty = unqualified(node->type);
  return {v, v < 0 && ty->is_unsigned && ty->size == 8, ty};
}

// The implicit value after `v` (at the enumerator `tok`), of v's type,
// which must hold it as GCC requires.
static ЗначениеПереч следующее_переч(ЗначениеПереч v, Token *tok) {
  Type *ty = v.type;
  bool last;
  if (ty->size == 8)
    last = ty->is_unsigned ? v.unsigned_big && v.value == -1 : v.value == INT64_MAX;
  else
    last = ty->is_unsigned ? v.value == (int64_t)UINT32_MAX : v.value == INT32_MAX;
  if (last) error_tok(tok, "переполнение значений перечисления");
  bool big = v.unsigned_big || v.value == INT64_MAX;
  return {(int64_t)((uint64_t)v.value + 1), big, ty};
}

static bool влезает_в_int(ЗначениеПереч v) {
  return !v.unsigned_big && v.value >= INT32_MIN && v.value <= INT32_MAX;
}

static void учесть(ДиапазонПереч *r, ЗначениеПереч v) {
  if (v.unsigned_big) {
    r->any_above_int = r->any_above_uint = true;
    return;
  }
  r->min = v.value < r->min ? v.value : r->min;
  r->max = v.value > r->max ? v.value : r->max;
  r->any_negative |= v.value < 0;
  r->any_below_int |= v.value < INT32_MIN;
  r->any_above_int |= v.value > INT32_MAX;
  r->any_above_uint |= v.value > (int64_t)UINT32_MAX;
}

// A constant is an int when its value fits one; the others take the
// enumeration's type once the list is complete. Inside the list they have
// the type of the expression that gave their value, as in GCC: after
// `A = 0xffffffff`, `A + 1` is an unsigned int 0.
// Whether the underlying type `ty` holds the value v.
static bool влезает_в_тип(ЗначениеПереч v, Type *ty) {
  if (ty->kind == TYPE_BOOL) return !v.unsigned_big && (v.value == 0 || v.value == 1);
  if (ty->size == 8) return ty->is_unsigned ? v.value >= 0 || v.unsigned_big : !v.unsigned_big;
  int bits = ty->size * 8;
  if (v.unsigned_big) return false;
  if (ty->is_unsigned) return v.value >= 0 && v.value < ((int64_t)1 << bits);
  return v.value >= -((int64_t)1 << (bits - 1)) && v.value < ((int64_t)1 << (bits - 1));
}

// The implicit value after v in an enumeration of underlying type ty.
static ЗначениеПереч следующее_фикс(ЗначениеПереч v, Type *ty, Token *tok) {
  bool last =
      ty->size == 8 && (ty->is_unsigned ? v.unsigned_big && v.value == -1 : v.value == INT64_MAX);
  if (last) error_tok(tok, "значение перечислителя не помещается в базовый тип перечисления");
  int64_t next = (int64_t)((uint64_t)v.value + 1);
  return {next, ty->size == 8 && ty->is_unsigned && next < 0, ty};
}

// C23 `enum tag : T { ... }` (tok at ":"): every constant has the
// enumeration's type, a copy of T, and must fit in it; `enum tag : T;`
// declares the tag alone.
// An enumerator's name is new in its scope: a second enumerator of the name,
// or any other declaration of it there, is an error.
static void проверить_перечислитель(Token *name) {
  ScopeEntry *e = обл_перем(тек_обл, name->start, name->length);
  if (!e) return;
  if (e->enum_const_type)
    error_tok(name, "повторное объявление перечислителя '%s'", извлечь_ид(name));
  error_tok(name, "переобъявлено как символ другого вида '%s'", извлечь_ид(name));
}

// One enumerator of a list, after the "," that separates it from the one
// before (none before the first): its name, its attributes, and the value
// written after "=", if any.
struct Перечислитель {
  Token *name_tok;
  char *name;
  АтрибутыДекл attrs;
  bool has_value;
  ЗначениеПереч value;
};

static Перечислитель читать_перечислитель(Token **rest, Token *tok, bool first) {
  if (!first) tok = skip(tok, ",");
  Перечислитель en = {};
  en.name_tok = tok;
  en.name = извлечь_ид(tok);
  tok = разбор_атрибутов_gnu(tok->next, &en.attrs);
  if (equal(tok, "=")) {
    en.has_value = true;
    en.value = значение_переч(&tok, tok->next);
  }
  *rest = tok;
  return en;
}

// The constant of value v in the current scope; its type is the caller's.
static ScopeEntry *объявить_перечислитель(const Перечислитель &en, ЗначениеПереч v) {
  проверить_перечислитель(en.name_tok);
  ScopeEntry *e = зарег_перем(en.name);
  e->enum_const_value = v.value;
  e->deprecated = en.attrs.deprecated;
  return e;
}

static Type *фиксированное_переч(Token **rest, Token *tok, Token *tag) {
  Token *start = tok->next;
  Type *base = спецификатор_типа(&tok, start, nullptr);
  if (!is_integer(base) || base->kind == TYPE_ENUM || base->is_fixed_enum)
    error_tok(start, "базовый тип перечисления должен быть целым");
  if (tag) {
    Type *found = найти_тег(tag);
    if (found && found->is_fixed_enum && !equal(tok, "{")) {
      *rest = tok;
      return found;
    }
  }
  // A copy keeps its origin: the enumeration is compatible with T.
  Type *ty = copy_type(unqualified(base));
  ty->is_fixed_enum = true;
  if (tag) зарег_тег(tag, ty);
  if (!equal(tok, "{")) {
    *rest = tok;
    return ty;
  }
  tok = tok->next;
  ЗначениеПереч val = {0, false, ty};
  bool first = true;
  while (!погл_заверш(&tok, tok)) {
    Перечислитель en = читать_перечислитель(&tok, tok, first);
    if (en.has_value)
      val = en.value;
    else if (!first)
      val = следующее_фикс(val, ty, en.name_tok);
    first = false;
    if (!влезает_в_тип(val, ty))
      error_tok(en.name_tok, "значение перечислителя не помещается в базовый тип перечисления");
    объявить_перечислитель(en, val)->enum_const_type = ty;
  }
  *rest = пропустить_атрибуты(tok);
  return ty;
}

static Type *спец_переч(Token **rest, Token *tok) {
  Type *ty = enum_type();
  АтрибутыДекл attrs = {};
  tok = разбор_атрибутов_gnu(tok, &attrs);

  Token *tag = nullptr;
  if (tok->kind == TOKEN_IDENT) {
    tag = tok;
    tok = tok->next;
  }

  if (c23_mode && equal(tok, ":") && это_имя_типа(tok->next))
    return фиксированное_переч(rest, tok, tag);

  if (tag && !equal(tok, "{")) {
    Type *found = найти_тег(tag);
    // A forward declaration (a GNU extension): the enum is incomplete
    // until its definition.
    if (!found) {
      ty->size = -1;
      зарег_тег(tag, ty);
      found = ty;
    }
    if (found->kind != TYPE_ENUM && !found->is_fixed_enum)
      error_tok(tag, "не является тегом перечисления '%s'", извлечь_ид(tag));
    *rest = tok;
    return found;
  }

  // The definition completes the type a forward declaration made.
  if (tag) {
    Type *bound = обл_тег(тек_обл, tag->start, tag->length);
    if (bound && bound->kind == TYPE_ENUM) {
      ty = bound;
      ty->size = 4;
    }
    ty->tag_tok = tag;
  }
  tok = skip(tok, "{");
  ЗначениеПереч val = {0, false, ty_int};
  ДиапазонПереч range = {};
  bool first = true;
  ScopeEntry **wide = nullptr;
  int n_wide = 0;
  while (!погл_заверш(&tok, tok)) {
    Перечислитель en = читать_перечислитель(&tok, tok, first);
    if (en.has_value)
      val = en.value;
    else if (!first)
      val = следующее_переч(val, en.name_tok);
    first = false;
    ScopeEntry *e = объявить_перечислитель(en, val);
    учесть(&range, val);
    if (влезает_в_int(val)) {
      val.type = ty_int;
    } else {
      if (!is_integer(val.type)) val.type = ty_long;
      wide = (ScopeEntry **)перевыделить(wide, (size_t)(n_wide + 1), sizeof(ScopeEntry *));
      wide[n_wide++] = e;
    }
    e->enum_const_type = val.type;
    запомнить_имя_для_отладки(DEBUG_ENUMERATOR, ty, en.name, e->enum_const_value);
  }
  *rest = разбор_атрибутов_gnu(tok, &attrs);
  выбрать_тип_переч(ty, range, attrs.is_packed);
  for (int i = 0; i < n_wide; i++)
    wide[i]->enum_const_type = ty;
  free(wide);
  if (tag) зарег_тег(tag, ty);
  return ty;
}

static Type *спец_типоф(Token **rest, Token *tok) {
  tok = skip(tok, "(");
  Type *ty;
  if (это_имя_типа(tok)) {
    ty = имя_типа(&tok, tok);
  } else {
    Node *node = выражение(&tok, tok);
    add_type(node);
    ty = node->type;
  }
  *rest = skip(tok, ")");
  return ty;
}

// Whether the levels a declarator added on top of its base type include a
// VLA; the base itself was checked where it was declared. Walking only those
// levels keeps a long chain of pointer typedefs linear.
static bool vla_в_деклараторе(Type *ty, Type *basety) {
  for (; ty && ty != basety; ty = ty->base)
    if (ty->kind == TYPE_VLA) return true;
  return false;
}

// A variably modified typedef fixes its sizes where it stands (C11
// 6.7.8p3): the code computing them into the types' size variables is
// returned through `vla_code`, and every later use of the name reads those
// variables instead of evaluating the bounds again.
// A typedef name may be declared again in its scope only as a typedef of
// the same type (C11); anything else there is an error, as in gcc.
static void проверить_повтор_типдефа(Token *name, Type *ty) {
  ScopeEntry *e = обл_перем(тек_обл, name->start, name->length);
  if (!e) return;
  if (!e->typedef_type)
    error_tok(name, "переобъявлено как символ другого вида '%s'", извлечь_ид(name));
  Type *old = e->typedef_type;
  // Compatible is not the same: int[] and int[3] are two types.
  bool same_len =
      old->kind != TYPE_ARRAY || ty->kind != TYPE_ARRAY || old->array_len == ty->array_len;
  if (!is_compatible(old, ty) || !same_len)
    error_tok(name, "конфликтующие типы для '%s'", извлечь_ид(name));
}

static Token *типдеф_декларации(Token *tok, Type *basety, Node **vla_code) {
  int spec_align = выравнивание_спецификаторов;
  Node *code = nullptr;
  bool first = true;
  while (!consume(&tok, tok, ";")) {
    if (!first) tok = skip(tok, ",");
    first = false;
    АтрибутыДекл ad = {};
    Type *ty = декларатор(&tok, tok, basety, &ad);
    if (!ty->name_tok) error_tok(ty->name_pos_tok, "имя типдеф опущено");
    Token *name = ty->name_tok;
    if (vla_code) {
      Node *sizes = создать_выч_vla(ty, name);
      if (sizes->kind != NODE_NULL_EXPR)
        code = code ? создать_бин_узел(NODE_COMMA, code, sizes, name) : sizes;
    } else if (vla_в_деклараторе(ty, basety)) {
      error_tok(name, "тип переменного размера вне функции");
    }
    int align = ad.align ? ad.align : spec_align;
    if (align) {
      ty = copy_type(ty);
      ty->align = align;
    }
    if (ad.is_transparent_union) {
      if (ty->kind != TYPE_UNION)
        error_tok(ad.transparent_tok, "transparent_union применим только к объединению");
      ty = copy_type(ty);
      ty->is_transparent_union = true;
    }
    проверить_повтор_типдефа(name, ty);
    ScopeEntry *e = зарег_перем(извлечь_ид(name));
    e->typedef_type = ty;
    e->deprecated = ad.deprecated;
    запомнить_имя_для_отладки(DEBUG_TYPEDEF, ty, извлечь_ид(name), 0);
  }
  if (vla_code) *vla_code = code;
  return tok;
}

Token *разбор_типдеф(Token *tok, Type *basety) {
  return типдеф_декларации(tok, basety, nullptr);
}

Node *типдеф_в_блоке(Token **rest, Token *tok, Type *basety) {
  Node *code = nullptr;
  Token *start = tok;
  *rest = типдеф_декларации(tok, basety, &code);
  return code ? создать_ун_узел(NODE_EXPR_STMT, code, start) : nullptr;
}
