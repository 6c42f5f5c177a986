// flow.cpp: which statements of a function body can complete normally, and
// the warnings that follow from it: a non-void function whose closing brace
// is reached, a case that falls into the next label unannounced, a local
// read before anything was stored in it.
//
// The walk is forward: `пройти(s, входит)` says whether control may leave s
// at its end when `входит` says it may enter at its start. A label some goto
// names is taken as reached, a case label as reached when its switch is.
#include "parse.h"

// The innermost loop or switch: where its break and continue lead and
// whether a reachable one was seen.
struct ЦельПотока {
  char *прерви;
  char *продолжи;
  bool прерван;
  bool продолжен;
};

static ЦельПотока цель;
static bool выбор_достижим;

static bool пройти(Node *s, bool входит);

// exit(), abort() and functions declared noreturn.
static bool не_возвращается(Node *fn) {
  if (fn->kind != NODE_VAR || !fn->var->is_function) return false;
  static const char *const известные[] = {"exit", "_exit", "_Exit", "abort"};
  for (const char *name : известные)
    if (!strcmp(fn->var->name, name)) return true;
  return хеш_получить(&не_возвращаются, fn->var->name) != nullptr;
}

// An expression after which control never goes on.
static bool конец_потока(Node *e) {
  if (e->ends_flow) return true;
  switch (e->kind) {
  case NODE_FUNCALL:
    return не_возвращается(e->left);
  case NODE_CAST:
    return конец_потока(e->left);
  case NODE_COMMA:
    return конец_потока(e->left) || конец_потока(e->right);
  case NODE_COND:
    return конец_потока(e->then_branch) && конец_потока(e->else_branch);
  default:
    return false;
  }
}

// The value of a condition known at compile time: 1 true, 0 false, -1 not
// known (no condition is always true).
static int условие_потока(Node *cond) {
  if (!cond) return 1;
  add_type(cond);
  if (!is_integer(cond->type) || !это_конст_выр(cond)) return -1;
  return вычислить(cond) != 0;
}

static bool пройти_список(Node *s, bool входит, bool в_области);

// A loop's body under its own break and continue targets; reports which of
// them a reachable jump took.
static bool пройти_тело(Node *loop, Node *body, bool входит, bool *прерван, bool *продолжен) {
  ЦельПотока сохр = цель;
  цель = {loop->break_label, loop->continue_label, false, false};
  bool выход = пройти(body, входит);
  *прерван = цель.прерван;
  *продолжен = цель.продолжен;
  цель = сохр;
  return выход;
}

static bool пройти_цикл(Node *s, bool входит) {
  int усл = условие_потока(s->condition);
  bool прерван, продолжен;
  // A do statement runs its body before the first test.
  bool в_тело = входит && (усл != 0 || s->kind == NODE_DO);
  bool конец = пройти_тело(s, s->then_branch, в_тело, &прерван, &продолжен);
  if (s->kind == NODE_DO) return прерван || (усл != 1 && (конец || продолжен));
  return прерван || (усл != 1 && (входит || конец || продолжен));
}

static bool пройти_выбор(Node *s, bool входит) {
  ЦельПотока сохр = цель;
  bool сохр_выбор = выбор_достижим;
  цель.прерви = s->break_label;
  цель.прерван = false;
  выбор_достижим = входит;
  // The labels of the switch's own body are looked at, declarations or not.
  Node *b = s->then_branch;
  bool конец = b->kind == NODE_BLOCK ? пройти_список(b->body, false, false) : пройти(b, false);
  bool прерван = цель.прерван;
  сохр.продолжен |= цель.продолжен;
  цель = сохр;
  выбор_достижим = сохр_выбор;
  return конец || прерван || (входит && !s->default_case);
}

static bool пройти_переход(Node *s, bool входит) {
  if (входит && s->unique_label && !s->label_name) {
    if (s->unique_label == цель.прерви) цель.прерван = true;
    if (s->unique_label == цель.продолжи) цель.продолжен = true;
  }
  return false;
}

static bool пройти(Node *s, bool входит) {
  if (!s) return входит;
  switch (s->kind) {
  case NODE_RETURN:
  case NODE_GOTO_EXPR:
    return false;
  case NODE_GOTO:
    return пройти_переход(s, входит);
  case NODE_BLOCK:
    return пройти_список(s->body, входит, s->scope_brace != nullptr);
  case NODE_CASE:
    return пройти(s->left, входит || выбор_достижим);
  case NODE_LABEL:
    return пройти(s->left, входит || s->label_used);
  case NODE_IF: {
    int усл = условие_потока(s->condition);
    bool то = пройти(s->then_branch, входит && усл != 0);
    bool иначе = пройти(s->else_branch, входит && усл != 1);
    return то || иначе;
  }
  case NODE_FOR:
  case NODE_DO:
    return пройти_цикл(s, входит);
  case NODE_SWITCH:
    return пройти_выбор(s, входит);
  case NODE_EXPR_STMT:
    if (конец_потока(s->left)) return false;
    if (s->left->kind == NODE_STMT_EXPR) return пройти_список(s->left->body, входит, true);
    return входит;
  default:
    return входит;
  }
}

// ---------------------------------------------------------------------------
// -Wimplicit-fallthrough

// `x = f()`: the store of a call's value is the call's statement. The one
// conversion looked through is the assignment's own.
static Node *вызов_в_присваивании(Node *e) {
  if (e->kind != NODE_ASSIGN) return nullptr;
  Node *r = e->right;
  if (r->kind == NODE_CAST) r = r->left;
  return r->kind == NODE_FUNCALL ? r : nullptr;
}

// The `:` of the conditional whose `?` is at tok.
static Token *двоеточие(Token *tok) {
  int depth = 0;
  for (Token *t = tok->next; t->kind != TOKEN_EOF; t = t->next) {
    if (equal(t, "(") || equal(t, "[") || equal(t, "{") || equal(t, "?"))
      depth++;
    else if (equal(t, ")") || equal(t, "]") || equal(t, "}"))
      depth--;
    else if (equal(t, ":") && depth-- == 0)
      return t;
  }
  return tok;
}

// The token gcc names for an expression that falls through: the operator
// of an assignment, the `:` of a conditional, the callee of a call, the
// last operand of a comma.
static Token *место_выражения(Node *e) {
  while (e->kind == NODE_CAST || e->kind == NODE_COMMA)
    e = e->kind == NODE_CAST ? e->left : e->right;
  if (e->kind == NODE_STMT_EXPR) {
    Node *last = e->body;
    while (last && last->next)
      last = last->next;
    if (last && last->kind == NODE_EXPR_STMT) return место_выражения(last->left);
  }
  if (e->kind == NODE_COND && equal(e->token, "?")) return двоеточие(e->token);
  if (Node *call = вызов_в_присваивании(e)) return call->token;
  return e->token;
}

static Node *последний_непустой(Node *list);

// Where gcc says the statement s falls through; null when it does not warn
// (nothing there but labels and empty statements, a loop left through
// break, a user label on the way).
static Token *место_провала(Node *s) {
  switch (s->kind) {
  case NODE_BLOCK: {
    if (s->is_fallthrough) return nullptr;
    Node *last = последний_непустой(s->body);
    if (!last) return nullptr;
    // A scope ending in a branching statement is named by its brace.
    if (s->scope_brace && last->kind != NODE_EXPR_STMT && last->kind != NODE_BLOCK &&
        last->kind != NODE_CASE)
      return s->scope_brace;
    return место_провала(last);
  }
  case NODE_CASE:
    return s->left ? место_провала(s->left) : nullptr;
  case NODE_LABEL:
    return nullptr;
  case NODE_EXPR_STMT:
    // A declaration's initialization stands at the declared name, unless
    // a call gives the value.
    if (s->left->kind == NODE_COMMA && s->left->left->kind == NODE_MEMZERO) {
      Node *call = вызов_в_присваивании(s->left->right);
      return call ? call->token : s->token;
    }
    return место_выражения(s->left);
  case NODE_IF: {
    bool то = пройти(s->then_branch, true);
    if (!то && s->else_branch) return место_провала(s->else_branch);
    return s->token->next;
  }
  case NODE_SWITCH:
    return s->token;
  case NODE_FOR:
  case NODE_DO: {
    // `do ... while (0)` is its body.
    if (s->kind == NODE_DO && условие_потока(s->condition) == 0)
      return место_провала(s->then_branch);
    bool прерван = false, продолжен = false;
    пройти_тело(s, s->then_branch, true, &прерван, &продолжен);
    if (прерван || !s->condition) return nullptr;
    return s->condition->token;
  }
  default:
    return s->token;
  }
}

static bool пустой(Node *s) {
  return s->kind == NODE_BLOCK && !s->body && !s->is_fallthrough;
}

static Node *последний_непустой(Node *list) {
  Node *last = nullptr;
  for (Node *s = list; s; s = s->next)
    if (!пустой(s)) last = s;
  return last;
}

// What a case label leads to, past the labels stacked on it.
static Node *после_меток(Node *s) {
  while (s && s->kind == NODE_CASE)
    s = s->left;
  return s;
}

// Falling into a label whose statement jumps at once (a break, a goto, a
// while loop's test) or into an empty last label of the switch does no
// harm, and gcc does not warn of it.
static bool безвредная_цель(Node *label) {
  Node *s = после_меток(label);
  if (!s) return true;
  if (s->kind == NODE_GOTO) return true;
  if (s->kind == NODE_FOR && s->condition) return true;
  return пустой(s) && !label->next;
}

// `prev`, a statement of the switch body that control may leave at its
// end, is followed by the case label `label`.
static void проверить_провал(Node *prev, Node *label) {
  if (label->token->after_fallthrough_comment || безвредная_цель(label)) return;
  if (!warning_enabled(label->token, W_IMPLICIT_FALLTHROUGH)) return;
  ЦельПотока сохр = цель;
  Token *где = место_провала(prev);
  цель = сохр;
  if (!где) return;
  if (warn_tok(где, W_IMPLICIT_FALLTHROUGH, "этот оператор может провалиться в следующую метку"))
    note_tok(label->token, "замечание: здесь");
}

// `в_области`: the list is a block that declares names, where gcc does not
// look for labels fallen into.
static bool пройти_список(Node *s, bool входит, bool в_области) {
  Node *prev = nullptr;
  for (; s; s = s->next) {
    if (s->kind == NODE_CASE && prev && входит && !в_области) проверить_провал(prev, s);
    входит = пройти(s, входит);
    if (!пустой(s)) prev = s;
  }
  return входит;
}

// ---------------------------------------------------------------------------
// -Wuninitialized: a local scalar read before anything was stored in it, on
// the straight-line path from the function's start that gcc follows without
// optimisation. The walk stops at the first statement that branches; what
// only may run (an arm of ?:, the right of && and ||) stores but never warns.

struct Псевдоним {
  Symbol *указатель;
  Symbol *var;
};

// `x += 1` is built as `p = &x, *p = *p + 1` with a hidden p.
static Псевдоним псевдонимы[16];
static int число_псевдонимов;
static bool молча;
static bool стоп;

static Symbol *цель_псевдонима(Node *e) {
  if (e->kind != NODE_DEREF || e->left->kind != NODE_VAR) return nullptr;
  for (int i = число_псевдонимов - 1; i >= 0; i--)
    if (псевдонимы[i].указатель == e->left->var) return псевдонимы[i].var;
  return nullptr;
}

static void прочитано(Symbol *var, Token *где) {
  if (!var->is_local || var->maybe_set) return;
  var->maybe_set = true;
  if (!молча) warn_tok(где, W_UNINITIALIZED, "'%s' используется без инициализации", var->name);
}

static void читать(Node *e, Token *где);

static void читать_молча(Node *e, Token *где) {
  bool сохр = молча;
  молча = true;
  читать(e, где);
  молча = сохр;
}

static bool арифметика(Node *e) {
  return арифм_или_сравнение(e->kind) || e->kind == NODE_NEG || e->kind == NODE_NOT ||
         e->kind == NODE_BITNOT;
}

// The value stored by an assignment: its outermost operation is one
// statement with the store, placed where the store is.
static void читать_значение(Node *e, Token *где) {
  while (e->kind == NODE_CAST && e->type->kind != TYPE_VOID)
    e = e->left;
  if (!арифметика(e)) {
    читать(e, где);
    return;
  }
  читать(e->left, где);
  if (e->right) читать(e->right, где);
}

static void присвоить(Node *e, Token *где) {
  Node *l = e->left;
  Node *r = e->right;
  while (r->kind == NODE_CAST)
    r = r->left;
  if (l->kind == NODE_VAR && !*l->var->name && r->kind == NODE_ADDR && r->left->kind == NODE_VAR &&
      число_псевдонимов < 16) {
    псевдонимы[число_псевдонимов++] = {l->var, r->left->var};
    return;
  }
  читать_значение(e->right, где);
  if (Symbol *x = цель_псевдонима(l))
    x->maybe_set = true;
  else if (l->kind == NODE_VAR)
    l->var->maybe_set = true;
  else
    читать(l, где);
}

static void читать(Node *e, Token *где) {
  if (!e || стоп) return;
  switch (e->kind) {
  case NODE_NUM:
  case NODE_NULL_EXPR:
  case NODE_LABEL_VAL:
    return;
  case NODE_VAR:
    if (e->var->is_local) прочитано(e->var, где ? где : e->token);
    return;
  case NODE_MEMZERO:
    e->var->maybe_set = true;
    return;
  case NODE_ASSIGN:
    присвоить(e, e->token);
    return;
  case NODE_ADDR:
    if (e->left->kind == NODE_VAR)
      e->left->var->maybe_set = true;
    else
      читать(e->left, где);
    return;
  case NODE_DEREF:
    if (Symbol *x = цель_псевдонима(e))
      прочитано(x, где ? где : e->token);
    else
      читать(e->left, e->token);
    return;
  case NODE_MEMBER:
    читать(e->left, где);
    return;
  case NODE_CAST:
    // `(void)x` reads nothing.
    if (e->type->kind == TYPE_VOID && e->left->kind == NODE_VAR) return;
    читать(e->left, где);
    return;
  case NODE_COMMA:
    читать(e->left, где);
    читать(e->right, где);
    return;
  case NODE_FUNCALL:
    if (e->left->kind != NODE_VAR) читать(e->left, e->token);
    for (Node *a = e->args; a; a = a->next)
      читать(a, e->token);
    return;
  case NODE_COND: {
    Token *colon = equal(e->token, "?") ? двоеточие(e->token) : e->token;
    читать(e->condition, colon);
    читать_молча(e->then_branch, colon);
    читать_молча(e->else_branch, colon);
    return;
  }
  case NODE_LOGAND:
  case NODE_LOGOR:
    читать(e->left, e->token);
    читать_молча(e->right, e->token);
    return;
  default:
    if (!арифметика(e)) {
      стоп = true;
      return;
    }
    читать(e->left, e->token);
    if (e->right) читать(e->right, e->token);
    return;
  }
}

// A declaration's initialization `memzero(x), x = value`: placed at the
// declared name.
static void читать_инициализацию(Node *e, Token *где) {
  if (e->kind == NODE_COMMA) {
    читать_инициализацию(e->left, где);
    читать_инициализацию(e->right, где);
  } else if (e->kind == NODE_ASSIGN) {
    читать_значение(e->right, где);
    if (e->left->kind == NODE_VAR) e->left->var->maybe_set = true;
  } else {
    читать(e, где);
  }
}

// Follows s; false once the straight line ends.
static bool неиниц_оператор(Node *s) {
  switch (s->kind) {
  case NODE_BLOCK:
    for (Node *t = s->body; t; t = t->next)
      if (!неиниц_оператор(t)) return false;
    return !стоп;
  case NODE_EXPR_STMT:
    if (s->left->kind == NODE_COMMA && s->left->left->kind == NODE_MEMZERO)
      читать_инициализацию(s->left, s->token);
    else
      читать(s->left, nullptr);
    return !стоп;
  case NODE_RETURN:
    if (s->init) читать(s->init, nullptr);
    читать(s->left, nullptr);
    return false;
  default:
    return false;
  }
}

static bool следим_за(Symbol *v) {
  Type *ty = v->type;
  if (!*v->name || v->is_static || v->asm_register || (qualifiers(ty) & QUAL_VOLATILE))
    return false;
  return is_integer(ty) || is_flonum(ty) || ty->kind == TYPE_PTR;
}

static void проверить_инициализацию(Symbol *fn) {
  if (!warning_enabled(fn->body->token, W_UNINITIALIZED)) return;
  bool param = false;
  for (Symbol *v = fn->locals; v; v = v->next) {
    if (v == fn->params) param = true;
    v->maybe_set = param || v == fn->va_area || v == fn->alloca_bottom || !следим_за(v);
  }
  число_псевдонимов = 0;
  молча = стоп = false;
  неиниц_оператор(fn->body);
}

// ---------------------------------------------------------------------------

static bool это_main(Symbol *fn) {
  return !strcmp(fn->name, "main") || !strcmp(fn->name, "главн");
}

static void проверить_поток(Symbol *fn) {
  цель = {};
  выбор_достижим = false;
  bool конец = пройти(fn->body, true);
  Type *rty = fn->type->return_type;
  // From C99 on, reaching the end of main returns 0.
  if (конец && rty->kind != TYPE_VOID && !(это_main(fn) && !option_old_c))
    warn_tok(fn->body_end, W_RETURN_TYPE,
             "управление достигает конца функции, возвращающей не void");
  проверить_инициализацию(fn);
}

// The definitions in the order they were read.
static Symbol **определения;
static int число_определений;

void запомнить_для_потока(Symbol *fn) {
  определения =
      (Symbol **)перевыделить(определения, (size_t)число_определений + 1, sizeof(Symbol *));
  определения[число_определений++] = fn;
}

// As gcc, which looks at a function's flow when it compiles the function:
// an inline function nothing calls is never compiled, nor is a gnu_inline
// one kept only for inlining.
void проверить_потоки(void) {
  for (int i = 0; i < число_определений; i++) {
    Symbol *fn = определения[i];
    if (fn->is_inline && (!fn->is_referenced || !fn->is_definition)) continue;
    проверить_поток(fn);
  }
  free(определения);
  определения = nullptr;
  число_определений = 0;
}
