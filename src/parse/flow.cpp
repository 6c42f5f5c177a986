// flow.cpp: which statements of a function body can complete normally, and
// the warnings that follow from it: a non-void function whose closing brace
// is reached, and a case that falls into the next label unannounced.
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
static int известное_условие(Node *cond) {
  if (!cond) return 1;
  add_type(cond);
  if (!is_integer(cond->type) || !это_конст_выр(cond)) return -1;
  return вычислить(cond) != 0;
}

static bool пройти_список(Node *s, bool входит);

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
  int усл = известное_условие(s->condition);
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
  bool конец = пройти(s->then_branch, false);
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
    return пройти_список(s->body, входит);
  case NODE_CASE:
    return пройти(s->left, входит || выбор_достижим);
  case NODE_LABEL:
    return пройти(s->left, входит || s->label_used);
  case NODE_IF: {
    int усл = известное_условие(s->condition);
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
    if (s->left->kind == NODE_STMT_EXPR) return пройти_список(s->left->body, входит);
    return входит;
  default:
    return входит;
  }
}

// ---------------------------------------------------------------------------
// -Wimplicit-fallthrough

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
    return last ? место_провала(last) : nullptr;
  }
  case NODE_CASE:
    return s->left ? место_провала(s->left) : nullptr;
  case NODE_LABEL:
    return nullptr;
  case NODE_EXPR_STMT:
    // A declaration's initialization stands at the declared name.
    if (s->left->kind == NODE_COMMA && s->left->left->kind == NODE_MEMZERO) return s->token;
    return место_выражения(s->left);
  case NODE_IF: {
    bool то = пройти(s->then_branch, true);
    if (!то && s->else_branch) return место_провала(s->else_branch);
    return s->token->next;
  }
  case NODE_FOR:
  case NODE_DO:
  case NODE_SWITCH: {
    bool прерван = false, продолжен = false;
    if (s->kind == NODE_SWITCH) {
      ЦельПотока сохр = цель;
      цель.прерви = s->break_label;
      цель.прерван = false;
      bool сохр_выбор = выбор_достижим;
      выбор_достижим = true;
      пройти(s->then_branch, false);
      прерван = цель.прерван;
      выбор_достижим = сохр_выбор;
      цель = сохр;
      return прерван ? nullptr : s->token;
    }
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

static bool пройти_список(Node *s, bool входит) {
  Node *prev = nullptr;
  for (; s; s = s->next) {
    if (s->kind == NODE_CASE && prev && входит) проверить_провал(prev, s);
    входит = пройти(s, входит);
    if (!пустой(s)) prev = s;
  }
  return входит;
}

// ---------------------------------------------------------------------------

static bool это_main(Symbol *fn) {
  return !strcmp(fn->name, "main") || !strcmp(fn->name, "главн");
}

void проверить_поток(Symbol *fn) {
  цель = {};
  выбор_достижим = false;
  bool конец = пройти(fn->body, true);
  Type *rty = fn->type->return_type;
  if (конец && rty->kind != TYPE_VOID && !это_main(fn))
    warn_tok(fn->body_end, W_RETURN_TYPE, "управление достигает конца функции, возвращающей не void");
}
