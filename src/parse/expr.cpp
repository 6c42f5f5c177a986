// expr.cpp: the expression parser, one function per precedence level, and
// the rewrites that keep the later stages simple: pointer arithmetic is
// scaled here, compound assignments and ++/-- become plain assignments.
#include "parse.h"

// Parsing depth, weighted roughly by the stack frames a construct costs
// (a parenthesised expression re-enters all seventeen levels). Bounding it
// keeps absurdly nested input from overflowing the stack here, in add_type
// and in the code generator, which all recurse over the same tree.
int глубина_разбора;
static const int ПРЕДЕЛ_ГЛУБИНЫ = 8000;

void углубиться(Token *tok, int вес) {
  глубина_разбора += вес;
  if (глубина_разбора > ПРЕДЕЛ_ГЛУБИНЫ) error_tok(tok, "слишком глубокая вложенность");
}

// One more operand of a flat chain such as a+a+...+a. The parser reads the
// chain in a loop, but the tree it builds is deep on the left, and add_type
// and the code generator recurse down that side one small frame per link:
// so a link costs a quarter of a level, and a chain of tens of thousands of
// operands (which gcc accepts) stays within the budget.
static void удлинить_цепочку(Token *op) {
  static unsigned звенья;
  if (++звенья % 4 == 0) углубиться(op, 1);
}

static bool равно_любому(Token *tok, const char *a, const char *b) {
  return equal(tok, a) || equal(tok, b);
}

static Symbol *скрытая_перем(Type *ty) {
  return создать_лок_перем((char *)"", ty);
}

// `#if` arithmetic is done in intmax_t/uintmax_t (C11 6.10.1p4); the
// preprocessor raises the flag while it evaluates a directive.
static bool в_директиве(void) {
  return pp_directive_expr;
}

// ---------------------------------------------------------------------------
// Operand checks: the C constraints on operator operands. Without them a
// struct or a void value would reach the code generator as a number.

enum ВидОперанда { ОПЕРАНД_СКАЛЯР, ОПЕРАНД_АРИФМ, ОПЕРАНД_ЦЕЛОЕ };

static bool подходит(Type *ty, ВидОперанда вид) {
  switch (вид) {
  case ОПЕРАНД_ЦЕЛОЕ:
    return is_integer(ty);
  case ОПЕРАНД_АРИФМ:
    return is_numeric(ty);
  case ОПЕРАНД_СКАЛЯР:
    return is_numeric(ty) || ty->base || ty->kind == TYPE_FUNC;
  }
  return false;
}

static Node *операнд(Node *node, ВидОперанда вид, Token *op) {
  add_type(node);
  if (!node->type || !подходит(node->type, вид)) error_tok(op, "недопустимые операнды");
  return node;
}

Node *требовать_скаляр(Node *node) {
  add_type(node);
  if (!node->type || !подходит(node->type, ОПЕРАНД_СКАЛЯР))
    error_tok(node->token, "требуется значение скалярного типа");
  return node;
}

static bool векторный_операнд(Node *lhs, Node *rhs) {
  add_type(lhs);
  add_type(rhs);
  return is_vector(lhs->type) || is_vector(rhs->type);
}

static Node *бинарный(NodeKind kind, Node *lhs, Node *rhs, Token *op) {
  if (kind != NODE_LOGAND && kind != NODE_LOGOR && векторный_операнд(lhs, rhs))
    return векторный_бинарный(kind, lhs, rhs, op);
  ВидОперанда вид = ОПЕРАНД_ЦЕЛОЕ;
  if (kind == NODE_MUL || kind == NODE_DIV)
    вид = ОПЕРАНД_АРИФМ;
  else if (kind == NODE_EQ || kind == NODE_NE || kind == NODE_LT || kind == NODE_LE ||
           kind == NODE_LOGAND || kind == NODE_LOGOR)
    вид = ОПЕРАНД_СКАЛЯР;
  операнд(lhs, вид, op);
  операнд(rhs, вид, op);
  if (kind == NODE_LOGAND || kind == NODE_LOGOR) {
    проверить_логический_контекст(lhs);
    проверить_логический_контекст(rhs);
    проверить_адрес_как_условие(lhs, lhs->token, false);
    проверить_адрес_как_условие(rhs, op, false);
  }
  // Complex numbers are not ordered.
  if ((kind == NODE_LT || kind == NODE_LE) && (is_complex(lhs->type) || is_complex(rhs->type)))
    error_tok(op, "недопустимые операнды");
  удлинить_цепочку(op);
  Node *node = создать_бин_узел(kind, lhs, rhs, op);
  проверить_бинарный(node);
  return node;
}

// ---------------------------------------------------------------------------
// Pointer arithmetic

static Node *размер_типа(Type *ty, Token *tok);

// The distance between neighbouring elements. A VLA element that no
// declaration has sized, as in `(int (*)[n])p + 1`, is sized right here.
static Node *шаг_указателя(Type *elem, Token *tok) {
  if (elem->kind == TYPE_VLA) return размер_типа(elem, tok);
  return создать_длин_число(elem->size, tok);
}

Node *нов_слож(Node *lhs, Node *rhs, Token *tok) {
  add_type(lhs);
  add_type(rhs);
  // nullptr_t points to nothing: it takes no part in pointer arithmetic.
  if (lhs->type->is_nullptr_t || rhs->type->is_nullptr_t) error_tok(tok, "недопустимые операнды");
  if (векторный_операнд(lhs, rhs)) return векторный_бинарный(NODE_ADD, lhs, rhs, tok);
  if (is_numeric(lhs->type) && is_numeric(rhs->type))
    return проверить_переполнение(создать_бин_узел(NODE_ADD, lhs, rhs, tok));
  if (lhs->type->base && rhs->type->base) error_tok(tok, "недопустимые операнды");
  if (!lhs->type->base && rhs->type->base) {
    Node *tmp = lhs;
    lhs = rhs;
    rhs = tmp;
  }
  if (!lhs->type->base || !is_integer(rhs->type)) error_tok(tok, "недопустимые операнды");

  rhs = создать_бин_узел(NODE_MUL, rhs, шаг_указателя(lhs->type->base, tok), tok);
  return создать_бин_узел(NODE_ADD, lhs, rhs, tok);
}

Node *нов_выч(Node *lhs, Node *rhs, Token *tok) {
  add_type(lhs);
  add_type(rhs);
  // nullptr_t points to nothing: it takes no part in pointer arithmetic.
  if (lhs->type->is_nullptr_t || rhs->type->is_nullptr_t) error_tok(tok, "недопустимые операнды");
  if (векторный_операнд(lhs, rhs)) return векторный_бинарный(NODE_SUB, lhs, rhs, tok);
  if (is_numeric(lhs->type) && is_numeric(rhs->type))
    return проверить_переполнение(создать_бин_узел(NODE_SUB, lhs, rhs, tok));

  if (lhs->type->base && is_integer(rhs->type)) {
    rhs = создать_бин_узел(NODE_MUL, rhs, шаг_указателя(lhs->type->base, tok), tok);
    add_type(rhs);
    Node *node = создать_бин_узел(NODE_SUB, lhs, rhs, tok);
    node->type = lhs->type;
    return node;
  }

  if (lhs->type->base && rhs->type->base) {
    Node *diff = создать_бин_узел(NODE_SUB, lhs, rhs, tok);
    diff->type = ty_long;
    // Rows of a VLA are as long as its size variable says, not 8 bytes.
    Type *elem = lhs->type->base;
    Node *size = elem->kind == TYPE_VLA ? new_cast(шаг_указателя(elem, tok), ty_long)
                                        : создать_число(elem->size, tok);
    return создать_бин_узел(NODE_DIV, diff, size, tok);
  }
  error_tok(tok, "недопустимые операнды");
}

// ---------------------------------------------------------------------------
// Lowering of compound assignment and ++/--. Each form evaluates the object
// designator once, through a hidden pointer, and then repeats only loads and
// stores through that pointer.

static Node *перем(Symbol *var, Token *tok) {
  return создать_узел_перем(var, tok);
}

static Node *выр_оператор_из(Node *expr, Token *tok) {
  return создать_ун_узел(NODE_EXPR_STMT, expr, tok);
}

// `*addr op= val` on an atomic object: a compare-and-swap loop that
// recomputes from the freshly read value whenever another thread won.
// The whole expression yields the new value, or the old one for x++/x--.
static Node *атомарное_присв(Node *binary, bool старое_значение) {
  Token *tok = binary->token;
  Node *A = binary->left, *B = binary->right;
  Symbol *addr = скрытая_перем(pointer_to(A->type));
  Symbol *val = скрытая_перем(B->type);
  Symbol *old = скрытая_перем(A->type);
  Symbol *нов = скрытая_перем(A->type);

  Node head = {};
  Node *cur = &head;
  cur = cur->next = выр_оператор_из(
      создать_бин_узел(NODE_ASSIGN, перем(addr, tok), создать_ун_узел(NODE_ADDR, A, tok), tok),
      tok);
  cur = cur->next = выр_оператор_из(создать_бин_узел(NODE_ASSIGN, перем(val, tok), B, tok), tok);
  cur = cur->next =
      выр_оператор_из(создать_бин_узел(NODE_ASSIGN, перем(old, tok),
                                       создать_ун_узел(NODE_DEREF, перем(addr, tok), tok), tok),
                      tok);

  Node *loop = создать_узел(NODE_DO, tok);
  loop->break_label = создать_уник_метку();
  loop->continue_label = создать_уник_метку();
  Node *compute =
      создать_бин_узел(NODE_ASSIGN, перем(нов, tok),
                       создать_бин_узел(binary->kind, перем(old, tok), перем(val, tok), tok), tok);
  loop->then_branch = создать_узел(NODE_BLOCK, tok);
  loop->then_branch->body = выр_оператор_из(compute, tok);
  Node *cas = создать_узел(NODE_CAS, tok);
  cas->cas_address = перем(addr, tok);
  cas->cas_expected = создать_ун_узел(NODE_ADDR, перем(old, tok), tok);
  cas->cas_desired = перем(нов, tok);
  // A complex object of 16 or 32 bytes is swapped by libatomic.
  loop->condition = создать_ун_узел(NODE_NOT, cas_объекта(cas), tok);
  cur = cur->next = loop;

  cur = cur->next = выр_оператор_из(перем(старое_значение ? old : нов, tok), tok);

  Node *node = создать_узел(NODE_STMT_EXPR, tok);
  node->body = head.next;
  return node;
}

// An _Atomic struct or union read as a whole value, as an argument or a
// return value: first copied into a plain local by an assignment, which the
// code generator makes an atomic read.
Node *значение_атомарного(Node *e) {
  add_type(e);
  Type *ty = e->type;
  if (!ty->is_atomic || (ty->kind != TYPE_STRUCT && ty->kind != TYPE_UNION)) return e;
  Token *tok = e->token;
  Symbol *tmp = скрытая_перем(unqualified(ty));
  Node *copy = выр_оператор_из(создать_бин_узел(NODE_ASSIGN, перем(tmp, tok), e, tok), tok);
  copy->next = выр_оператор_из(перем(tmp, tok), tok);
  add_type(copy);
  add_type(copy->next);
  Node *node = создать_узел(NODE_STMT_EXPR, tok);
  node->body = copy;
  add_type(node);
  return node;
}

static Node *запятая(Node *lhs, Node *rhs, Token *tok) {
  return создать_бин_узел(NODE_COMMA, lhs, rhs, tok);
}

// A member reached again through the struct's address rather than its own,
// so that bit-field loads and stores keep working.
static Node *член_через(Symbol *p, Member *member, Token *tok) {
  Node *node = создать_ун_узел(NODE_MEMBER, создать_ун_узел(NODE_DEREF, перем(p, tok), tok), tok);
  node->member = member;
  return node;
}

static bool атомарный_объект(Node *A) {
  return A->type->is_atomic && !(A->kind == NODE_MEMBER && A->member->is_bitfield);
}

// Lowers `A op= B` given as op(A, B). With `старое_значение` the result is
// the value A held before the store (postfix ++ and --), kept in a hidden
// local instead of being recomputed, which would be wrong for floating
// values and for _Bool.
static Node *присвоить_с_операцией(Node *binary, bool старое_значение) {
  add_type(binary->left);
  add_type(binary->right);
  Token *tok = binary->token;
  Node *A = binary->left, *B = binary->right;

  if (атомарный_объект(A)) {
    // cmpxchg16b is not used: 128-bit objects have no atomic operations.
    if (is_int128(A->type)) error_tok(tok, "недопустимый тип атомарного объекта");
    return атомарное_присв(binary, старое_значение);
  }

  Symbol *p;
  Node *init, *load, *load2, *store;
  if (A->kind == NODE_MEMBER) {
    p = скрытая_перем(pointer_to(A->left->type));
    init =
        создать_бин_узел(NODE_ASSIGN, перем(p, tok), создать_ун_узел(NODE_ADDR, A->left, tok), tok);
    store = член_через(p, A->member, tok);
    load = член_через(p, A->member, tok);
    load2 = член_через(p, A->member, tok);
  } else {
    p = скрытая_перем(pointer_to(A->type));
    init = создать_бин_узел(NODE_ASSIGN, перем(p, tok), создать_ун_узел(NODE_ADDR, A, tok), tok);
    store = создать_ун_узел(NODE_DEREF, перем(p, tok), tok);
    load = создать_ун_узел(NODE_DEREF, перем(p, tok), tok);
    load2 = создать_ун_узел(NODE_DEREF, перем(p, tok), tok);
  }
  Node *update =
      создать_бин_узел(NODE_ASSIGN, store, создать_бин_узел(binary->kind, load, B, tok), tok);
  if (!старое_значение) return запятая(init, update, tok);

  // The old value is a value: `i++` of a volatile int is an int.
  Symbol *old = скрытая_перем(unqualified(A->type));
  Node *save = создать_бин_узел(NODE_ASSIGN, перем(old, tok), load2, tok);
  return запятая(init, запятая(save, запятая(update, перем(old, tok), tok), tok), tok);
}

// Whether `node` designates an object: a variable, `*p`, a member of an
// lvalue, or a compound literal (the parser's own comma around its
// initialization; a comma the program wrote yields a value). The value of
// an assignment, a conditional, a cast or a call is not one, nor a member
// of it: `(c ? a : b) = 1` and `f().x++` are refused as in gcc.
static bool это_lvalue(Node *node) {
  switch (node->kind) {
  case NODE_VAR:
  case NODE_DEREF:
  case NODE_VLA_PTR:
    return true;
  case NODE_MEMBER:
    return это_lvalue(node->left);
  case NODE_COMMA:
    return !equal(node->token, ",") && node->right->kind == NODE_VAR;
  default:
    return false;
  }
}

static void требовать_lvalue(Node *node, Token *tok, const char *what) {
  if (!это_lvalue(node)) error_tok(tok, "%s должен быть lvalue", what);
}

// Whether an object of type ty may not be stored into as a whole: it is
// const, or a struct or union with a const member at any depth.
static bool только_для_чтения(Type *ty) {
  if (ty->qual & QUAL_CONST) return true;
  if (ty->kind != TYPE_STRUCT && ty->kind != TYPE_UNION) return false;
  for (Member *m = ty->members; m; m = m->next)
    if (только_для_чтения(m->type)) return true;
  return false;
}

// C requires a modifiable lvalue of `=`, the compound assignments, `++` and
// `--`; `действие` names which, and the message names what is read-only
// as gcc's does.
static void требовать_изменяемое(Node *node, Token *tok, const char *действие) {
  add_type(node);
  if (node->kind == NODE_MEMBER) {
    Member *m = node->member;
    int len = m->name_tok ? m->name_tok->length : 0;
    const char *name = m->name_tok ? m->name_tok->start : "";
    if (только_для_чтения(m->type))
      error_tok(tok, "%s члена только для чтения '%.*s'", действие, len, name);
    if (node->type->qual & QUAL_CONST)
      error_tok(tok, "%s члена '%.*s' в объекте только для чтения", действие, len, name);
    return;
  }
  if (!только_для_чтения(node->type)) return;
  if (node->kind == NODE_VAR)
    error_tok(tok, "%s переменной только для чтения '%s'", действие, node->var->name);
  error_tok(tok, "%s в памяти только для чтения", действие);
}

Node *преобр_в_присв(Node *binary) {
  return присвоить_с_операцией(binary, false);
}

Node *создать_инкрем_декрем(Node *node, Token *tok, int addend) {
  add_type(node);
  требовать_lvalue(node, tok, "операнд инкремента или декремента");
  требовать_изменяемое(node, tok, addend > 0 ? "инкремент" : "декремент");
  if (is_vector(node->type)) return векторный_постфикс(node, addend, tok);
  return присвоить_с_операцией(нов_слож(node, создать_число(addend, tok), tok), true);
}

// ---------------------------------------------------------------------------
// Members

Member *найти_член(Type *ty, Token *tok) {
  return найти_член_стр(ty, tok);
}

Node *создать_доступ_к_члену(Node *node, Token *tok) {
  add_type(node);
  if (node->type->kind != TYPE_STRUCT && node->type->kind != TYPE_UNION)
    error_tok(node->token, "не является структурой или объединением");
  Type *ty = node->type;
  for (;;) {
    Member *m = найти_член(ty, tok);
    if (!m) error_tok(tok, "нет такого члена '%s'", извлечь_ид(tok));
    node = создать_ун_узел(NODE_MEMBER, node, tok);
    node->member = m;
    if (m->name_tok) return node;
    ty = m->type;
  }
}

// ---------------------------------------------------------------------------
// The precedence levels, lowest first

// The value of `a, b` is b's value, no longer an lvalue: an array or a
// function becomes a pointer and qualifiers are dropped, so `sizeof (0, a)`
// is a pointer's size. The commas the parser builds for itself (around a
// compound literal, say) keep the type of their right operand instead.
static void типизировать_запятые(Node *chain, int commas) {
  Node *last = chain;
  for (int i = 0; i < commas; i++) {
    add_type(last->left);
    last = last->right;
  }
  add_type(last);
  if (!last->type) return;
  Type *ty = value_type(last->type);
  for (Node *n = chain; n != last; n = n->right)
    n->type = ty;
}

Node *выражение(Token **rest, Token *tok) {
  Глубина глубина;
  Node *result = присваивание(&tok, tok);
  // Built in a loop, nested to the right: a, (b, c).
  Node **slot = &result;
  int commas = 0;
  Node *last = result;
  bool без_эффекта = true;
  Token *prev = nullptr;
  while (equal(tok, ",")) {
    Token *op = tok;
    проверить_операнд_запятой(last, op, prev, &без_эффекта);
    prev = op;
    Node *rhs = присваивание(&tok, tok->next);
    last = rhs;
    углубиться(op, 1);
    *slot = создать_бин_узел(NODE_COMMA, *slot, rhs, op);
    slot = &(*slot)->right;
    commas++;
  }
  if (commas) типизировать_запятые(result, commas);
  *rest = tok;
  return result;
}

struct СоставноеПрисв {
  const char *op;
  NodeKind kind;
};

static const СоставноеПрисв составные_присв[] = {
    {"+=", NODE_ADD},  {"-=", NODE_SUB},    {"*=", NODE_MUL},   {"/=", NODE_DIV},
    {"%=", NODE_MOD},  {"&=", NODE_BITAND}, {"|=", NODE_BITOR}, {"^=", NODE_BITXOR},
    {"<<=", NODE_SHL}, {">>=", NODE_SHR},
};

Node *присваивание(Token **rest, Token *tok) {
  Глубина глубина(tok, 17);
  Node *node = условное(&tok, tok);

  if (equal(tok, "=")) {
    Token *op = tok;
    Token *start = tok->next;
    требовать_lvalue(node, op, "левый операнд присваивания");
    требовать_изменяемое(node, op, "присваивание");
    Node *rhs = присваивание(&tok, tok->next);
    add_type(node);
    if (векторный_операнд(node, rhs))
      проверить_векторное_присваивание(start, node->type, rhs);
    else if (node->type->kind != TYPE_STRUCT && node->type->kind != TYPE_UNION)
      проверить_преобразование(start, node->type, rhs, "присваивании", 0, nullptr);
    node = создать_бин_узел(NODE_ASSIGN, node, rhs, op);
  } else {
    for (const СоставноеПрисв &c : составные_присв) {
      if (!equal(tok, c.op)) continue;
      Token *op = tok;
      требовать_lvalue(node, op, "левый операнд присваивания");
      требовать_изменяемое(node, op, "присваивание");
      Node *rhs = присваивание(&tok, tok->next);
      // Only the pointer operand may be the target of `p += n` or `p -= n`.
      add_type(node);
      add_type(rhs);
      if ((c.kind == NODE_ADD || c.kind == NODE_SUB) && rhs->type->base)
        error_tok(op, "недопустимые операнды");
      if (векторный_операнд(node, rhs)) {
        node = векторное_присв_с_операцией(c.kind, node, rhs, op);
        break;
      }
      Node *binary;
      if (c.kind == NODE_ADD)
        binary = нов_слож(node, rhs, op);
      else if (c.kind == NODE_SUB)
        binary = нов_выч(node, rhs, op);
      else
        binary = бинарный(c.kind, node, rhs, op);
      node = преобр_в_присв(binary);
      break;
    }
  }
  *rest = tok;
  return node;
}

// The value of a GNU `a ?: b` is `a` itself, so `a` goes through a hidden
// local that holds its decayed value.
static Node *условное_без_середины(Token **rest, Token *tok, Node *cond) {
  add_type(cond);
  Symbol *var = скрытая_перем(value_type(cond->type));
  Node *lhs = создать_бин_узел(NODE_ASSIGN, перем(var, tok), cond, tok);
  Node *node = создать_узел(NODE_COND, tok);
  node->condition = перем(var, tok);
  node->then_branch = перем(var, tok);
  node->else_branch = условное(rest, tok->next->next);
  return запятая(lhs, node, tok);
}

Node *условное(Token **rest, Token *tok) {
  Node *cond = лог_или(&tok, tok);
  if (!equal(tok, "?")) {
    *rest = tok;
    return cond;
  }
  требовать_скаляр(cond);
  проверить_логический_контекст(cond);
  проверить_адрес_как_условие(cond, tok, false);
  // `a ? b : c ? d : ...` nests through the else branch.
  Глубина глубина(tok, 2);
  Node *node;
  if (equal(tok->next, ":")) {
    node = условное_без_середины(rest, tok, cond);
  } else {
    node = создать_узел(NODE_COND, tok);
    node->condition = cond;
    int известно = известное_условие(cond);
    вне_вычисления += известно == 0;
    node->then_branch = выражение(&tok, tok->next);
    вне_вычисления -= известно == 0;
    tok = skip(tok, ":");
    вне_вычисления += известно == 1;
    node->else_branch = условное(rest, tok);
    вне_вычисления -= известно == 1;
  }
  return node;
}

Node *лог_или(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = лог_и(&tok, tok);
  while (equal(tok, "||")) {
    Token *op = tok;
    // A right side the left one decides is not evaluated.
    bool решено = известное_условие(node) == 1;
    вне_вычисления += решено;
    Node *rhs = лог_и(&tok, tok->next);
    вне_вычисления -= решено;
    node = бинарный(NODE_LOGOR, node, rhs, op);
  }
  *rest = tok;
  return node;
}

Node *лог_и(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = побит_или(&tok, tok);
  while (equal(tok, "&&")) {
    Token *op = tok;
    // A right side the left one decides is not evaluated.
    bool решено = известное_условие(node) == 0;
    вне_вычисления += решено;
    Node *rhs = побит_или(&tok, tok->next);
    вне_вычисления -= решено;
    node = бинарный(NODE_LOGAND, node, rhs, op);
  }
  *rest = tok;
  return node;
}

Node *побит_или(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = побит_искл_или(&tok, tok);
  while (equal(tok, "|")) {
    Token *op = tok;
    node = бинарный(NODE_BITOR, node, побит_искл_или(&tok, tok->next), op);
  }
  *rest = tok;
  return node;
}

Node *побит_искл_или(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = побит_и(&tok, tok);
  while (equal(tok, "^")) {
    Token *op = tok;
    node = бинарный(NODE_BITXOR, node, побит_и(&tok, tok->next), op);
  }
  *rest = tok;
  return node;
}

Node *побит_и(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = равенство(&tok, tok);
  while (equal(tok, "&")) {
    Token *op = tok;
    node = бинарный(NODE_BITAND, node, равенство(&tok, tok->next), op);
  }
  *rest = tok;
  return node;
}

// The operands of a comparison go to the warnings as written; `!` is the
// first token of the left one when it is not parenthesized.
static Node *сравнить(NodeKind kind, Node *lhs, Node *rhs, Token *op, bool lhs_bang) {
  проверить_сравнение(lhs, rhs, op, lhs_bang);
  if (equal(op, ">") || equal(op, ">=")) return бинарный(kind, rhs, lhs, op);
  return бинарный(kind, lhs, rhs, op);
}

Node *равенство(Token **rest, Token *tok) {
  Глубина глубина;
  bool bang = equal(tok, "!");
  Node *node = сравнение(&tok, tok);
  for (;;) {
    Token *op = tok;
    if (equal(tok, "=="))
      node = сравнить(NODE_EQ, node, сравнение(&tok, tok->next), op, bang);
    else if (equal(tok, "!="))
      node = сравнить(NODE_NE, node, сравнение(&tok, tok->next), op, bang);
    else
      break;
    bang = false;
  }
  *rest = tok;
  return node;
}

// `a > b` is built as `b < a`, so only < and <= reach the code generator.
Node *сравнение(Token **rest, Token *tok) {
  Глубина глубина;
  bool bang = equal(tok, "!");
  Node *node = сдвиг(&tok, tok);
  for (;;) {
    Token *op = tok;
    if (equal(tok, "<"))
      node = сравнить(NODE_LT, node, сдвиг(&tok, tok->next), op, bang);
    else if (equal(tok, "<="))
      node = сравнить(NODE_LE, node, сдвиг(&tok, tok->next), op, bang);
    else if (equal(tok, ">"))
      node = сравнить(NODE_LT, node, сдвиг(&tok, tok->next), op, bang);
    else if (equal(tok, ">="))
      node = сравнить(NODE_LE, node, сдвиг(&tok, tok->next), op, bang);
    else
      break;
  }
  *rest = tok;
  return node;
}

Node *сдвиг(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = сложение(&tok, tok);
  for (;;) {
    Token *op = tok;
    if (equal(tok, "<<"))
      node = бинарный(NODE_SHL, node, сложение(&tok, tok->next), op);
    else if (equal(tok, ">>"))
      node = бинарный(NODE_SHR, node, сложение(&tok, tok->next), op);
    else
      break;
  }
  *rest = tok;
  return node;
}

Node *сложение(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = умножение(&tok, tok);
  for (;;) {
    Token *op = tok;
    if (equal(tok, "+"))
      node = нов_слож(node, умножение(&tok, tok->next), op);
    else if (equal(tok, "-"))
      node = нов_выч(node, умножение(&tok, tok->next), op);
    else
      break;
    удлинить_цепочку(op);
  }
  *rest = tok;
  return node;
}

Node *умножение(Token **rest, Token *tok) {
  Глубина глубина;
  Node *node = приведение(&tok, tok);
  for (;;) {
    Token *op = tok;
    if (equal(tok, "*"))
      node = бинарный(NODE_MUL, node, приведение(&tok, tok->next), op);
    else if (equal(tok, "/"))
      node = бинарный(NODE_DIV, node, приведение(&tok, tok->next), op);
    else if (equal(tok, "%"))
      node = бинарный(NODE_MOD, node, приведение(&tok, tok->next), op);
    else
      break;
  }
  *rest = tok;
  return node;
}

static bool скалярный_тип(Type *ty) {
  return подходит(ty, ОПЕРАНД_СКАЛЯР);
}

// GNU casts of aggregates: a struct or union to its own type is the value
// itself; a value to a union that has a member of its type is a temporary
// union holding that member.
static Node *приведение_агрегата(Token *start, Type *ty, Node *operand) {
  if (is_compatible(ty, operand->type)) return operand;
  Member *m = nullptr;
  if (ty->kind == TYPE_UNION)
    for (m = ty->members; m && !(m->name_tok && is_compatible(m->type, operand->type)); m = m->next)
      ;
  if (!m || !акт_функция) error_tok(start, "недопустимое приведение типа");
  Symbol *tmp = скрытая_перем(ty);
  Node *mem = создать_ун_узел(NODE_MEMBER, перем(tmp, start), start);
  mem->member = m;
  Node *store = создать_бин_узел(NODE_ASSIGN, mem, operand, start);
  return запятая(store, перем(tmp, start), start);
}

Node *приведение(Token **rest, Token *tok) {
  if (!(equal(tok, "(") && это_имя_типа(tok->next))) return унарный(rest, tok);

  Token *start = tok;
  Type *ty = имя_типа(&tok, tok->next);
  tok = skip(tok, ")");
  if (equal(tok, "{")) return унарный(rest, start);

  Глубина глубина(start, 2);
  Node *operand = приведение(rest, tok);
  add_type(operand);
  if (is_vector(ty) || is_vector(operand->type)) return векторное_приведение(start, ty, operand);
  if ((ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION) && !is_complex(ty))
    return приведение_агрегата(start, ty, operand);
  // A cast converts between scalars; only the cast to void takes anything.
  if (ty->kind != TYPE_VOID &&
      (!скалярный_тип(ty) || ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA ||
       ty->kind == TYPE_FUNC || !скалярный_тип(operand->type)))
    error_tok(start, "недопустимое приведение типа");
  // nullptr_t converts to pointers and bool alone (C23 6.3.2.4).
  if (operand->type->is_nullptr_t && ty->kind != TYPE_PTR && ty->kind != TYPE_BOOL &&
      ty->kind != TYPE_VOID)
    error_tok(start, "недопустимое приведение типа");
  проверить_приведение(start, ty, operand);
  Node *node = new_cast(operand, ty);
  node->token = start;
  return node;
}

static Node *значение_метки(Token **rest, Token *tok) {
  if (!акт_функция) error_tok(tok, "ссылка на метку вне функции");
  Node *node = создать_узел(NODE_LABEL_VAL, tok);
  node->label_name = имя_метки(tok->next);
  node->goto_next = ожид_goto;
  ожид_goto = node;
  *rest = tok->next->next;
  return node;
}

// Unary plus yields its operand after the integer promotions: `+c` of a
// char is an int, `+e` of an enum its underlying type (promoted), and it is
// no longer an lvalue of the narrow type.
static Node *продвинуть(Node *node) {
  if (!is_integer(node->type)) return node;
  Type *ty = общий_тип(ty_int, node->type);
  // A bit-field narrower than int promotes to int whatever its declared type;
  // so does the value of `(s.bf = x)` or `(a, s.bf)`.
  Node *src = node;
  while (src->kind == NODE_COMMA || src->kind == NODE_ASSIGN)
    src = src->kind == NODE_COMMA ? src->right : src->left;
  if (src->kind == NODE_MEMBER && src->member->is_bitfield && src->member->bit_width < 32)
    ty = ty_int;
  // A copy of the promoted type (the type of a cast) needs no new cast.
  if (ty->kind == node->type->kind && is_compatible(ty, node->type)) return node;
  return new_cast(node, ty);
}

Node *унарный(Token **rest, Token *tok) {
  Глубина глубина(tok, 2);
  Node *node;
  if (equal(tok, "+")) {
    node = приведение(rest, tok->next);
    add_type(node);
    if (is_vector(node->type)) {
      node = векторный_унарный(NODE_NULL_EXPR, node, tok);
    } else {
      // `+a` is a value even where promotion leaves its type alone.
      Node *operand = операнд(node, ОПЕРАНД_АРИФМ, tok);
      node = продвинуть(operand);
      if (node == operand) node = new_cast(operand, operand->type);
    }
  } else if (equal(tok, "-")) {
    node = приведение(rest, tok->next);
    add_type(node);
    node = is_vector(node->type) ? векторный_унарный(NODE_NEG, node, tok)
                                 : проверить_переполнение(создать_ун_узел(
                                       NODE_NEG, операнд(node, ОПЕРАНД_АРИФМ, tok), tok));
  } else if (equal(tok, "&")) {
    Node *lhs = приведение(rest, tok->next);
    add_type(lhs);
    if (lhs->kind == NODE_MEMBER && lhs->member->is_bitfield)
      error_tok(tok, "невозможно взять адрес битового поля");
    if (lhs->type->kind != TYPE_FUNC) требовать_lvalue(lhs, tok, "операнд '&'");
    node = создать_ун_узел(NODE_ADDR, lhs, tok);
  } else if (equal(tok, "*")) {
    // Dereferencing a function designator gives the function again.
    Node *lhs = приведение(rest, tok->next);
    add_type(lhs);
    node = lhs->type->kind == TYPE_FUNC ? lhs : создать_ун_узел(NODE_DEREF, lhs, tok);
  } else if (equal(tok, "!")) {
    node =
        создать_ун_узел(NODE_NOT, операнд(приведение(rest, tok->next), ОПЕРАНД_СКАЛЯР, tok), tok);
    проверить_логический_контекст(node->left);
    проверить_адрес_как_условие(node->left, tok, false);
  } else if (equal(tok, "~")) {
    // On a complex operand, ~ is the conjugate (GNU C).
    Node *operand = приведение(rest, tok->next);
    add_type(operand);
    if (is_vector(operand->type)) {
      node = векторный_унарный(NODE_BITNOT, operand, tok);
    } else {
      if (!is_complex(operand->type)) операнд(operand, ОПЕРАНД_ЦЕЛОЕ, tok);
      node = создать_ун_узел(NODE_BITNOT, operand, tok);
    }
  } else if (равно_любому(tok, "__real__", "__real") || равно_любому(tok, "__imag__", "__imag")) {
    bool imag = tok->start[2] == 'i';
    node = часть_комплексного(приведение(rest, tok->next), imag, tok);
  } else if (equal(tok, "++") || equal(tok, "--")) {
    node = унарный(rest, tok->next);
    add_type(node);
    требовать_lvalue(node, tok, "операнд инкремента или декремента");
    требовать_изменяемое(node, tok, equal(tok, "++") ? "инкремент" : "декремент");
    NodeKind kind = equal(tok, "++") ? NODE_ADD : NODE_SUB;
    if (is_vector(node->type))
      node = векторное_присв_с_операцией(kind, node, создать_число(1, tok), tok);
    else if (kind == NODE_ADD)
      node = преобр_в_присв(нов_слож(node, создать_число(1, tok), tok));
    else
      node = преобр_в_присв(нов_выч(node, создать_число(1, tok), tok));
  } else if (equal(tok, "&&") && tok->next->kind == TOKEN_IDENT) {
    node = значение_метки(rest, tok);
  } else if (equal(tok, "__extension__")) {
    // GNU: marks an extension used on purpose; the operand is unchanged.
    node = приведение(rest, tok->next);
  } else {
    node = постфикс(rest, tok);
  }
  return node;
}

// `(type){...}`: an unnamed object. Inside a function it is a hidden local
// initialized where it stands; at file scope an anonymous static object.
static Node *составной_литерал(Token **rest, Token *tok) {
  Token *start = tok;
  Type *ty = имя_типа(&tok, tok->next);
  tok = skip(tok, ")");
  if (!equal(tok, "{")) skip(tok, "{");

  if (!тек_обл->outer) {
    Symbol *var = создать_аноним_глоб(ty);
    иниц_глоб_перем(rest, tok, var);
    return перем(var, start);
  }
  Symbol *var = скрытая_перем(ty);
  Node *init = иниц_лок_перем(rest, tok, var);
  return запятая(init, перем(var, start), start);
}

Node *постфикс(Token **rest, Token *tok) {
  Node *node;
  if (equal(tok, "(") && это_имя_типа(tok->next))
    node = составной_литерал(&tok, tok);
  else
    node = первичный(&tok, tok);

  Глубина глубина;
  for (;;) {
    Token *op = tok;
    if (equal(tok, "(")) {
      node = вызов_фн(&tok, tok->next, node);
    } else if (equal(tok, "[")) {
      Node *index = выражение(&tok, tok->next);
      проверить_индекс(index, op);
      tok = skip(tok, "]");
      add_type(node);
      if (is_vector(node->type))
        node = векторный_индекс(node, index, op);
      else
        node = создать_ун_узел(NODE_DEREF, нов_слож(node, index, op), op);
    } else if (equal(tok, ".")) {
      node = создать_доступ_к_члену(node, tok->next);
      tok = tok->next->next;
    } else if (equal(tok, "->")) {
      node = создать_доступ_к_члену(создать_ун_узел(NODE_DEREF, node, tok), tok->next);
      tok = tok->next->next;
    } else if (equal(tok, "++")) {
      node = создать_инкрем_декрем(node, tok, 1);
      tok = tok->next;
    } else if (equal(tok, "--")) {
      node = создать_инкрем_декрем(node, tok, -1);
      tok = tok->next;
    } else {
      break;
    }
    углубиться(op, 1);
  }
  *rest = tok;
  return node;
}

// ---------------------------------------------------------------------------
// Calls

// Complex values are arithmetic and converted like scalars, though laid
// out as structs.
static bool агрегат(Type *ty) {
  return ((ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION) && !is_complex(ty)) ||
         ty->kind == TYPE_VECTOR;
}

// The latest `sizeof`: the value it gave and what it was taken of, so that
// a call can tell `memset(p, 0, sizeof p)`.
static ОперандРазмера последний_размер;

Node *вызов_фн(Token **rest, Token *tok, Node *fn) {
  add_type(fn);
  Type *fty = fn->type;
  if (fty->kind == TYPE_PTR && fty->base->kind == TYPE_FUNC) fty = fty->base;
  if (fty->kind != TYPE_FUNC && fn->kind == NODE_VAR)
    error_tok(fn->token, "не является функцией '%s'", извлечь_ид(fn->token));
  if (fty->kind != TYPE_FUNC) error_tok(fn->token, "не является функцией");

  Type *param = fty->params;
  Node head = {};
  Node *cur = &head;
  int nargs = 0;
  // The arguments as written, for the format checks; the first ones also
  // with where they start and what a `sizeof` among them measured.
  Node **written = nullptr;
  int written_capacity = 0;
  Token *starts[3] = {};
  ОперандРазмера sized[3] = {};
  while (!equal(tok, ")")) {
    if (cur != &head) tok = skip(tok, ",");
    Token *arg_tok = tok;
    nargs++;
    Node *arg = значение_атомарного(присваивание(&tok, tok));
    if (nargs > written_capacity) {
      written_capacity = written_capacity ? written_capacity * 2 : 8;
      written = (Node **)перевыделить(written, (size_t)written_capacity, sizeof(Node *));
    }
    written[nargs - 1] = arg;
    if (nargs <= 3) {
      starts[nargs - 1] = arg_tok;
      if (последний_размер.value == arg) sized[nargs - 1] = последний_размер;
    }
    if (!param && !fty->is_variadic) error_tok(tok, "слишком много аргументов");
    // A transparent union parameter takes a member's value, passed as the
    // union's first member (all members share one representation).
    if (param && param->is_transparent_union && !агрегат(arg->type) && скалярный_тип(arg->type)) {
      arg = new_cast(arg, param->members->type);
      param = param->next;
    } else if (param) {
      // Converting a struct to a scalar (or back) has no meaning.
      if (агрегат(param) != агрегат(arg->type) || (!агрегат(param) && !скалярный_тип(arg->type)))
        error_tok(arg->token, "несовместимый тип аргумента");
      if (is_vector(param) || is_vector(arg->type))
        проверить_векторное_присваивание(arg_tok, param, arg);
      if (!агрегат(param)) {
        проверить_преобразование(arg_tok, param, arg, nullptr, nargs,
                                 fn->kind == NODE_VAR ? fn->var->name : nullptr);
        arg = new_cast(arg, param);
      }
      param = param->next;
    } else if (arg->type->kind == TYPE_FLOAT) {
      arg = new_cast(arg, ty_double);
    } else if (is_vector(arg->type) && arg->type->align > 16) {
      // gcc's va_arg finds it on a multiple of its size: a local of its
      // type realigns the frame, so the call can place it so.
      скрытая_перем(arg->type);
    }
    cur = cur->next = arg;
  }
  if (param) error_tok(tok, "слишком мало аргументов");
  *rest = skip(tok, ")");
  проверить_вызов_с_форматом(fn, written, nargs);
  проверить_вызов_памяти(fn, written, nargs, starts, sized);
  free(written);

  Node *node = создать_ун_узел(NODE_FUNCALL, fn, fn->token);
  if (fn->kind == NODE_VAR && fn->var == встр_alloca) встречен_alloca = true;
  node->callee_type = fty;
  node->type = unqualified(fty->return_type);
  node->args = head.next;
  if (агрегат(node->type) || is_complex(node->type))
    node->return_buffer = скрытая_перем(node->type);
  return node;
}

// ---------------------------------------------------------------------------
// Primary expressions

// The associations of one _Generic seen so far, to refuse a second type
// compatible with an earlier one (C11 6.5.1.1p2).
struct АссоциацииОбобщ {
  Type **types;
  int count, capacity;
};

static void добавить_ассоциацию(АссоциацииОбобщ *seen, Type *ty, Token *tok) {
  for (int i = 0; i < seen->count; i++)
    if (is_compatible(seen->types[i], ty))
      error_tok(tok, "в _Generic уже есть ассоциация с совместимым типом");
  if (seen->count == seen->capacity) {
    seen->capacity = seen->capacity ? seen->capacity * 2 : 8;
    seen->types = (Type **)перевыделить(seen->types, (size_t)seen->capacity, sizeof(Type *));
  }
  seen->types[seen->count++] = ty;
}

// The controlling expression is converted as a value is: qualifiers are
// dropped, an array or function becomes a pointer, so `const int c` selects
// `int` and a string literal `char *`.
Node *разбор_обобщ(Token **rest, Token *tok) {
  Token *start = tok;
  tok = skip(tok->next, "(");
  Node *control = присваивание(&tok, tok);
  add_type(control);
  Type *t = value_type(control->type);

  Node *chosen = nullptr, *fallback = nullptr;
  bool has_default = false;
  АссоциацииОбобщ seen = {};
  while (!consume(&tok, tok, ")")) {
    tok = skip(tok, ",");
    if (tok->keyword == KW_default) {
      if (has_default) error_tok(tok, "повторная ассоциация default в _Generic");
      has_default = true;
      tok = skip(tok->next, ":");
      fallback = присваивание(&tok, tok);
      continue;
    }
    Token *type_tok = tok;
    Type *t2 = имя_типа(&tok, tok);
    добавить_ассоциацию(&seen, t2, type_tok);
    tok = skip(tok, ":");
    Node *node = присваивание(&tok, tok);
    if (is_compatible(t, t2)) chosen = node;
  }
  free(seen.types);
  if (!chosen) chosen = fallback;
  if (!chosen)
    error_tok(start, "тип управляющего выражения не совместим ни с одним типом "
                     "обобщенной ассоциации");
  *rest = tok;
  return chosen;
}

// The byte size of a type as an `unsigned long` expression; a VLA's size is
// only known at run time, in its size variable.
static Node *размер_типа(Type *ty, Token *tok) {
  if (ty->kind == TYPE_VLA) {
    if (ty->vla_size_var) return перем(ty->vla_size_var, tok);
    Node *compute = создать_выч_vla(ty, tok);
    return запятая(compute, перем(ty->vla_size_var, tok), tok);
  }
  if (ty->size < 0) error_tok(tok, "размер неполного типа неизвестен");
  return создать_бузн_длин_число(ty->size, tok);
}

static Node *разбор_размера(Token **rest, Token *tok) {
  Token *start = tok;
  if (equal(tok->next, "(") && это_имя_типа(tok->next->next)) {
    Token *after;
    Type *ty = имя_типа(&after, tok->next->next);
    after = skip(after, ")");
    // `sizeof (int){1}` applies to a compound literal, not to a type name.
    if (!equal(after, "{")) {
      *rest = after;
      Node *size = размер_типа(ty, start);
      последний_размер = {size, nullptr, ty, tok->next->next};
      return size;
    }
  }
  вне_вычисления++;
  Node *node = унарный(rest, tok->next);
  вне_вычисления--;
  add_type(node);
  Node *size = размер_типа(node->type, start);
  последний_размер = {size, node, node->type, tok->next};
  return size;
}

// `_Alignof` of an expression, as GNU C has it: a variable or function
// gives its declared alignment (`_Alignas(16) int i` gives 16, a function
// 1 unless `aligned` says more), a member the alignment it has in its
// struct (1 when packed); any other expression the alignment of its type.
static int выравнивание_объекта(Node *node, Token *tok) {
  if (node->kind == NODE_VAR) return node->var->align > 0 ? node->var->align : 1;
  if (node->kind == NODE_MEMBER) {
    if (node->member->is_bitfield) error_tok(tok, "_Alignof применён к битовому полю");
    return node->member->align;
  }
  return node->type->align;
}

// gcc's `_Alignof` of a vector wider than 16 bytes is 16, what the ABI
// promises without AVX; its `__alignof__` (a predefined macro here, whose
// `_Alignof` comes from the built-in text) is the size the vector is laid
// out with.
static int выравнивание_типа(Type *ty, Token *tok) {
  bool gnu = tok->file && !strcmp(tok->file->name, "<built-in>");
  return is_vector(ty) && ty->align > 16 && !gnu ? 16 : ty->align;
}

static Node *разбор_выравнивания(Token **rest, Token *tok) {
  Token *start = tok;
  if (equal(tok->next, "(") && это_имя_типа(tok->next->next)) {
    Type *ty = имя_типа(&tok, tok->next->next);
    *rest = skip(tok, ")");
    return создать_бузн_длин_число(выравнивание_типа(ty, start), start);
  }
  Node *node = унарный(rest, tok->next);
  add_type(node);
  return создать_бузн_длин_число(выравнивание_объекта(node, start), start);
}

static Node *целая_константа(int64_t value, Token *tok) {
  Node *node = создать_число(value, tok);
  node->type = ty_int;
  return node;
}

// __builtin_types_compatible_p compares types without their top-level
// qualifiers, as GCC does; those of an array are its element's.
static Type *без_квалификаторов(Type *ty) {
  if (ty->kind != TYPE_ARRAY) return unqualified(ty);
  Type *elem = без_квалификаторов(ty->base);
  return elem == ty->base ? ty : array_of(elem, ty->array_len);
}

static Node *встроенная_функция(Token **rest, Token *tok) {
  Token *start = tok;
  if (equal(tok, "__builtin_types_compatible_p")) {
    tok = skip(tok->next, "(");
    Type *t1 = имя_типа(&tok, tok);
    tok = skip(tok, ",");
    Type *t2 = имя_типа(&tok, tok);
    *rest = skip(tok, ")");
    return целая_константа(is_compatible(без_квалификаторов(t1), без_квалификаторов(t2)), start);
  }
  if (equal(tok, "__builtin_reg_class")) {
    tok = skip(tok->next, "(");
    Type *ty = имя_типа(&tok, tok);
    *rest = skip(tok, ")");
    // A 128-bit integer is read as a struct of two INTEGER eightbytes is.
    if (is_int128(ty)) return целая_константа(2, start);
    if (is_integer(ty) || ty->kind == TYPE_PTR) return целая_константа(0, start);
    if (is_flonum(ty)) return целая_константа(1, start);
    return целая_константа(2, start);
  }
  if (equal(tok, "__builtin_shuffle")) return векторная_перестановка(rest, tok);
  if (equal(tok, "__builtin_convertvector")) return векторное_преобразование(rest, tok);
  if (equal(tok, "__builtin_va_arg_class")) {
    tok = skip(tok->next, "(");
    Type *ty = имя_типа(&tok, tok);
    *rest = skip(tok, ")");
    return целая_константа(класс_вариадического_аргумента(ty), start);
  }
  if (equal(tok, "__builtin_compare_and_swap")) {
    Node *node = создать_узел(NODE_CAS, tok);
    tok = skip(tok->next, "(");
    node->cas_address = присваивание(&tok, tok);
    tok = skip(tok, ",");
    node->cas_expected = присваивание(&tok, tok);
    tok = skip(tok, ",");
    node->cas_desired = присваивание(&tok, tok);
    *rest = skip(tok, ")");
    return cas_объекта(node);
  }
  if (equal(tok, "__builtin_atomic_exchange")) {
    Node *node = создать_узел(NODE_EXCH, tok);
    tok = skip(tok->next, "(");
    node->left = присваивание(&tok, tok);
    tok = skip(tok, ",");
    node->right = присваивание(&tok, tok);
    *rest = skip(tok, ")");
    return node;
  }
  if (Node *node = встроенная_stdbit(rest, tok)) return node;
  return встроенная_gnu(rest, tok);
}

static Node *идентификатор(Token **rest, Token *tok);

// C90 (and -fpermissive): a call of an undeclared function declares it as
// `extern int f()` at file scope, with gcc's warning.
static Node *неявная_функция(Token **rest, Token *tok) {
  warning_at(tok->file->name, tok->file->contents, tok->line_number, tok->start,
             "implicit-function-declaration", "неявное объявление функции '%.*s'", tok->length,
             tok->start);
  Type *ty = func_type(ty_int);
  ty->is_variadic = true;
  Scope *saved = тек_обл;
  while (тек_обл->outer)
    тек_обл = тек_обл->outer;
  Symbol *fn = создать_глоб_перем(извлечь_ид(tok), ty);
  тек_обл = saved;
  fn->is_function = true;
  fn->is_definition = false;
  fn->is_static = false;
  return идентификатор(rest, tok);
}

static Node *идентификатор(Token **rest, Token *tok) {
  ScopeEntry *sc = найти_перем(tok);
  if (sc && sc->symbol) {
    Symbol *var = sc->symbol;
    предупредить_об_устаревшем(tok, var->deprecated);
    // A function's call of itself does not make it used, as gcc counts.
    if (var != акт_функция) var->is_referenced = true;
    var->reads++;
    // References feed the marking of live functions.
    if (var->is_function) {
      if (акт_функция)
        массив_строк_добавить(&акт_функция->refs, var->name);
      else
        var->is_root = true;
    }
    *rest = tok->next;
    return перем(var, tok);
  }
  if (sc && sc->enum_const_type) {
    предупредить_об_устаревшем(tok, sc->deprecated);
    *rest = tok->next;
    Node *node = создать_число(sc->enum_const_value, tok);
    node->type = sc->enum_const_type;
    return node;
  }
  if (sc) error_tok(tok, "ожидалось выражение");
  if (equal(tok->next, "(") && option_old_c) return неявная_функция(rest, tok);
  if (equal(tok->next, "(")) error_tok(tok, "неявное объявление функции '%s'", извлечь_ид(tok));
  // Two names in a row: the first was meant as a type (`size_type n;`).
  if (tok->next->kind == TOKEN_IDENT) error_tok(tok, "неизвестное имя типа '%s'", извлечь_ид(tok));
  error_tok(tok, "неопределенная переменная '%s'", извлечь_ид(tok));
}

// A `wb` constant of more than 64 significant bits: the tree holds 64-bit
// constants, so it is `(T)hi << 64 | (T)lo` in its own type T.
static Node *широкая_константа(Token *tok) {
  Type *ty = tok->type;
  Node *hi = new_cast(создать_длин_число(tok->value_hi, tok), ty);
  Node *lo = new_cast(создать_бузн_длин_число(tok->value, tok), ty);
  Node *shl = создать_бин_узел(NODE_SHL, hi, создать_число(64, tok), tok);
  Node *node = создать_бин_узел(NODE_BITOR, shl, lo, tok);
  add_type(node);
  return node;
}

static Node *числовая_константа(Token **rest, Token *tok) {
  if (is_int128(tok->type) && tok->value_hi != (tok->value < 0 ? -1 : 0) && !в_директиве()) {
    *rest = tok->next;
    return широкая_константа(tok);
  }
  if (is_complex(tok->type)) {
    *rest = tok->next;
    return мнимая_константа(tok);
  }
  Node *node = создать_узел(NODE_NUM, tok);
  Type *ty = tok->type;
  if (is_flonum(ty)) {
    node->float_value = tok->float_value;
  } else {
    node->int_value = tok->value;
    if (в_директиве()) ty = ty->is_unsigned ? ty_ulong : ty_long;
  }
  node->type = ty;
  *rest = tok->next;
  return node;
}

Node *первичный(Token **rest, Token *tok) {
  Token *start = tok;

  if (equal(tok, "(") && equal(tok->next, "{")) {
    if (!акт_функция) error_tok(tok, "выражение-инструкция допустима только внутри функции");
    Node *node = создать_узел(NODE_STMT_EXPR, tok);
    node->body = тело_выражения_инструкции(&tok, tok->next->next);
    *rest = skip(tok, ")");
    return node;
  }

  if (equal(tok, "(")) {
    Node *node = выражение(&tok, tok->next);
    *rest = skip(tok, ")");
    return node;
  }

  if (tok->keyword == KW_sizeof) return разбор_размера(rest, tok);

  if (tok->keyword == KW_Alignof || tok->keyword == KW_alignof)
    return разбор_выравнивания(rest, tok);

  // C23: `true` and `false` are constants of type bool; `nullptr`, of type
  // nullptr_t, converts to every pointer type, as ((void *)0) does.
  if (tok->keyword == KW_true || tok->keyword == KW_false) {
    *rest = tok->next;
    return new_cast(создать_число(tok->keyword == KW_true, tok), ty_bool);
  }
  if (tok->keyword == KW_nullptr) {
    *rest = tok->next;
    return new_cast(создать_число(0, tok), ty_nullptr);
  }

  if (tok->keyword == KW_Generic) return разбор_обобщ(rest, tok);

  if (tok->kind == TOKEN_IDENT) {
    if (Node *node = встроенная_функция(rest, tok)) return node;
    return идентификатор(rest, tok);
  }

  if (tok->kind == TOKEN_STR) {
    Symbol *var = создать_строк_литерал(tok->string_value, tok->type);
    *rest = tok->next;
    return перем(var, tok);
  }

  if (tok->kind == TOKEN_NUM) return числовая_константа(rest, tok);

  error_tok(start, "ожидалось выражение");
}
