// stmt.cpp: statements of function bodies: blocks with their declarations,
// selection, iteration, jumps, labels, case ranges, computed goto and asm.
// Every keyword is accepted in its English and its Russian spelling.
#include "parse.h"

Node *акт_выбор;
char *цель_прерви;
char *цель_продолжи;
Node *опред_метки;
Node *ожид_goto;
ScopeExit *тек_выходы;
ScopeExit *выходы_прерви;
ScopeExit *выходы_продолжи;
bool встречен_alloca;
// Whether the compound statement parsed last declared a name.
static bool блок_объявил;

ScopeExit *открыть_выход(void) {
  ScopeExit *e = новая_запись<ScopeExit>();
  e->outer = тек_выходы;
  e->depth = тек_выходы ? тек_выходы->depth + 1 : 1;
  тек_выходы = e;
  return e;
}

// A jump from `from` to `to` enters the scope of a variable-length array
// (C11 6.8.6.1p1): its storage would never have been taken.
static bool входит_в_vla(ScopeExit *from, ScopeExit *to) {
  ScopeExit *join = общий_выход(from, to);
  for (ScopeExit *e = to; e != join; e = e->outer)
    if (e->saved_stack) return true;
  return false;
}

// The targets of break and continue with the scope exits in force there,
// saved and restored around each loop and switch.
struct ЦелиПерехода {
  char *прерви;
  char *продолжи;
  ScopeExit *вых_прерви;
  ScopeExit *вых_продолжи;
};

static ЦелиПерехода текущие_цели(void) {
  return {цель_прерви, цель_продолжи, выходы_прерви, выходы_продолжи};
}

static void вернуть_цели(ЦелиПерехода c) {
  цель_прерви = c.прерви;
  цель_продолжи = c.продолжи;
  выходы_прерви = c.вых_прерви;
  выходы_продолжи = c.вых_продолжи;
}

// Closes the scope exits a block or a for statement opened: control leaving
// its end runs them (`node->exits` up to `entry`). A VLA whose scope calls
// alloca keeps its storage, since that memory must live until the function
// returns.
static void закрыть_выходы(Node *node, ScopeExit *entry, bool alloca_before) {
  node->exits = тек_выходы;
  node->exits_to = entry;
  if (встречен_alloca)
    for (ScopeExit *e = тек_выходы; e != entry; e = e->outer)
      e->keeps_stack = true;
  тек_выходы = entry;
  встречен_alloca |= alloca_before;
}

static bool слово(Token *tok, const char *english, const char *russian) {
  return equal(tok, english) || equal(tok, russian);
}

// `__asm__` and `__asm` are the GNU spellings that headers and code written
// for strict ISO modes use; they are ordinary identifiers to the tokenizer.
static bool это_асм(Token *tok) {
  return tok->keyword == KW_asm || слово(tok, "__asm__", "__asm");
}

static Node *условие_в_скобках(Token **rest, Token *tok, bool в_если) {
  tok = skip(tok, "(");
  Token *start = tok;
  Node *cond = требовать_скаляр(выражение(&tok, tok));
  if (cond->kind == NODE_ASSIGN) проверить_присваивание_в_условии(cond, start, tok);
  проверить_логический_контекст(cond);
  // A condition a macro wrote (glibc's assert, the program's own) is left
  // alone, as gcc leaves it, even around the program's own expression.
  if (!tok->origin) проверить_адрес_как_условие(cond, start, в_если);
  *rest = skip(tok, ")");
  return cond;
}

// Loop bodies see fresh break and continue targets; the caller restores the
// previous ones once the body is parsed.
static void новые_цели_цикла(Node *node) {
  node->break_label = создать_уник_метку();
  node->continue_label = создать_уник_метку();
  цель_прерви = node->break_label;
  цель_продолжи = node->continue_label;
  выходы_прерви = тек_выходы;
  выходы_продолжи = тек_выходы;
}

// A selection or iteration statement is a block, and so is each statement
// in it (C11 6.8.4p3, 6.8.5p5): a tag or enumerator declared in its
// controlling expression or its body is gone after it.
static Node *подоператор(Token **rest, Token *tok) {
  войти_в_обл();
  Node *node = оператор(rest, tok);
  выйти_из_обл();
  return node;
}

static bool есть_очистка(ScopeExit *e) {
  for (; e; e = e->outer)
    if (e->cleanup) return true;
  return false;
}

// With cleanups to run, the value is computed first into a local of its
// own, since a cleanup may change what the expression reads.
static void значение_до_очистки(Node *node, Node *expr) {
  Token *tok = expr->token;
  if (expr->type->kind == TYPE_VOID) {
    node->init = создать_ун_узел(NODE_EXPR_STMT, expr, tok);
    return;
  }
  Symbol *tmp = создать_лок_перем((char *)"", expr->type);
  node->init = создать_ун_узел(
      NODE_EXPR_STMT, создать_бин_узел(NODE_ASSIGN, создать_узел_перем(tmp, tok), expr, tok), tok);
  add_type(node->init);
  node->left = создать_узел_перем(tmp, tok);
  add_type(node->left);
}

static Node *оператор_возврата(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_RETURN, tok);
  node->exits = тек_выходы;
  Type *ty = акт_функция->type->return_type;
  if (consume(rest, tok->next, ";")) {
    if (ty->kind != TYPE_VOID)
      warn_tok(tok, W_NONE, "'return' без значения в функции, возвращающей не void");
    return node;
  }
  Token *start = tok->next;
  Node *expr = выражение(&tok, tok->next);
  *rest = skip(tok, ";");
  add_type(expr);
  if (ty->kind == TYPE_VOID && expr->type->kind != TYPE_VOID)
    warn_tok(start, W_NONE, "'return' со значением в функции, возвращающей void");
  else if (ty->kind != TYPE_VOID)
    проверить_преобразование(start, ty, expr, "возврате", 0, nullptr);
  проверить_возврат_адреса(start, expr);
  if ((expr->type->kind != TYPE_STRUCT && expr->type->kind != TYPE_UNION) || is_complex(ty))
    expr = new_cast(expr, ty);
  else
    expr = значение_атомарного(expr);
  if (есть_очистка(тек_выходы))
    значение_до_очистки(node, expr);
  else
    node->left = expr;
  return node;
}

static Node *оператор_если(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_IF, tok);
  войти_в_обл();
  node->condition = условие_в_скобках(&tok, tok->next, true);
  проверить_пустое_тело(tok, "if");
  node->then_branch = подоператор(&tok, tok);
  if (tok->keyword == KW_else) {
    проверить_пустое_тело(tok->next, "else");
    node->else_branch = подоператор(&tok, tok->next);
  }
  выйти_из_обл();
  *rest = tok;
  return node;
}

// The case labels of the switches being parsed, the innermost one's from
// начало_случаев on.
static Node **видимые_случаи;
static int число_случаев, ёмкость_случаев, начало_случаев;

static Node *оператор_выбора(Token **rest, Token *tok) {
  войти_в_обл();
  Node *node = создать_узел(NODE_SWITCH, tok);
  node->exits = тек_выходы;
  tok = skip(tok->next, "(");
  node->condition = выражение(&tok, tok);
  tok = skip(tok, ")");
  add_type(node->condition);
  if (!is_integer(node->condition->type))
    error_tok(node->condition->token, "управляющее выражение выбора должно быть целым");
  // The controlling value is promoted: a bit-field narrower than int is
  // switched on as an int, whatever its declared type, and the case values
  // are converted to that.
  Node *src = node->condition;
  while (src->kind == NODE_COMMA || src->kind == NODE_ASSIGN)
    src = src->kind == NODE_COMMA ? src->right : src->left;
  if (src->kind == NODE_MEMBER && src->member->is_bitfield && src->member->bit_width < 32 &&
      node->condition->type->size == 8) {
    node->condition = new_cast(node->condition, ty_int);
    add_type(node->condition);
  }

  Node *пред_выбор = акт_выбор;
  ЦелиПерехода пред = текущие_цели();
  int пред_начало = начало_случаев;
  начало_случаев = число_случаев;
  акт_выбор = node;
  node->break_label = создать_уник_метку();
  цель_прерви = node->break_label;
  выходы_прерви = тек_выходы;
  node->then_branch = подоператор(rest, tok);
  число_случаев = начало_случаев;
  начало_случаев = пред_начало;
  акт_выбор = пред_выбор;
  вернуть_цели(пред);
  выйти_из_обл();
  return node;
}

// Under a 128-bit controlling expression a case value is converted to its
// type in full; the code generator compares both halves.
static u128 значение_случая_128(Token **rest, Token *tok) {
  Node *node = условное(rest, tok);
  свернуть_смещения(node);
  return вычислить128(new_cast(node, акт_выбор->condition->type));
}

static void диапазон_случая_128(Token **rest, Token *tok, Node *node) {
  u128 begin = значение_случая_128(&tok, tok);
  u128 end = begin;
  if (equal(tok, "...")) {
    end = значение_случая_128(&tok, tok->next);
    // Flipping the sign bit maps the signed order onto the unsigned one.
    u128 flip = акт_выбор->condition->type->is_unsigned ? 0 : (u128)1 << 127;
    if ((end ^ flip) < (begin ^ flip)) error_tok(tok, "указан пустой диапазон случая");
  }
  node->case_begin = (int64_t)(uint64_t)begin;
  node->case_begin_hi = (int64_t)(uint64_t)(begin >> 64);
  node->case_end = (int64_t)(uint64_t)end;
  node->case_end_hi = (int64_t)(uint64_t)(end >> 64);
  *rest = tok;
}

// A case value is converted to the type of the controlling expression: an
// 8-byte switch compares all 64 bits, a narrower one the low 32.
static int64_t значение_случая(Token **rest, Token *tok) {
  int64_t value = const_expr(rest, tok);
  if (акт_выбор->condition->type->size == 8) return value;
  return (int64_t)(int32_t)(uint32_t)value;
}

// The statement after a label or case. A label directly before the closing
// brace of a block labels an empty statement, as C23 and gcc allow
// (`out: }`).
// A label may also stand before a declaration, as C23 and gcc in every
// mode allow, but only among a block's items: it labels an empty statement,
// and the block reads the declaration after it. `if (x) l: int y;` stays an
// error. `в_блоке` tells a label among a block's items (perhaps after other
// labels) from the body of if, while, for or another label.
static bool метка_в_блоке;

static Node *оператор_после_метки(Token **rest, Token *tok, bool в_блоке) {
  tok = атрибуты_метки(tok);
  bool объявление = это_имя_типа(tok) && !equal(tok->next, ":");
  if (в_блоке && (equal(tok, "}") || объявление)) {
    *rest = tok;
    return создать_узел(NODE_BLOCK, tok);
  }
  метка_в_блоке = в_блоке;
  return оператор(rest, tok);
}

// A case label inside the scope of a VLA declared in the switch body would
// be reached without the array's storage.
static void проверить_вход_выбора(Token *tok) {
  if (входит_в_vla(акт_выбор->exits, тек_выходы))
    error_tok(tok, "выбор переходит в область видимости идентификатора изменяемого типа");
}

// A case value as a number whose signed order is the order of the values in
// the controlling type.
static u128 ключ_случая(int64_t lo, int64_t hi) {
  Type *ty = акт_выбор->condition->type;
  if (is_int128(ty)) {
    u128 v = (u128)(uint64_t)hi << 64 | (uint64_t)lo;
    return ty->is_unsigned ? v : v ^ (u128)1 << 127;
  }
  uint64_t v = (uint64_t)lo;
  if (ty->size != 8) v = ty->is_unsigned ? (uint32_t)v : (uint64_t)(int64_t)(int32_t)v;
  return ty->is_unsigned ? v : v ^ (uint64_t)1 << 63;
}

// C allows each value once in a switch: a repeated one, or a range that
// overlaps an earlier label, is an error pointing back at the earlier one.
// The labels are seen here in source order (a case joins the switch's list
// only after the statement it labels, which may hold the next case).
static void проверить_повтор_случая(Node *node) {
  u128 lo = ключ_случая(node->case_begin, node->case_begin_hi);
  u128 hi = ключ_случая(node->case_end, node->case_end_hi);
  Node *first = nullptr;
  for (int i = начало_случаев; i < число_случаев && !first; i++) {
    Node *c = видимые_случаи[i];
    if (ключ_случая(c->case_begin, c->case_begin_hi) <= hi &&
        lo <= ключ_случая(c->case_end, c->case_end_hi))
      first = c;
  }
  if (число_случаев == ёмкость_случаев) {
    ёмкость_случаев = ёмкость_случаев ? ёмкость_случаев * 2 : 64;
    видимые_случаи = (Node **)перевыделить(видимые_случаи, (size_t)ёмкость_случаев, sizeof(Node *));
  }
  видимые_случаи[число_случаев++] = node;
  if (!first) return;
  // An error with a note at the earlier label, as gcc gives it.
  if (lo != hi) {
    note_tok(node->token, "повторное (или перекрывающееся) значение случая (case)");
    note_tok(first->token, "замечание: это первый случай, перекрывающий это значение");
  } else {
    note_tok(node->token, "повторное значение случая (case)");
    note_tok(first->token, "замечание: впервые использовано здесь");
  }
  exit(1);
}

static Node *оператор_случая(Token **rest, Token *tok, bool в_блоке) {
  if (!акт_выбор) error_tok(tok, "бесхозный случай (case) вне выбора");
  проверить_вход_выбора(tok);
  Node *node = создать_узел(NODE_CASE, tok);
  if (is_int128(акт_выбор->condition->type)) {
    диапазон_случая_128(&tok, tok->next, node);
    проверить_повтор_случая(node);
    tok = skip(tok, ":");
    node->label_name = создать_уник_метку();
    node->left = оператор_после_метки(rest, tok, в_блоке);
    node->case_next = акт_выбор->case_next;
    акт_выбор->case_next = node;
    return node;
  }
  int64_t begin = значение_случая(&tok, tok->next);
  int64_t end = begin;
  if (equal(tok, "...")) {
    end = значение_случая(&tok, tok->next);
    bool пусто = акт_выбор->condition->type->size == 8 && акт_выбор->condition->type->is_unsigned
                     ? (uint64_t)end < (uint64_t)begin
                     : end < begin;
    if (пусто) error_tok(tok, "указан пустой диапазон случая");
  }
  node->case_begin = begin;
  node->case_end = end;
  проверить_повтор_случая(node);
  tok = skip(tok, ":");
  node->label_name = создать_уник_метку();
  node->left = оператор_после_метки(rest, tok, в_блоке);
  node->case_next = акт_выбор->case_next;
  акт_выбор->case_next = node;
  return node;
}

static Node *оператор_умолч(Token **rest, Token *tok, bool в_блоке) {
  if (!акт_выбор) error_tok(tok, "бесхозный умолч (default) вне выбора");
  проверить_вход_выбора(tok);
  if (акт_выбор->default_case) {
    note_tok(tok, "несколько меток умолч (default) в одном выборе");
    note_tok(акт_выбор->default_case->token, "замечание: это первая метка умолч (default)");
    exit(1);
  }
  Node *node = создать_узел(NODE_CASE, tok);
  tok = skip(tok->next, ":");
  node->label_name = создать_уник_метку();
  // Known before the statement it labels, which may hold another default.
  акт_выбор->default_case = node;
  node->left = оператор_после_метки(rest, tok, в_блоке);
  return node;
}

static Node *оператор_для(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_FOR, tok);
  tok = skip(tok->next, "(");
  войти_в_обл();
  ЦелиПерехода пред = текущие_цели();
  ScopeExit *вход = тек_выходы;
  bool пред_alloca = встречен_alloca;
  встречен_alloca = false;
  Symbol *до_области = лок_перем;
  int открыта = открыть_область_для_отладки();
  новые_цели_цикла(node);

  if (это_имя_типа(tok)) {
    атрибуты_спецификаторов.cleanup = nullptr;
    Type *basety = спецификатор_типа(&tok, tok, nullptr);
    node->init = объявление(&tok, tok, basety, nullptr);
  } else {
    node->init = выр_оператор(&tok, tok);
  }
  // break and continue stay inside the scope of what the init declares; its
  // exits run after the loop.
  выходы_прерви = тек_выходы;
  выходы_продолжи = тек_выходы;
  if (!equal(tok, ";")) {
    Token *start = tok;
    node->condition = требовать_скаляр(выражение(&tok, tok));
    проверить_логический_контекст(node->condition);
    проверить_адрес_как_условие(node->condition, start, false);
  }
  tok = skip(tok, ";");
  if (!equal(tok, ")")) {
    node->step = выражение(&tok, tok);
    учесть_запись(node->step);
  }
  tok = skip(tok, ")");
  node->then_branch = подоператор(rest, tok);

  закрыть_выходы(node, вход, пред_alloca);
  запомнить_область_для_отладки(node, до_области, открыта);
  выйти_из_обл();
  вернуть_цели(пред);
  return node;
}

static Node *оператор_пока(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_FOR, tok);
  войти_в_обл();
  node->condition = условие_в_скобках(&tok, tok->next, false);
  ЦелиПерехода пред = текущие_цели();
  новые_цели_цикла(node);
  node->then_branch = подоператор(rest, tok);
  вернуть_цели(пред);
  выйти_из_обл();
  return node;
}

static Node *оператор_делай(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_DO, tok);
  войти_в_обл();
  ЦелиПерехода пред = текущие_цели();
  новые_цели_цикла(node);
  проверить_пустое_тело(tok->next, "do");
  node->then_branch = подоператор(&tok, tok->next);
  вернуть_цели(пред);
  if (tok->keyword != KW_while) error_tok(tok, "ожидался 'while' (или 'пока')");
  node->condition = условие_в_скобках(&tok, tok->next, false);
  выйти_из_обл();
  *rest = skip(tok, ";");
  return node;
}

// Local labels: `__label__ out;` at the head of a block (or of a statement
// expression) makes `out` in that block a label of its own, so a macro that
// defines one can be expanded twice in a function. Such a name is matched
// through a spelling no identifier has, "out@N".
struct ЛокальнаяМетка {
  ЛокальнаяМетка *outer;
  Token *name;
  char *spelling;
};
static ЛокальнаяМетка *локальные_метки;
static int счётчик_локальных_меток;

char *имя_метки(Token *tok) {
  char *name = извлечь_ид(tok);
  for (ЛокальнаяМетка *l = локальные_метки; l; l = l->outer)
    if (l->name->length == tok->length && !memcmp(l->name->start, tok->start, (size_t)tok->length))
      return l->spelling;
  return name;
}

static Node *объявление_локальных_меток(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_BLOCK, tok);
  tok = tok->next;
  do {
    ЛокальнаяМетка *l = новая_запись<ЛокальнаяМетка>();
    l->name = tok;
    l->spelling = формат_в_единице("%s@%d", извлечь_ид(tok), ++счётчик_локальных_меток);
    l->outer = локальные_метки;
    локальные_метки = l;
    tok = tok->next;
  } while (consume(&tok, tok, ","));
  *rest = skip(tok, ";");
  return node;
}

static Node *оператор_перехода(Token **rest, Token *tok) {
  if (equal(tok->next, "*")) {
    Node *node = создать_узел(NODE_GOTO_EXPR, tok);
    node->left = выражение(&tok, tok->next->next);
    *rest = skip(tok, ";");
    return node;
  }
  Node *node = создать_узел(NODE_GOTO, tok);
  node->exits = тек_выходы;
  node->label_name = имя_метки(tok->next);
  node->goto_next = ожид_goto;
  ожид_goto = node;
  *rest = skip(tok->next->next, ";");
  return node;
}

static Node *переход_к(char *label, ScopeExit *exits_to, Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_GOTO, tok);
  node->unique_label = label;
  node->exits = тек_выходы;
  node->exits_to = exits_to;
  *rest = skip(tok->next, ";");
  return node;
}

static Node *помеченный_оператор(Token **rest, Token *tok, bool в_блоке) {
  Node *node = создать_узел(NODE_LABEL, tok);
  node->label_name = имя_метки(tok);
  node->unique_label = создать_уник_метку();
  node->exits = тек_выходы;
  node->left = оператор_после_метки(rest, tok->next->next, в_блоке);
  node->goto_next = опред_метки;
  опред_метки = node;
  return node;
}

// The tokens at tok spell `words`, "*" standing for fallthrough or
// __fallthrough__.
static bool читается(Token *tok, const char *const *words, int n) {
  for (int i = 0; i < n; i++, tok = tok->next) {
    bool ok = strcmp(words[i], "*") ? equal(tok, words[i])
                                    : equal(tok, "fallthrough") || equal(tok, "__fallthrough__");
    if (!ok) return false;
  }
  return true;
}

// `__attribute__((fallthrough));`, and `[[fallthrough]];` which gcc takes
// in the older modes too: falling into the next label is meant.
static bool атрибут_провала(Token *tok) {
  static const char *const gnu[] = {"(", "(", "*", ")", ")", ";"};
  static const char *const c23[] = {"[", "[", "*", "]", "]", ";"};
  if (tok->keyword == KW_gnu_attribute || equal(tok, "__attribute"))
    return читается(tok->next, gnu, 6);
  return читается(tok, c23, 6);
}

static Node *оператор_провала(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_BLOCK, tok);
  node->is_fallthrough = true;
  while (!equal(tok, ";"))
    tok = tok->next;
  *rest = tok->next;
  return node;
}

static Node *разбор_оператора(Token **rest, Token *tok) {
  bool в_блоке = метка_в_блоке;
  метка_в_блоке = false;
  отвергнуть_атрибуты_c23(tok);
  if (атрибут_провала(tok)) return оператор_провала(rest, tok);
  // C23 attributes of a statement (`[[fallthrough]];`) or of a label.
  if (equal(tok, "[") && equal(tok->next, "[")) {
    метка_в_блоке = в_блоке;
    return оператор(rest, пропустить_атрибуты_c23(tok));
  }
  if (equal(tok, "__label__")) return объявление_локальных_меток(rest, tok);
  if (tok->keyword == KW_return) return оператор_возврата(rest, tok);
  if (tok->keyword == KW_if) return оператор_если(rest, tok);
  if (tok->keyword == KW_switch) return оператор_выбора(rest, tok);
  if (tok->keyword == KW_case) return оператор_случая(rest, tok, в_блоке);
  if (tok->keyword == KW_default) return оператор_умолч(rest, tok, в_блоке);
  if (tok->keyword == KW_for) return оператор_для(rest, tok);
  if (tok->keyword == KW_while) return оператор_пока(rest, tok);
  if (tok->keyword == KW_do) return оператор_делай(rest, tok);
  if (это_асм(tok)) {
    // The statement's own `;` belongs to it, so `if (c) asm("nop"); else`
    // keeps its else.
    Node *node = разбор_асм(&tok, tok);
    *rest = skip(tok, ";");
    return node;
  }
  if (tok->keyword == KW_goto) return оператор_перехода(rest, tok);
  if (tok->keyword == KW_break) {
    if (!цель_прерви) error_tok(tok, "бесхозный прерви (break) вне цикла или выбора");
    return переход_к(цель_прерви, выходы_прерви, rest, tok);
  }
  if (tok->keyword == KW_continue) {
    if (!цель_продолжи) error_tok(tok, "бесхозный продолжи (continue) вне цикла");
    return переход_к(цель_продолжи, выходы_продолжи, rest, tok);
  }
  if (tok->kind == TOKEN_IDENT && equal(tok->next, ":"))
    return помеченный_оператор(rest, tok, в_блоке);
  if (equal(tok, "{")) {
    Node *block = составной_оператор(rest, tok->next);
    if (блок_объявил) block->scope_brace = tok;
    return block;
  }
  if (это_стат_утверждение(tok)) {
    *rest = статическое_утверждение(tok);
    return создать_узел(NODE_BLOCK, tok);
  }
  return выр_оператор(rest, tok);
}

Node *оператор(Token **rest, Token *tok) {
  Глубина глубина(tok, 4);
  Node *node = разбор_оператора(rest, tok);
  return node;
}

Node *выр_оператор(Token **rest, Token *tok) {
  if (equal(tok, ";")) {
    *rest = tok->next;
    return создать_узел(NODE_BLOCK, tok);
  }
  Node *node = создать_узел(NODE_EXPR_STMT, tok);
  node->left = выражение(&tok, tok);
  учесть_запись(node->left);
  *rest = skip(tok, ";");
  return node;
}

// A declaration inside a block; returns its node, or null when it only binds
// names (typedefs of fixed size, prototypes, extern declarations).
static Node *объявление_в_блоке(Token **rest, Token *tok) {
  DeclAttr attr = {};
  атрибуты_спецификаторов.cleanup = nullptr;
  Type *basety = спецификатор_типа(&tok, tok, &attr);
  if (attr.is_typedef) return типдеф_в_блоке(rest, tok, basety);
  if (это_функция(tok, basety)) {
    *rest = функция(tok, basety, &attr);
    return nullptr;
  }
  if (attr.is_extern) {
    *rest = глоб_перем_объяв(tok, basety, &attr);
    return nullptr;
  }
  return объявление(rest, tok, basety, &attr);
}

Token *последняя_закрывающая;
static bool блок_со_значением;

Node *составной_оператор(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_BLOCK, tok);
  Node head = {};
  Node *cur = &head;
  войти_в_обл();
  ScopeExit *вход = тек_выходы;
  bool пред_alloca = встречен_alloca;
  встречен_alloca = false;
  Symbol *до_области = лок_перем;
  int открыта = открыть_область_для_отладки();
  // The last statement of `({ ... })` is its value, not a statement
  // without effect.
  bool значение_блока = блок_со_значением;
  блок_со_значением = false;
  ЛокальнаяМетка *внешние_метки = локальные_метки;
  while (!equal(tok, "}")) {
    if (tok->kind == TOKEN_EOF) skip(tok, "}");
    if (cur != &head) проверить_эффект(cur);
    Node *stmt;
    // `T:` with a typedef name T is a label, not a declaration.
    if (это_имя_типа(tok) && !equal(tok->next, ":") && !атрибут_провала(tok))
      stmt = объявление_в_блоке(&tok, tok);
    else {
      метка_в_блоке = true;
      stmt = оператор(&tok, tok);
    }
    if (!stmt) continue;
    cur = cur->next = stmt;
    add_type(stmt);
  }
  if (cur != &head && !значение_блока) проверить_эффект(cur);
  закрыть_выходы(node, вход, пред_alloca);
  запомнить_область_для_отладки(node, до_области, открыта);
  последняя_закрывающая = tok;
  блок_объявил = тек_обл->declared;
  локальные_метки = внешние_метки;
  выйти_из_обл();
  node->body = head.next;
  *rest = tok->next;
  return node;
}

// The statements of a statement expression `({ ... })`, tok at the first
// token after "{". When leaving its block runs scope exits, the value of
// the last expression is kept in a local of its own across them:
// `tmp = last; <exits>; tmp`, the exits carried by an empty block.
// `({ ...; out: v; })` yields v, as in gcc: the labels of the last statement
// are moved before it, labelling an empty statement, so that the value's
// expression statement comes last.
static void отделить_метки_значения(Node *block) {
  Node **slot = &block->body;
  while (*slot && (*slot)->next)
    slot = &(*slot)->next;
  Node *last = *slot, *inner = last;
  if (!last || (last->kind != NODE_LABEL && last->kind != NODE_CASE)) return;
  while (inner->left && (inner->left->kind == NODE_LABEL || inner->left->kind == NODE_CASE))
    inner = inner->left;
  if (!inner->left || inner->left->kind != NODE_EXPR_STMT) return;
  Node *value = inner->left;
  inner->left = создать_узел(NODE_BLOCK, value->token);
  last->next = value;
}

Node *тело_выражения_инструкции(Token **rest, Token *tok) {
  блок_со_значением = true;
  Node *block = составной_оператор(rest, tok);
  отделить_метки_значения(block);
  if (block->exits == block->exits_to) return block->body;
  Node *exits = создать_узел(NODE_BLOCK, block->token);
  exits->exits = block->exits;
  exits->exits_to = block->exits_to;
  Node head = {};
  head.next = block->body;
  Node *last = &head;
  while (last->next && last->next->next)
    last = last->next;
  Node *stmt = last->next;
  if (!stmt || stmt->kind != NODE_EXPR_STMT) {
    (stmt ? stmt : last)->next = exits;
    return head.next;
  }
  Node *value = stmt->left;
  Token *vtok = value->token;
  Node *result;
  if (value->type->kind == TYPE_VOID) {
    result = new_cast(создать_число(0, vtok), ty_void);
  } else {
    Type *ty = value->type;
    if (ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA)
      ty = pointer_to(ty->base);
    else if (ty->kind == TYPE_FUNC)
      ty = pointer_to(ty);
    Symbol *tmp = создать_лок_перем((char *)"", ty);
    stmt->left = создать_бин_узел(NODE_ASSIGN, создать_узел_перем(tmp, vtok),
                                  ty == value->type ? value : new_cast(value, ty), vtok);
    add_type(stmt);
    result = создать_узел_перем(tmp, vtok);
  }
  stmt->next = exits;
  exits->next = создать_ун_узел(NODE_EXPR_STMT, result, vtok);
  add_type(exits->next);
  return head.next;
}

static bool асм_квалификатор(Token *tok, bool *is_goto) {
  if (tok->keyword == KW_goto) {
    *is_goto = true;
    return true;
  }
  return tok->keyword == KW_volatile || tok->keyword == KW_inline ||
         слово(tok, "__volatile__", "__inline__") || equal(tok, "__volatile") ||
         equal(tok, "__inline");
}

static char *строка_асм(Token *tok) {
  if (tok->kind != TOKEN_STR || literal_of(tok)->type->base->kind != TYPE_CHAR)
    error_tok(tok, "ожидался строковый литерал");
  return literal_of(tok)->string_value;
}

// An address constant an "i" operand may take: a global's or a function's
// address, printed as its symbol.
static char *адрес_символа(Node *node) {
  while (node->kind == NODE_CAST)
    node = node->left;
  if (node->kind == NODE_ADDR) node = node->left;
  if (node->kind != NODE_VAR || node->var->is_local || node->var->is_tls) return nullptr;
  return node->var->name;
}

static void оценить_константу(AsmOperand *op) {
  Type *ty = op->expr->type;
  if (!is_integer(ty) && ty->kind != TYPE_PTR && ty->kind != TYPE_ARRAY && ty->kind != TYPE_FUNC)
    return;
  if (это_конст_выр(op->expr)) {
    op->is_constant = true;
    op->value = вычислить(op->expr);
    return;
  }
  op->label = адрес_символа(op->expr);
  op->is_constant = op->label != nullptr;
}

// `[name] "constraint" (expression)`, separated by commas, up to the next
// `:` or `)`.
static Token *операнды_асм(Token *tok, AsmStmt *st, bool outputs) {
  int first = st->count;
  while (!equal(tok, ":") && !equal(tok, ")")) {
    if (st->count > first) tok = skip(tok, ",");
    st->operands =
        (AsmOperand *)перевыделить(st->operands, (size_t)st->count + 1, sizeof(AsmOperand));
    AsmOperand *op = &st->operands[st->count++];
    *op = {};
    if (equal(tok, "[")) {
      op->name = извлечь_ид(tok->next);
      tok = skip(tok->next->next, "]");
    }
    op->token = tok;
    op->constraint = строка_асм(tok);
    op->is_output = outputs;
    tok = skip(tok->next, "(");
    op->expr = выражение(&tok, tok);
    add_type(op->expr);
    tok = skip(tok, ")");
    if (!outputs) оценить_константу(op);
  }
  return tok;
}

// Besides registers, a clobber may name the flags and memory.
static bool затираемое_имя(const char *name) {
  static const char *const прочие[] = {"memory", "cc",   "flags",  "dirflag",
                                       "fpsr",   "fpcr", "redzone"};
  for (const char *p : прочие)
    if (!strcmp(name, p)) return true;
  return асм_регистр(name) >= 0;
}

static Token *затираемые_асм(Token *tok, AsmStmt *st) {
  while (!equal(tok, ":") && !equal(tok, ")")) {
    if (st->clobber_count) tok = skip(tok, ",");
    int n = st->clobber_count + 1;
    st->clobbers = (char **)перевыделить(st->clobbers, (size_t)n, sizeof(char *));
    st->clobber_tokens = (Token **)перевыделить(st->clobber_tokens, (size_t)n, sizeof(Token *));
    st->clobbers[st->clobber_count] = строка_асм(tok);
    if (!затираемое_имя(st->clobbers[st->clobber_count]))
      error_tok(tok, "неизвестное имя регистра '%s' в asm", st->clobbers[st->clobber_count]);
    st->clobber_tokens[st->clobber_count++] = tok;
    tok = tok->next;
  }
  return tok;
}

// The labels of an asm goto are resolved as gotos are, once the function's
// labels are all known.
static Token *метки_асм(Token *tok, Token *before, AsmStmt *st) {
  while (!equal(tok, ")")) {
    if (st->label_count) {
      before = tok;
      tok = skip(tok, ",");
    }
    // Like a goto's: the token before the name, and the scope exits that a
    // jump from here runs.
    Node *x = создать_узел(NODE_GOTO, before);
    x->exits = тек_выходы;
    x->label_name = имя_метки(tok);
    x->goto_next = ожид_goto;
    ожид_goto = x;
    st->labels = (Node **)перевыделить(st->labels, (size_t)st->label_count + 1, sizeof(Node *));
    st->labels[st->label_count++] = x;
    before = tok;
    tok = tok->next;
  }
  return tok;
}

static Token *расширенный_асм(Token *tok, Node *node, Token *templ, bool is_goto) {
  AsmStmt *st = новая_запись<AsmStmt>();
  st->template_token = templ;
  node->asm_stmt = st;
  tok = операнды_асм(tok->next, st, true);
  st->outputs = st->count;
  if (consume(&tok, tok, ":")) tok = операнды_асм(tok, st, false);
  if (consume(&tok, tok, ":")) tok = затираемые_асм(tok, st);
  Token *colon = tok;
  if (is_goto && consume(&tok, tok, ":")) tok = метки_асм(tok, colon, st);
  // The arrays are complete: they go with the unit.
  отследить_память(st->operands);
  отследить_память(st->clobbers);
  отследить_память(st->clobber_tokens);
  отследить_память(st->labels);
  return tok;
}

// A bit-field output goes through a local of its type, as in gcc: the asm
// writes the local (read from the field first for "+"), and the field is
// assigned after it; the struct's address is taken once.
static Node *выходы_в_битовые_поля(Node *node) {
  AsmStmt *st = node->asm_stmt;
  Node head = {}, tail = {};
  Node *before = &head, *after = &tail;
  for (int i = 0; st && i < st->outputs; i++) {
    AsmOperand *op = &st->operands[i];
    Node *e = op->expr;
    if (e->kind != NODE_MEMBER || !e->member->is_bitfield) continue;
    Token *t = e->token;
    add_type(e->left);
    Symbol *p = создать_лок_перем((char *)"", pointer_to(e->left->type));
    Symbol *v = создать_лок_перем((char *)"", e->member->type);
    auto field = [&]() {
      Node *m =
          создать_ун_узел(NODE_MEMBER, создать_ун_узел(NODE_DEREF, создать_узел_перем(p, t), t), t);
      m->member = e->member;
      return m;
    };
    auto statement = [&](Node *expr) {
      Node *s = создать_ун_узел(NODE_EXPR_STMT, expr, t);
      add_type(s);
      return s;
    };
    Node *addr = создать_бин_узел(NODE_ASSIGN, создать_узел_перем(p, t),
                                  создать_ун_узел(NODE_ADDR, e->left, t), t);
    before = before->next = statement(addr);
    if (strchr(op->constraint, '+'))
      before = before->next =
          statement(создать_бин_узел(NODE_ASSIGN, создать_узел_перем(v, t), field(), t));
    after = after->next =
        statement(создать_бин_узел(NODE_ASSIGN, field(), создать_узел_перем(v, t), t));
    op->expr = создать_узел_перем(v, t);
    add_type(op->expr);
  }
  if (!head.next) return node;
  before->next = node;
  node->next = tail.next;
  Node *block = создать_узел(NODE_BLOCK, node->token);
  block->body = head.next;
  return block;
}

Node *разбор_асм(Token **rest, Token *tok) {
  Node *node = создать_узел(NODE_ASM, tok);
  bool is_goto = false;
  tok = tok->next;
  while (асм_квалификатор(tok, &is_goto))
    tok = tok->next;
  tok = skip(tok, "(");
  Token *templ = tok;
  node->asm_text = строка_асм(tok);
  tok = tok->next;
  if (equal(tok, ":")) tok = расширенный_асм(tok, node, templ, is_goto);
  *rest = skip(tok, ")");
  return выходы_в_битовые_поля(node);
}

// A name defined twice resolves to the definition nearest the head of the
// list, as a search from the head would find. The map keeps a function with
// thousands of labels and gotos linear.
// Labels no goto names, in the order they were written (the list holds
// them newest first).
static void предупредить_о_метках(Node *labels) {
  int n = 0;
  for (Node *l = labels; l; l = l->goto_next)
    if (!l->label_used) n++;
  if (!n) return;
  Node **order = (Node **)выделить((size_t)n, sizeof(Node *));
  int i = n;
  for (Node *l = labels; l; l = l->goto_next)
    if (!l->label_used) order[--i] = l;
  for (i = 0; i < n; i++)
    warn_tok(order[i]->token, W_UNUSED_LABEL, "метка '%.*s' определена, но не используется",
             order[i]->token->length, order[i]->token->start);
  free(order);
}

void связать_метки(void) {
  HashMap labels = {};
  for (Node *label = опред_метки; label; label = label->goto_next) {
    Node *other = (Node *)хеш_получить(&labels, label->label_name);
    if (!other) {
      хеш_вставить(&labels, label->label_name, label);
      continue;
    }
    // A label names one place in its function; the later one in the
    // source is the error (a label inside another's statement was listed
    // first).
    Node *first = other->token->diag_seq < label->token->diag_seq ? other : label;
    Node *second = first == other ? label : other;
    note_tok(second->token, "повторная метка '%s'", second->label_name);
    note_tok(first->token, "замечание: прежнее определение '%s' было здесь", first->label_name);
    exit(1);
  }
  for (Node *x = ожид_goto; x; x = x->goto_next) {
    Node *label = (Node *)хеш_получить(&labels, x->label_name);
    if (!label)
      error_tok(x->token->next, "использование необъявленной метки '%s'",
                извлечь_ид(x->token->next));
    x->unique_label = label->unique_label;
    x->exits_to = label->exits;
    if (x->kind == NODE_GOTO && входит_в_vla(x->exits, label->exits))
      error_tok(x->token, "переход в область видимости идентификатора изменяемого типа");
    label->label_used = true;
  }
  предупредить_о_метках(опред_метки);
  free(labels.buckets);
  ожид_goto = nullptr;
  опред_метки = nullptr;
}
