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
  Scope *sc = (Scope *)выделить(1, sizeof(Scope));
  sc->outer = тек_обл;
  тек_обл = sc;
}

void выйти_из_обл(void) {
  тек_обл = тек_обл->outer;
}

ScopeEntry *зарег_перем(const char *name) {
  ScopeEntry *e = (ScopeEntry *)выделить(1, sizeof(ScopeEntry));
  хеш_вставить(&тек_обл->vars, name, e);
  return e;
}

void зарег_тег(Token *tok, Type *ty) {
  хеш_вставить2(&тек_обл->tags, tok->start, tok->length, ty);
}

ScopeEntry *найти_перем(Token *tok) {
  for (Scope *sc = тек_обл; sc; sc = sc->outer) {
    void *e = хеш_получить2(&sc->vars, tok->start, tok->length);
    if (e) return (ScopeEntry *)e;
  }
  return nullptr;
}

Type *найти_тег(Token *tok) {
  for (Scope *sc = тек_обл; sc; sc = sc->outer) {
    void *ty = хеш_получить2(&sc->tags, tok->start, tok->length);
    if (ty) return (Type *)ty;
  }
  return nullptr;
}

Type *найти_типдеф(Token *tok) {
  if (tok->kind != TOKEN_IDENT) return nullptr;
  ScopeEntry *e = найти_перем(tok);
  return e ? e->typedef_type : nullptr;
}

Symbol *создать_перем(char *name, Type *ty) {
  Symbol *var = (Symbol *)выделить(1, sizeof(Symbol));
  var->name = name;
  var->type = ty;
  var->align = ty->align;
  зарег_перем(name)->symbol = var;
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
  char *label = (char *)выделить(4 + len, 1);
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
  return строка_копия(tok->start, (size_t)tok->length);
}

int округлить_вниз(int n, int align) {
  return align_to(n - align + 1, align);
}
