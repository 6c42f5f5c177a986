// scope.cpp: the chain of block scopes with its two name spaces, the
// functions that create symbols, and the generator of unique ".L.." labels.
#include "parse.h"

static Scope файловая_обл;
Scope *тек_обл = &файловая_обл;
Symbol *глоб_перем;
Symbol *лок_перем;
Symbol *акт_функция;
Symbol *встр_alloca;

void войти_в_обл(void) {
  Scope *sc = новая_запись<Scope>();
  sc->outer = тек_обл;
  тек_обл = sc;
}

// Nothing looks into a block scope once it is closed: its list and maps go
// now, the record and its entries with the unit arena.
void выйти_из_обл(void) {
  Scope *sc = тек_обл;
  тек_обл = sc->outer;
  for (ИмяОбласти *n = sc->names, *next; n; n = next) {
    next = n->next;
    free(n);
  }
  sc->names = nullptr;
  free(sc->vars.buckets);
  free(sc->tags.buckets);
  sc->vars = {};
  sc->tags = {};
}

// How many names a scope keeps in its list before it moves them to maps.
constexpr int ИМЁН_В_СПИСКЕ = 16;

static HashMap *карта(Scope *sc, bool tag) {
  return tag ? &sc->tags : &sc->vars;
}

static ИмяОбласти **место_имени(Scope *sc, const char *key, int len, bool tag) {
  ИмяОбласти **p = &sc->names;
  for (; *p; p = &(*p)->next)
    if ((*p)->is_tag == tag && (*p)->len == len && !memcmp((*p)->key, key, (size_t)len)) break;
  return p;
}

static void *найти_имя(Scope *sc, const char *key, int len, bool tag) {
  if (len <= 0) return nullptr;
  if (sc->hashed) return хеш_получить2(карта(sc, tag), key, len);
  ИмяОбласти *n = *место_имени(sc, key, len, tag);
  return n ? n->value : nullptr;
}

static void в_карты(Scope *sc) {
  sc->hashed = true;
  for (ИмяОбласти *n = sc->names, *next; n; n = next) {
    next = n->next;
    хеш_вставить2(карта(sc, n->is_tag), n->key, n->len, n->value);
    free(n);
  }
  sc->names = nullptr;
}

static void поставить_имя(Scope *sc, const char *key, int len, bool tag, void *value) {
  if (len <= 0) return;
  if (!tag) sc->declared = true;
  if (!sc->hashed) {
    if (ИмяОбласти *n = *место_имени(sc, key, len, tag)) {
      n->value = value;
      return;
    }
    if (sc->count < ИМЁН_В_СПИСКЕ) {
      ИмяОбласти *n = (ИмяОбласти *)выделить(1, sizeof(ИмяОбласти));
      *n = {sc->names, key, len, tag, value};
      sc->names = n;
      sc->count++;
      return;
    }
    в_карты(sc);
  }
  хеш_вставить2(карта(sc, tag), key, len, value);
}

ScopeEntry *обл_перем(Scope *sc, const char *name, int len) {
  return (ScopeEntry *)найти_имя(sc, name, len, false);
}

void обл_поставить_перем(Scope *sc, const char *name, int len, ScopeEntry *e) {
  поставить_имя(sc, name, len, false, e);
}

void обл_убрать_перем(Scope *sc, const char *name, int len) {
  if (len <= 0) return;
  if (sc->hashed) {
    хеш_удалить2(&sc->vars, name, len);
    return;
  }
  ИмяОбласти **p = место_имени(sc, name, len, false);
  if (ИмяОбласти *n = *p) {
    *p = n->next;
    sc->count--;
    free(n);
  }
}

Type *обл_тег(Scope *sc, const char *name, int len) {
  return (Type *)найти_имя(sc, name, len, true);
}

void обл_поставить_тег(Scope *sc, const char *name, int len, Type *ty) {
  поставить_имя(sc, name, len, true, ty);
}

ScopeEntry *зарег_перем(const char *name) {
  ScopeEntry *e = новая_запись<ScopeEntry>();
  обл_поставить_перем(тек_обл, name, (int)strlen(name), e);
  return e;
}

DebugName *debug_names;

void запомнить_имя_для_отладки(DebugNameKind kind, Type *ty, char *name, int64_t value) {
  if (opt_debug_level < 2) return;
  DebugName *n = новая_запись<DebugName>();
  *n = {debug_names, kind, ty, name, value, nullptr, nullptr, nullptr};
  debug_names = n;
}

DebugScope *debug_scopes;

static int порядок_отладки, последняя_статическая;

int открыть_область_для_отладки(void) {
  return ++порядок_отладки;
}

// `before` is the head of the locals list when the scope opened; what was
// added since is the scope's.
void запомнить_область_для_отладки(Node *node, Symbol *before, int opened) {
  int closed = ++порядок_отладки;
  if (opt_debug_level < 2 || (лок_перем == before && последняя_статическая < opened)) return;
  DebugScope *s = новая_запись<DebugScope>();
  *s = {debug_scopes, node, лок_перем, before, opened, closed};
  debug_scopes = s;
}

void запомнить_статическую_для_отладки(Symbol *var, char *name) {
  последняя_статическая = ++порядок_отладки;
  запомнить_имя_для_отладки(DEBUG_STATIC_LOCAL, var->type, name, последняя_статическая);
  if (opt_debug_level < 2) return;
  debug_names->symbol = var;
  debug_names->function = акт_функция;
  debug_names->token = var->type->name_tok;
}

void зарег_тег(Token *tok, Type *ty) {
  обл_поставить_тег(тек_обл, tok->start, tok->length, ty);
  запомнить_имя_для_отладки(DEBUG_TAG, ty, извлечь_ид(tok), 0);
}

ScopeEntry *найти_перем(Token *tok) {
  for (Scope *sc = тек_обл; sc; sc = sc->outer) {
    if (ScopeEntry *e = обл_перем(sc, tok->start, tok->length)) return e;
  }
  return nullptr;
}

Type *найти_тег(Token *tok) {
  for (Scope *sc = тек_обл; sc; sc = sc->outer) {
    if (Type *ty = обл_тег(sc, tok->start, tok->length)) return ty;
  }
  return nullptr;
}

Type *найти_типдеф(Token *tok) {
  if (tok->kind != TOKEN_IDENT) return nullptr;
  ScopeEntry *e = найти_перем(tok);
  return e ? e->typedef_type : nullptr;
}

// The declarator's name token, read while the type still holds it: a
// shared type's name_tok is overwritten by the next declarator.
static void запомнить_объявление(Symbol *var, Token *tok) {
  if (opt_debug_level < 2 || !tok || tok->kind != TOKEN_IDENT) return;
  if ((size_t)tok->length != strlen(var->name) ||
      memcmp(tok->start, var->name, (size_t)tok->length))
    return;
  запомнить_имя_для_отладки(DEBUG_DECLARATION, nullptr, var->name, 0);
  debug_names->symbol = var;
  debug_names->token = tok;
}

// A variable whose type is the typedef's own (or it qualified, `const
// myint`) was declared through it: a declarator that derived a pointer,
// array or function type from it made a type of its own.
static bool через_типдеф(Type *ty, Type *typedef_ty) {
  return typedef_ty && (ty == typedef_ty ||
                        (ty->origin == typedef_ty && qualifiers(ty) != qualifiers(typedef_ty)));
}

// A parameter's variable is made after the whole parameter list, when the
// specifiers last read are another's: the parameter types declared through
// a typedef are kept here, by the parameter's type.
struct ТипдефПараметра {
  Type *typedef_ty;
  char *name;
  Type *param; // the key, which the map does not copy
};
static HashMap типдефы_параметров;

void запомнить_типдеф_параметра(Type *param, Type *declared) {
  if (opt_debug_level < 2) return;
  ТипдефПараметра use;
  последний_типдеф(&use.typedef_ty, &use.name);
  if (!через_типдеф(declared, use.typedef_ty)) return;
  ТипдефПараметра *p = новая_запись<ТипдефПараметра>();
  *p = use;
  p->param = param;
  хеш_вставить2(&типдефы_параметров, (const char *)&p->param, sizeof p->param, p);
}

static void запомнить_типдеф_переменной(Symbol *var) {
  if (opt_debug_level < 2) return;
  ТипдефПараметра use;
  auto *param = (ТипдефПараметра *)хеш_получить2(&типдефы_параметров, (const char *)&var->type,
                                                 sizeof var->type);
  if (param) {
    use = *param;
  } else {
    последний_типдеф(&use.typedef_ty, &use.name);
    if (!через_типдеф(var->type, use.typedef_ty)) return;
  }
  запомнить_имя_для_отладки(DEBUG_TYPEDEF_USE, use.typedef_ty, use.name, 0);
  debug_names->symbol = var;
}

Symbol *создать_перем(char *name, Type *ty) {
  Symbol *var = новая_запись<Symbol>();
  var->name = name;
  var->type = ty;
  var->align = ty->align;
  зарег_перем(name)->symbol = var;
  запомнить_объявление(var, ty->name_tok);
  запомнить_типдеф_переменной(var);
  return var;
}

Symbol *создать_лок_перем(char *name, Type *ty) {
  Symbol *var = создать_перем(name, ty);
  var->is_local = true;
  var->next = лок_перем;
  лок_перем = var;
  return var;
}

Symbol *создать_глоб_перем(char *name, Type *ty) {
  Symbol *var = создать_перем(name, ty);
  var->next = глоб_перем;
  var->is_static = true;
  var->is_definition = true;
  глоб_перем = var;
  return var;
}

// The counter is never reset, so labels are unique for the whole run. The
// text is ".L..%d" of the counter, put together by hand: a unit makes four
// of these per function, and a printf into a memory stream each time cost
// a tenth of the parse.
char *создать_уник_метку(void) {
  static int счётчик = 0;
  char digits[16];
  char *p = digits + sizeof digits;
  *--p = '\0';
  unsigned n = (unsigned)счётчик++;
  do {
    *--p = (char)('0' + n % 10);
    n /= 10;
  } while (n);
  size_t len = (size_t)(digits + sizeof digits - p);
  char *label = (char *)выделить_в_единице(4 + len, 1);
  memcpy(label, ".L..", 4);
  memcpy(label + 4, p, len);
  return label;
}

Symbol *создать_аноним_глоб(Type *ty) {
  return создать_глоб_перем(создать_уник_метку(), ty);
}

Symbol *создать_строк_литерал(char *p, Type *ty) {
  Symbol *var = создать_аноним_глоб(ty);
  var->init_data = p;
  return var;
}

char *извлечь_ид(Token *tok) {
  if (tok->kind != TOKEN_IDENT) error_tok(tok, "ожидался идентификатор");
  return строка_в_единице(tok->start, (size_t)tok->length);
}

int округлить_вниз(int n, int align) {
  return align_to(n - align + 1, align);
}
