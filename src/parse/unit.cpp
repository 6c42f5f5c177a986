// unit.cpp: the top of the parser: file-scope and block-scope declarations,
// function definitions with their implicit locals, the builtin alloca, live
// marking of functions and the removal of redundant tentative definitions.
#include "parse.h"
#include "codegen/backend.h"

static DeclAttr без_атрибутов;

static Scope *файловая_обл(void) {
  Scope *sc = тек_обл;
  while (sc->outer)
    sc = sc->outer;
  return sc;
}

Symbol *найти_функцию(char *name) {
  ScopeEntry *e = обл_перем(файловая_обл(), name, (int)strlen(name));
  if (e && e->symbol && e->symbol->is_function) return e->symbol;
  return nullptr;
}

// Functions made static only because they were declared `inline` without
// `extern`: a later `extern` or plain declaration gives them external linkage.
static HashMap неявно_статические;

static void зарег_встр_фн(void) {
  Type *ty = func_type(pointer_to(ty_void));
  ty->params = copy_type(ty_int);
  встр_alloca = создать_глоб_перем((char *)"alloca", ty);
  встр_alloca->is_definition = false;
  зарег_перем("__builtin_alloca")->symbol = встр_alloca;
}

LinkAttr *атрибуты_связи;
HashMap возвращаются_дважды;
HashMap не_возвращаются;
StringArray асм_верхнего_уровня;
Visibility прагма_видимость;

// The records of атрибуты_связи by symbol name: every declaration of a name
// with linkage declares one entity, so the attributes of all of them apply
// to the definition (`extern int x __attribute__((weak)); int x = 1;`).
// A static local has a name of its own. The map keeps the lookup cheap
// when most symbols of a large unit carry some attribute.
static HashMap атрибуты_по_имени;

LinkAttr *атрибуты_символа(Symbol *sym) {
  return (LinkAttr *)хеш_получить(&атрибуты_по_имени, sym->name);
}

Единица единица_трансляции(Symbol *prog) {
  Единица unit = {};
  unit.globals = prog;
  unit.top_level_asm = &асм_верхнего_уровня;
  unit.weak_names = &прагма_weak_имена;
  unit.weak_targets = &прагма_weak_цели;
  unit.link_attrs = атрибуты_связи;
  unit.link_attrs_by_name = &атрибуты_по_имени;
  unit.returns_twice = &возвращаются_дважды;
  unit.debug_names = debug_names;
  unit.debug_scopes = debug_scopes;
  return unit;
}

static LinkAttr *запись_атрибутов(Symbol *sym) {
  LinkAttr *la = атрибуты_символа(sym);
  if (la) return la;
  la = новая_запись<LinkAttr>();
  la->symbol = sym;
  la->next = атрибуты_связи;
  атрибуты_связи = la;
  хеш_вставить(&атрибуты_по_имени, sym->name, la);
  return la;
}

static bool есть_атрибуты_связи(const АтрибутыДекл *a) {
  return a->is_weak || a->is_constructor || a->is_destructor || a->alias_target || a->is_weakref ||
         a->visibility || a->section || a->is_used || a->common || a->stack_protect ||
         a->is_returns_twice || a->ifunc_resolver || a->symver;
}

// Keeps the linkage attributes written in the declaration specifiers or around
// the declarator of a symbol. A constructor, a destructor or a `used`
// function is called by nobody in the program, so it is a root of the live
// marking. The visibility of `#pragma GCC visibility` applies where the
// declaration names none.
static void запомнить_атрибуты_связи(Symbol *sym, const АтрибутыДекл *specifiers,
                                     const АтрибутыДекл *declarator, Token *where) {
  АтрибутыДекл a = {};
  if (specifiers) a = *specifiers;
  объединить_атрибуты_связи(&a, declarator);
  if (!a.visibility && прагма_видимость && !sym->is_local) a.visibility = прагма_видимость;
  if (a.is_returns_twice) хеш_вставить(&возвращаются_дважды, sym->name, (void *)1);
  if (a.is_noreturn) хеш_вставить(&не_возвращаются, sym->name, (void *)1);
  if (a.deprecated) sym->deprecated = a.deprecated;
  if (a.format_kind || a.format_arg) запомнить_формат(sym, &a);
  if (!есть_атрибуты_связи(&a)) return;
  LinkAttr *la = запись_атрибутов(sym);
  la->is_weak |= a.is_weak;
  la->is_constructor |= a.is_constructor;
  la->is_destructor |= a.is_destructor;
  if (a.alias_target) la->alias_target = a.alias_target;
  la->is_weakref |= a.is_weakref;
  if (a.weakref_target) la->weakref_target = a.weakref_target;
  if (a.constructor_priority) la->constructor_priority = a.constructor_priority;
  if (a.destructor_priority) la->destructor_priority = a.destructor_priority;
  if (a.visibility) la->visibility = a.visibility;
  if (a.section) la->section = a.section;
  la->is_retain |= a.is_retain;
  if (a.common) la->common = a.common;
  if (a.stack_protect) la->stack_protect = a.stack_protect;
  if (a.ifunc_resolver) la->ifunc_resolver = a.ifunc_resolver;
  if (a.symver && !массив_строк_содержит(&la->symvers, a.symver))
    массив_строк_добавить(&la->symvers, a.symver);
  if (la->is_weakref && !la->weakref_target && !la->alias_target)
    error_tok(where, "для weakref нужна цель: weakref(\"имя\") или alias(\"имя\")");
  if (la->is_constructor || la->is_destructor || a.is_used) sym->is_root = true;
  if (la->is_constructor || la->is_destructor || a.is_used) sym->is_constructor_like = true;
}

static void применить_асм_имя(Symbol *sym, DeclAttr *attr, const АтрибутыДекл *ad, Token *where) {
  if (ad->asm_name)
    sym->name = строка_в_единице(ad->asm_name, strlen(ad->asm_name));
  else if (char *ext =
               sym->is_static ? nullptr : (char *)хеш_получить(&redefined_extnames, sym->name))
    sym->name = ext;
  запомнить_атрибуты_связи(sym, attr->gnu, ad, where);
}

static bool gnu_inline(DeclAttr *attr, const АтрибутыДекл *ad) {
  return ad->is_gnu_inline || (attr->gnu && attr->gnu->is_gnu_inline);
}

static void внешнее_объявление_инлайн(Symbol *fn, char *name, DeclAttr *attr) {
  if (attr->is_static || (attr->is_inline && !attr->is_extern)) return;
  if (!хеш_получить(&неявно_статические, name)) return;
  хеш_удалить(&неявно_статические, name);
  fn->is_static = false;
  fn->is_root = true;
}

// Declares (or finds again) the function a declarator names; `tok` is the
// token after the declarator. Null for a prototype of the builtin alloca.
// ad: the declarator's attributes.
static Symbol *объявить_функцию(Type *ty, DeclAttr *attr, const АтрибутыДекл *ad, Token *tok) {
  if (!ty->name_tok) error_tok(ty->name_pos_tok, "имя функции опущено");
  char *name = извлечь_ид(ty->name_tok);
  bool has_body = equal(tok, "{");
  проверить_тип_возврата(ty, attr->start);

  ScopeEntry *e = обл_перем(файловая_обл(), name, (int)strlen(name));
  if (e && e->symbol == встр_alloca && !has_body) return nullptr;
  if (e && e->symbol && !e->symbol->is_function && e->symbol != встр_alloca)
    error_tok(tok, "переобъявлено как символ другого вида '%s'", name);

  Symbol *fn = e && e->symbol != встр_alloca ? найти_функцию(name) : nullptr;
  if (fn) {
    if (fn->is_definition && has_body) error_tok(tok, "переопределение '%s'", name);
    // Calls after `int f(); int f(int x);` see the prototype.
    fn->type = composite_type(fn->type, ty);
    if (!fn->is_static && attr->is_static)
      error_tok(tok, "статическое объявление следует за нестатическим '%s'", name);
    if (has_body) fn->is_definition = true;
    внешнее_объявление_инлайн(fn, name, attr);
  } else {
    fn = создать_глоб_перем(name, ty);
    fn->is_function = true;
    fn->is_definition = has_body;
    fn->is_static = attr->is_static || (attr->is_inline && !attr->is_extern);
    fn->is_inline = attr->is_inline;
    if (fn->is_static && !attr->is_static) хеш_вставить(&неявно_статические, name, fn);
  }
  применить_асм_имя(fn, attr, ad, ty->name_tok);
  // gnu_inline keeps the GNU meaning of inline: a plain `inline` definition
  // is an external one (emitted for the linker), and an `extern inline` one
  // serves only for inlining, so calls go to the external definition.
  if (gnu_inline(attr, ad) && attr->is_inline && !attr->is_static) {
    хеш_удалить(&неявно_статические, name);
    fn->is_static = false;
  }
  // `aligned` on any declaration of a function aligns its code.
  int align = attr->align > ad->align ? attr->align : ad->align;
  if (align > fn->align) fn->align = align;
  if (!(fn->is_static && fn->is_inline)) fn->is_root = true;
  // A static function may be told unused, unless it says it may be.
  if (ad->is_unused || атрибуты_спецификаторов.is_unused) fn->unused_allowed = true;
  if (has_body && attr->is_static && !attr->is_inline) fn->unused_tok = ty->name_tok;
  return fn;
}

// Two parameters of one name: gcc reports the second.
static void проверить_повтор_параметра(Type *param) {
  Token *name = param->name_tok;
  if (!обл_перем(тек_обл, name->start, name->length)) return;
  for (Type *p = param->next; p; p = p->next)
    if (p->name_tok && p->name_tok->length == name->length &&
        !memcmp(p->name_tok->start, name->start, (size_t)name->length))
      name = p->name_tok;
  error_tok(name, "повторное определение параметра '%s'", извлечь_ид(name));
}

// The parameters are entered last first, so that the first one's entry is
// the last made.
static void зарег_парам(Type *param) {
  if (!param) return;
  зарег_парам(param->next);
  if (param->name_tok) проверить_повтор_параметра(param);
  // C23 lets a definition leave a parameter unnamed: it still takes its slot.
  if (!param->name_tok && !c23_mode) error_tok(param->name_pos_tok, "имя параметра опущено");
  Symbol *var = символ_параметра(param);
  if (!var) {
    var = создать_лок_перем(param->name_tok ? извлечь_ид(param->name_tok) : (char *)"", param);
    if (!параметр_может_не_использоваться(param)) var->param_tok = param->name_tok;
    return;
  }
  if (!параметр_может_не_использоваться(param)) var->param_tok = param->name_tok;
  if (!param->name_tok) {
    var->is_local = true;
    var->next = лок_перем;
    лок_перем = var;
    return;
  }
  // The sizes of later VLA parameters refer to this very symbol.
  var->is_local = true;
  var->next = лок_перем;
  лок_перем = var;
  зарег_перем(var->name)->symbol = var;
}

// A parameter that points to a VLA (`int g[n][m]`) needs its element sizes
// computed on entry; they are made before the body is parsed, which refers
// to the size variables.
static Node *размеры_vla_параметров(Type *ty, Token *tok) {
  Node head = {};
  Node *cur = &head;
  for (Type *p = ty->params; p; p = p->next) {
    if (!p->base || !символ_параметра(p)) continue;
    cur = cur->next = создать_ун_узел(NODE_EXPR_STMT, создать_выч_vla(p, tok), tok);
    add_type(cur);
    if (Node *bound = граница_параметра(p)) {
      cur = cur->next = создать_ун_узел(NODE_EXPR_STMT, bound, tok);
      add_type(cur);
    }
  }
  return head.next;
}

static void вставить_в_начало(Node *body, Node *stmts) {
  if (!stmts) return;
  Node *last = stmts;
  while (last->next)
    last = last->next;
  last->next = body->body;
  body->body = stmts;
}

static void имена_функции(char *name) {
  static const char *const имена[] = {
#define IDENTIFIER(english, russian) english,
#include "predefined_names.def"
#define IDENTIFIER(english, russian) russian,
#include "predefined_names.def"
      // gcc's C gives it the plain name too; it has no Russian spelling.
      "__PRETTY_FUNCTION__",
  };
  size_t len = strlen(name);
  for (const char *n : имена) {
    Symbol *str =
        создать_строк_литерал(строка_в_единице(name, len), array_of(ty_char, (int)len + 1));
    зарег_перем(n)->symbol = str;
  }
}

static Token *тело_функции(Token *tok, Symbol *fn, Type *ty) {
  акт_функция = fn;
  тек_выходы = nullptr;
  войти_в_обл();
  зарег_парам(ty->params);

  Type *rty = ty->return_type;
  // A `_Complex long double` result comes back in %st(0) and %st(1).
  if ((rty->kind == TYPE_STRUCT || rty->kind == TYPE_UNION || rty->kind == TYPE_VECTOR) &&
      rty->size > target.max_register_aggregate && !is_complex(rty))
    создать_лок_перем((char *)"", pointer_to(rty));
  fn->params = лок_перем;
  if (ty->is_variadic)
    fn->va_area = создать_лок_перем((char *)"__va_area__", array_of(ty_char, target.va_area_size));
  fn->alloca_bottom = создать_лок_перем((char *)"__alloca_size__", pointer_to(ty_char));

  Token *brace = tok;
  tok = skip(tok, "{");
  имена_функции(извлечь_ид(ty->name_tok));
  Node *vla_sizes = размеры_vla_параметров(ty, tok);
  fn->body = составной_оператор(&tok, tok);
  fn->body_end = последняя_закрывающая;
  fn->definition_name = ty->name_tok;
  // The body's position is its opening brace, where the prologue's code
  // belongs (a prototype may have been written elsewhere).
  fn->body->token = brace;
  вставить_в_начало(fn->body, vla_sizes);
  fn->locals = лок_перем;
  предупредить_о_неиспользуемых(fn->locals);
  предупредить_о_неиспользуемых_параметрах(fn->params);
  предупредить_о_параметрах(ty);
  выйти_из_обл();
  акт_функция = nullptr;
  связать_метки();
  запомнить_для_потока(fn);
  return tok;
}

// An old-style definition `int f(a, b) int a; long b; {...}`: the identifier
// list made int parameters; each declaration before the body retypes the
// parameters it names. A float parameter arrives promoted, so it is a double.
static Token *объявления_параметров(Token *tok, Type *fn_ty) {
  while (это_имя_типа(tok)) {
    Type *base = спецификатор_типа(&tok, tok, nullptr);
    for (bool first = true; !consume(&tok, tok, ";"); first = false) {
      if (!first) tok = skip(tok, ",");
      Type *ty = декларатор(&tok, tok, base, nullptr);
      Token *name = ty->name_tok, *pos = ty->name_pos_tok;
      Type **slot = &fn_ty->params;
      while (*slot && !(name && (*slot)->name_tok && (*slot)->name_tok->length == name->length &&
                        !memcmp((*slot)->name_tok->start, name->start, name->length)))
        slot = &(*slot)->next;
      if (!*slot) error_tok(pos ? pos : tok, "объявление не относится к параметру");
      if (ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA)
        ty = pointer_to(ty->base);
      else if (ty->kind == TYPE_FUNC)
        ty = pointer_to(ty);
      else if (ty->kind == TYPE_FLOAT)
        ty = ty_double;
      Type *param = copy_type(ty);
      param->name_tok = name;
      param->name_pos_tok = pos;
      param->next = (*slot)->next;
      *slot = param;
    }
  }
  return tok;
}

// Implicit int in a function declaration: the return type of a definition
// with no specifiers, and the parameters its identifier list left untyped.
static void проверить_неявные_типы(Type *ty, Token *tok, bool без_типа) {
  Token *name = ty->name_tok;
  if (!name) return;
  bool definition = equal(tok, "{");
  if (без_типа) definition ? неявный_int_возврата(name) : неявный_int_объявления(name);
  if (!definition || ty->kind != TYPE_FUNC) return;
  for (Type *p = ty->params; p; p = p->next)
    if (неявный_параметр(p)) неявный_int_параметра(name, p->name_tok);
}

Token *функция(Token *tok, Type *basety, DeclAttr *attr) {
  bool без_типа = спец_без_слов;
  if (!attr) attr = &без_атрибутов;
  // Temporaries made while a definition's parameters are parsed (`int
  // (*p)[n++]`) belong to the function's frame.
  if (!акт_функция) лок_перем = nullptr;
  забыть_неявные_параметры();
  АтрибутыДекл ad = {};
  Type *ty = декларатор(&tok, tok, basety, &ad);
  if (ty->kind == TYPE_FUNC && это_имя_типа(tok)) tok = объявления_параметров(tok, ty);
  проверить_неявные_типы(ty, tok, без_типа);
  if (акт_функция && equal(tok, "{"))
    error_tok(ty->name_tok ? ty->name_tok : tok, "вложенные функции не поддерживаются");
  Symbol *fn = объявить_функцию(ty, attr, &ad, tok);
  if (consume(&tok, tok, ";")) return tok;
  // `int f(void), g(void);` and `int f(void), x;` go on like any list.
  if (equal(tok, ",") && !equal(tok->next, "{")) return глоб_перем_объяв(tok, basety, attr);
  if (!fn) error_tok(tok, "ожидался ';'");
  bool для_встраивания = gnu_inline(attr, &ad) && attr->is_inline && attr->is_extern;
  tok = тело_функции(tok, fn, ty);
  if (для_встраивания) fn->is_definition = false;
  return tok;
}

bool это_функция(Token *tok, Type *base) {
  if (equal(tok, ";")) return false;
  Type dummy = {};
  // The declarator is read again for real, which warns once.
  bool сохр = атрибуты_молча;
  атрибуты_молча = true;
  Type *ty = декларатор(&tok, tok, &dummy, nullptr);
  атрибуты_молча = сохр;
  if (ty->kind == TYPE_FUNC) return true;
  // A declaration through a typedef of function type declares a function.
  return ty == &dummy && base && base->kind == TYPE_FUNC;
}

static void применить_выравнивание(Symbol *var, DeclAttr *attr, const АтрибутыДекл *ad) {
  if (attr->align) var->align = attr->align;
  if (ad->align > var->align) var->align = ad->align;
}

// The earlier file-scope declaration of the object named `name`, if any:
// every declaration of one object adds to its type, so after
// `extern int a[4]; int a[] = {1, 2};` the array has four elements.
static Symbol *прежний_объект(char *name) {
  ScopeEntry *e = обл_перем(файловая_обл(), name, (int)strlen(name));
  if (!e || !e->symbol || e->symbol->is_function || e->symbol == встр_alloca) return nullptr;
  return e->symbol;
}

// The type a C23 `auto` object takes from its initializer `= expr` (tok at
// "="): the expression's after array and function decay, without its
// qualifiers; those written with `auto` apply.
static Type *выведенный_тип(Type *ty, Token **rest, Token *tok, Node **init) {
  if (!equal(tok, "=")) error_tok(ty->name_tok, "для вывода типа нужен инициализатор");
  Node *expr = присваивание(rest, tok->next);
  add_type(expr);
  Type *t = expr->type;
  if (t->kind == TYPE_VOID) error_tok(tok->next, "использовано значение типа void");
  if (t->kind == TYPE_ARRAY || t->kind == TYPE_VLA)
    t = pointer_to(t->base);
  else if (t->kind == TYPE_FUNC)
    t = pointer_to(t);
  t = copy_type(qualified(unqualified(t), qualifiers(ty)));
  t->name_tok = ty->name_tok;
  t->name_pos_tok = ty->name_pos_tok;
  if (init) *init = expr;
  return t;
}

// `auto` stands for a whole type: `auto *p` or `auto a[2]` has none.
static void проверить_авто(Type *basety, Type *ty) {
  if (это_тип_авто(basety) && !это_тип_авто(ty))
    error_tok(ty->name_tok ? ty->name_tok : ty->name_pos_tok,
              "выводимый тип допускает только простое имя");
}

// An automatic variable is the only declaration of its name in its block.
static void проверить_повтор_в_блоке(Token *name) {
  ScopeEntry *e = обл_перем(тек_обл, name->start, name->length);
  if (e && e->symbol && e->symbol->is_local && !e->symbol->is_static)
    error_tok(name, "повторное объявление '%s' без связывания", извлечь_ид(name));
}

// One object, one initializer: a second is a second definition. Only a
// name declared before is looked for, among all the file's objects.
static void проверить_переопределение(char *name, Token *where) {
  for (Symbol *v = глоб_перем; v; v = v->next)
    if (!v->is_function && v->init_data && !strcmp(v->name, name))
      error_tok(where, "переопределение '%s'", name);
}

// Parses declarators from a "," onwards (or from the first one when `first`).
static Token *список_глоб(Token *tok, Type *basety, DeclAttr *attr, bool first) {
  while (!consume(&tok, tok, ";")) {
    if (!first) tok = skip(tok, ",");
    first = false;

    АтрибутыДекл ad = {};
    Type *ty = декларатор(&tok, tok, basety, &ad);
    проверить_авто(basety, ty);
    if (!ty->name_tok) error_tok(ty->name_pos_tok, "имя переменной опущено");
    if (ty->kind == TYPE_FUNC) {
      объявить_функцию(ty, attr, &ad, tok);
      continue;
    }
    // Storage allocated once for the whole run cannot take a run-time size.
    if (ty->kind == TYPE_VLA)
      error_tok(ty->name_tok,
                "объект переменного размера не может иметь статическую длительность хранения");

    // The initializer is read for its type, then once more as the
    // object's initializer.
    if (это_тип_авто(ty)) {
      Token *end;
      ty = выведенный_тип(ty, &end, tok, nullptr);
    }
    char *name = извлечь_ид(ty->name_tok);
    Symbol *prev = прежний_объект(name);
    if (prev && equal(tok, "=")) проверить_переопределение(name, ty->name_tok);
    if (prev) ty = composite_type(ty, prev->type);
    Symbol *var = создать_глоб_перем(name, ty);
    // A later declaration keeps what the earlier one said of the name.
    if (prev) var->deprecated = prev->deprecated;
    var->is_definition = !attr->is_extern;
    var->is_static = attr->is_static;
    var->is_tls = attr->is_tls;
    применить_выравнивание(var, attr, &ad);
    применить_асм_имя(var, attr, &ad, ty->name_tok);
    значение_constexpr(var, tok, attr);
    if (equal(tok, "=")) {
      var->is_definition = true;
      иниц_глоб_перем(&tok, tok->next, var);
    } else if (!attr->is_extern && !attr->is_tls) {
      var->is_tentative = true;
    }
  }
  return tok;
}

Token *глоб_перем_объяв(Token *tok, Type *basety, DeclAttr *attr) {
  if (!attr) attr = &без_атрибутов;
  return список_глоб(tok, basety, attr, !equal(tok, ","));
}

static Node *статическая_лок(Token **rest, Token *tok, Type *ty, DeclAttr *attr,
                             const АтрибутыДекл *ad) {
  if (ty->kind == TYPE_VLA)
    error_tok(ty->name_tok,
              "объект переменного размера не может иметь статическую длительность хранения");
  Symbol *var = создать_аноним_глоб(ty);
  зарег_перем(извлечь_ид(ty->name_tok))->symbol = var;
  запомнить_статическую_для_отладки(var, извлечь_ид(ty->name_tok));
  var->is_tls = attr->is_tls;
  применить_выравнивание(var, attr, ad);
  if (ad->asm_name) var->name = строка_в_единице(ad->asm_name, strlen(ad->asm_name));
  запомнить_атрибуты_связи(var, attr->gnu, ad, ty->name_tok);
  значение_constexpr(var, tok, attr);
  if (equal(tok, "=")) иниц_глоб_перем(&tok, tok->next, var);
  if (var->type->size < 0)
    error_tok(ty->name_tok, "переменная имеет неполный тип '%s'", извлечь_ид(ty->name_tok));
  *rest = tok;
  return nullptr;
}

// The storage comes from alloca; the stack bottom from before it is kept in
// a slot of a new scope exit, which gives the storage back when control
// leaves the array's scope.
// C23 allows the empty initializer `= {}`, which zeroes the array.
static Node *лок_vla(Token **rest, Token *tok, Type *ty, Symbol **var) {
  bool пустой = c23_mode && equal(tok, "=") && equal(tok->next, "{") && equal(tok->next->next, "}");
  if (equal(tok, "=") && !пустой)
    error_tok(tok, "объект переменного размера не может быть инициализирован");
  *rest = пустой ? tok->next->next->next : tok;
  Token *name = ty->name_tok;
  ScopeExit *exit = открыть_выход();
  exit->saved_stack = создать_лок_перем((char *)"", pointer_to(ty_char));
  *var = создать_лок_перем(извлечь_ид(name), ty);
  Node *size = создать_узел_перем(ty->vla_size_var, name);
  Node *expr =
      создать_бин_узел(NODE_ASSIGN, создать_узел_vla(*var, name), создать_узел_alloca(size), name);
  if (пустой) {
    Node *zero = создать_узел(NODE_MEMZERO, name);
    zero->var = *var;
    expr = создать_бин_узел(NODE_COMMA, expr,
                            создать_бин_узел(NODE_COMMA, zero, создать_число(0, name), name), name);
  }
  Node *stmt = создать_ун_узел(NODE_EXPR_STMT, expr, name);
  stmt->exits = exit;
  return stmt;
}

// `__attribute__((cleanup(fn)))`: leaving the variable's scope calls
// fn(&var), the latest declared first.
static void зарег_очистку(Token *fn_tok, Symbol *var, Token *name) {
  ScopeEntry *e = найти_перем(fn_tok);
  Symbol *fn = e ? e->symbol : nullptr;
  if (!fn || !fn->is_function)
    error_tok(fn_tok, "аргумент cleanup не является функцией '%s'", извлечь_ид(fn_tok));
  fn->is_referenced = true;
  Node *arg = создать_ун_узел(NODE_ADDR, создать_узел_перем(var, name), name);
  add_type(arg);
  Type *param = fn->type->params;
  if (param && param->kind == TYPE_PTR) arg = new_cast(arg, param);
  Node *call = создать_ун_узел(NODE_FUNCALL, создать_узел_перем(fn, name), name);
  add_type(call->left);
  call->callee_type = fn->type;
  call->type = fn->type->return_type;
  call->args = arg;
  Type *rty = call->type;
  if (rty->kind == TYPE_STRUCT || rty->kind == TYPE_UNION)
    call->return_buffer = создать_лок_перем((char *)"", rty);
  add_type(call);
  массив_строк_добавить(&акт_функция->refs, fn->name);
  открыть_выход()->cleanup = call;
}

// `register long v asm("rbx");` keeps v in its frame slot; the register is
// the one it takes as an operand of an asm statement.
static void регистровая_переменная(Symbol *var, Token *name, const АтрибутыДекл *ad) {
  char *reg = ad->asm_name;
  if (!reg) return;
  if (асм_регистр(reg) < 0) error_tok(name, "неверное имя регистра для '%s'", var->name);
  // A variable in %rsp would have to read the stack pointer wherever it is
  // used, not only as an asm operand.
  if (!асм_регистр_переменной(reg))
    error_tok(name, "регистровая переменная в '%s' не поддерживается", reg);
  var->asm_register = reg;
}

Node *объявление(Token **rest, Token *tok, Type *basety, DeclAttr *attr) {
  if (!attr) attr = &без_атрибутов;
  Node head = {};
  Node *cur = &head;
  bool first = true;
  Token *cleanup_спец = атрибуты_спецификаторов.cleanup;
  атрибуты_спецификаторов.cleanup = nullptr;

  while (!equal(tok, ";")) {
    if (!first) tok = skip(tok, ",");
    first = false;

    АтрибутыДекл ad = {};
    Type *ty = декларатор(&tok, tok, basety, &ad);
    проверить_авто(basety, ty);
    Token *cleanup = ad.cleanup ? ad.cleanup : cleanup_спец;
    if (!ty->name_tok) error_tok(ty->name_pos_tok, "имя переменной опущено");
    if (ty->kind == TYPE_VOID)
      error_tok(tok, "переменная объявлена как пусто (void) '%s'", извлечь_ид(ty->name_tok));
    if (ty->kind == TYPE_FUNC) {
      объявить_функцию(ty, attr, &ad, tok);
      continue;
    }
    if (это_тип_авто(ty) && attr->is_static) {
      Token *end;
      ty = выведенный_тип(ty, &end, tok, nullptr);
    }
    if (attr->is_static) {
      статическая_лок(&tok, tok, ty, attr, &ad);
      continue;
    }
    if (это_тип_авто(ty)) {
      Node *init;
      Token *eq = tok;
      ty = выведенный_тип(ty, &tok, tok, &init);
      Symbol *var = создать_лок_перем(извлечь_ид(ty->name_tok), ty);
      применить_выравнивание(var, attr, &ad);
      значение_constexpr(var, eq, attr);
      Node *lhs = создать_узел_перем(var, ty->name_tok);
      cur = cur->next = создать_ун_узел(
          NODE_EXPR_STMT, создать_бин_узел(NODE_ASSIGN, lhs, init, ty->name_tok), ty->name_tok);
      if (cleanup) зарег_очистку(cleanup, var, ty->name_tok);
      continue;
    }

    cur = cur->next = создать_ун_узел(NODE_EXPR_STMT, создать_выч_vla(ty, tok), tok);
    if (ty->kind == TYPE_VLA) {
      Symbol *var;
      cur = cur->next = лок_vla(&tok, tok, ty, &var);
      if (cleanup) зарег_очистку(cleanup, var, ty->name_tok);
      continue;
    }

    Token *name = ty->name_tok;
    if (ad.section || (attr->gnu && attr->gnu->section))
      error_tok(name, "атрибут section неприменим к автоматической переменной");
    проверить_повтор_в_блоке(name);
    Symbol *var = создать_лок_перем(извлечь_ид(name), ty);
    if (!cleanup && !ad.is_unused && !атрибуты_спецификаторов.is_unused) var->unused_tok = name;
    применить_выравнивание(var, attr, &ad);
    регистровая_переменная(var, name, &ad);
    значение_constexpr(var, tok, attr);
    if (equal(tok, "=")) {
      Node *expr = иниц_лок_перем(&tok, tok->next, var);
      // Placed at the name, as a statement of its own.
      cur = cur->next = создать_ун_узел(NODE_EXPR_STMT, expr, name);
    }
    if (var->type->size < 0)
      error_tok(name, "переменная имеет неполный тип '%s'", извлечь_ид(name));
    if (var->type->kind == TYPE_VOID)
      error_tok(name, "переменная объявлена как пусто (void) '%s'", извлечь_ид(name));
    if (cleanup) зарег_очистку(cleanup, var, name);
  }

  Node *node = создать_узел(NODE_BLOCK, tok);
  node->body = head.next;
  *rest = tok->next;
  return node;
}

// Live marking from the roots, with an explicit work list so that long call
// chains cannot exhaust the stack.
struct СписокФункций {
  Symbol **items;
  int count;
  int capacity;
};

static void положить(СписокФункций *list, Symbol *fn) {
  fn->is_live = true;
  if (list->count == list->capacity) {
    list->capacity = list->capacity ? list->capacity * 2 : 64;
    list->items = (Symbol **)перевыделить(list->items, (size_t)list->capacity, sizeof(Symbol *));
  }
  list->items[list->count++] = fn;
}

static void пометить_живой(Symbol *root) {
  if (!root->is_function || root->is_live) return;
  СписокФункций work = {};
  положить(&work, root);
  while (work.count > 0) {
    Symbol *fn = work.items[--work.count];
    for (int i = fn->refs.count - 1; i >= 0; i--) {
      Symbol *callee = найти_функцию(fn->refs.items[i]);
      if (callee && !callee->is_live) положить(&work, callee);
    }
  }
  free(work.items);
}

// Of several tentative definitions of one name only one object is kept, and
// none when an initialized definition exists. A kept array of unknown length
// gets one element, as at the end of a C translation unit.
static void убрать_лишние_тендат(void) {
  HashMap defined = {}, best = {};
  for (Symbol *var = глоб_перем; var; var = var->next) {
    if (var->is_function) continue;
    if (var->is_definition && !var->is_tentative) {
      хеш_вставить(&defined, var->name, var);
    } else if (var->is_tentative) {
      Symbol *b = (Symbol *)хеш_получить(&best, var->name);
      if (!b || b->type->size < var->type->size) хеш_вставить(&best, var->name, var);
    }
  }

  Symbol head = {};
  Symbol *cur = &head;
  for (Symbol *var = глоб_перем; var; var = var->next) {
    if (var->is_tentative &&
        (хеш_получить(&defined, var->name) || хеш_получить(&best, var->name) != var))
      continue;
    if (var->is_tentative && var->type->kind == TYPE_ARRAY && var->type->size < 0)
      var->type = array_of(var->type->base, 1);
    cur = cur->next = var;
  }
  cur->next = nullptr;
  глоб_перем = head.next;
  free(defined.buckets);
  free(best.buckets);
}

// Static functions nothing refers to, in the order they were defined (the
// list holds them newest first).
static void предупредить_о_функциях(Symbol *globals) {
  int n = 0;
  for (Symbol *v = globals; v; v = v->next)
    n += v->is_function && v->unused_tok && !v->is_referenced;
  if (!n) return;
  Symbol **order = (Symbol **)выделить((size_t)n, sizeof(Symbol *));
  int i = n;
  for (Symbol *v = globals; v; v = v->next)
    if (v->is_function && v->unused_tok && !v->is_referenced) order[--i] = v;
  for (i = 0; i < n; i++)
    if (!order[i]->unused_allowed && !order[i]->is_constructor_like)
      warn_tok(order[i]->unused_tok, W_UNUSED_FUNCTION,
               "функция '%s' определена, но не используется", order[i]->name);
  free(order);
}

// #pragma GCC visibility push(...)/pop, read between file-scope declarations.
static void прагма_видимости(Token *tok) {
  static Visibility стек[64];
  static int глубина;
  if (literal_of(tok)->value >= 0) {
    if (глубина == 64) error_tok(tok, "слишком глубокая вложенность #pragma GCC visibility");
    стек[глубина++] = прагма_видимость;
    прагма_видимость = (Visibility)literal_of(tok)->value;
  } else {
    if (глубина == 0) error_tok(tok, "#pragma GCC visibility pop без парной push");
    прагма_видимость = стек[--глубина];
  }
}

static bool это_асм_слово(Token *tok) {
  return tok->keyword == KW_asm || equal(tok, "__asm__") || equal(tok, "__asm");
}

// `asm("...");` at file scope: its text goes to the output as written.
static Token *асм_верхнего_уровня_разбор(Token *tok) {
  tok = skip(tok->next, "(");
  if (tok->kind != TOKEN_STR) error_tok(tok, "ожидался строковый литерал");
  массив_строк_добавить(&асм_верхнего_уровня, literal_of(tok)->string_value);
  tok = skip(tok->next, ")");
  return skip(tok, ";");
}

Symbol *parse(Token *tok) {
  зарег_встр_фн();
  объявить_va_list(tok);
  tok = с_читателем_va_arg(tok);
  глоб_перем = nullptr;

  while (tok->kind != TOKEN_EOF) {
    if (это_стат_утверждение(tok)) {
      tok = статическое_утверждение(tok);
      continue;
    }
    отвергнуть_атрибуты_c23(tok);
    // A C23 attribute declaration `[[...]];` declares nothing.
    if (Token *after = после_атрибутов_c23(tok); after != tok && equal(after, ";")) {
      tok = пропустить_атрибуты_c23(tok)->next;
      continue;
    }
    if (equal(tok, "#pragma GCC visibility")) {
      прагма_видимости(tok);
      tok = tok->next;
      continue;
    }
    if (это_асм_слово(tok) && equal(tok->next, "(")) {
      tok = асм_верхнего_уровня_разбор(tok);
      continue;
    }
    DeclAttr attr = {};
    атрибуты_спецификаторов = {};
    Type *basety = спецификатор_типа(&tok, tok, &attr);
    bool без_слов = спец_без_слов;
    if (attr.is_typedef) {
      tok = разбор_типдеф(tok, basety);
      continue;
    }
    // The lookahead reads parameters' specifiers too.
    if (это_функция(tok, basety)) {
      спец_без_слов = без_слов;
      tok = функция(tok, basety, &attr);
      continue;
    }
    if (без_слов)
      if (Token *name = имя_декларатора(tok)) неявный_int_объявления(name);
    tok = глоб_перем_объяв(tok, basety, &attr);
  }

  // An alias needs its target emitted even when only the alias is used,
  // and an ifunc its resolver.
  for (LinkAttr *la = атрибуты_связи; la; la = la->next) {
    Symbol *target = la->alias_target ? найти_функцию(la->alias_target) : nullptr;
    if (target) target->is_root = target->is_referenced = true;
    Symbol *resolver = la->ifunc_resolver ? найти_функцию(la->ifunc_resolver) : nullptr;
    if (resolver) resolver->is_root = resolver->is_referenced = true;
  }
  проверить_потоки();
  предупредить_о_функциях(глоб_перем);
  for (Symbol *var = глоб_перем; var; var = var->next)
    if (var->is_root) пометить_живой(var);
  // The lists of names a function refers to, and of a symbol's versions,
  // are complete: they go with the unit.
  for (Symbol *var = глоб_перем; var; var = var->next)
    отследить_память(var->refs.items);
  for (LinkAttr *la = атрибуты_связи; la; la = la->next)
    отследить_память(la->symvers.items);
  убрать_лишние_тендат();
  return глоб_перем;
}
