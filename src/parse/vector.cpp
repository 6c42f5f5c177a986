// vector.cpp: GNU vector types (vector_size). Every operator on vectors is
// lowered here to a statement expression over hidden locals that computes
// the result lane by lane with the scalar operators, so the lanes follow
// C's own conversions: `({ V a = x; V b = y; V r; r[0] = a[0] + b[0]; ...;
// r; })`. The code generator sees vectors only as objects to copy, to pass
// and to return.
#include "parse.h"

static int дорожек(Type *ty) {
  return ty->size / ty->lane->size;
}

static bool допустимая_дорожка(Type *ty) {
  switch (ty->kind) {
  case TYPE_CHAR:
  case TYPE_SHORT:
  case TYPE_INT:
  case TYPE_LONG:
  case TYPE_FLOAT:
  case TYPE_DOUBLE:
    return true;
  default:
    return false;
  }
}

// An array declared with the attribute becomes an array of vectors, as in
// gcc; the qualifiers of the element type go to the vector.
Type *векторный_тип(Type *ty, int64_t size, Token *tok) {
  // A declarator read ahead only to classify it has a scratch base.
  if (атрибуты_молча) return ty;
  if (ty->kind == TYPE_ARRAY && ty->array_len >= 0)
    return array_of(векторный_тип(ty->base, size, tok), ty->array_len);
  Type *lane = unqualified(ty);
  if (lane->kind == TYPE_ENUM || !допустимая_дорожка(lane))
    error_tok(tok, "недопустимый тип элементов вектора");
  if (size % lane->size || (size & (size - 1)))
    error_tok(tok, "размер вектора не кратен размеру элемента или не степень двойки");
  return qualified(vector_type(lane, (int)size), qualifiers(ty));
}

// ---------------------------------------------------------------------------
// Building blocks of the lowering

static Node *перем(Symbol *var, Token *tok) {
  return создать_узел_перем(var, tok);
}

static Symbol *временная(Type *ty, Token *tok) {
  if (!акт_функция) error_tok(tok, "векторная операция вне функции");
  return создать_лок_перем((char *)"", unqualified(ty));
}

// Lane i of an lvalue of vector type: `*((lane *)&v + i)`.
static Node *дорожка_объекта(Node *vec, Node *index, Token *tok) {
  add_type(vec);
  Type *ty = vec->type;
  Type *lane = qualified(ty->lane, qualifiers(ty) & (QUAL_CONST | QUAL_VOLATILE));
  Node *addr = new_cast(создать_ун_узел(NODE_ADDR, vec, tok), pointer_to(lane));
  return создать_ун_узел(NODE_DEREF, нов_слож(addr, index, tok), tok);
}

static Node *дорожка(Symbol *var, int i, Token *tok) {
  return дорожка_объекта(перем(var, tok), создать_число(i, tok), tok);
}

Node *дорожка_вектора(Node *vec, int i, Token *tok) {
  return дорожка_объекта(vec, создать_число(i, tok), tok);
}

struct Тело {
  Node head;
  Node *cur;
  Token *tok;
};

static void начать(Тело *b, Token *tok) {
  b->head = {};
  b->cur = &b->head;
  b->tok = tok;
}

static void добавить(Тело *b, Node *expr) {
  b->cur = b->cur->next = создать_ун_узел(NODE_EXPR_STMT, expr, b->tok);
}

static void присвоить(Тело *b, Node *to, Node *value) {
  добавить(b, создать_бин_узел(NODE_ASSIGN, to, value, b->tok));
}

// The statement expression whose value is `last`.
static Node *закончить(Тело *b, Node *last) {
  добавить(b, last);
  Node *node = создать_узел(NODE_STMT_EXPR, b->tok);
  node->body = b->head.next;
  add_type(node);
  return node;
}

// A copy of the value in a hidden local.
static Symbol *копия(Тело *b, Node *value) {
  add_type(value);
  Symbol *var = временная(value->type, b->tok);
  присвоить(b, перем(var, b->tok), value);
  return var;
}

// ---------------------------------------------------------------------------
// Operand rules

// Two vectors meet in an operator when they have as many lanes of one kind
// and width; signedness may differ, as gcc allows.
static bool совместимые_векторы(Type *a, Type *b) {
  if (!is_vector(a) || !is_vector(b) || a->size != b->size) return false;
  Type *x = a->lane, *y = b->lane;
  if (is_flonum(x) || is_flonum(y)) return x->kind == y->kind;
  return x->size == y->size;
}

// Whether an integer constant keeps its value in `lane`.
static bool целое_помещается(Node *node, Type *lane) {
  u128 bits = вычислить128(node);
  bool отриц = !node->type->is_unsigned && (__int128)bits < 0;
  if (is_flonum(lane)) {
    long double v = отриц ? (long double)(__int128)bits : (long double)bits;
    return lane->kind == TYPE_FLOAT ? (long double)(float)v == v : (long double)(double)v == v;
  }
  int w = lane->size * 8;
  if (lane->is_unsigned) return !отриц && (w == 64 ? bits >> 64 == 0 : bits < ((u128)1 << w));
  if (отриц) return (__int128)bits >= -((__int128)1 << (w - 1));
  return bits < ((u128)1 << (w - 1));
}

static bool дробное_помещается(Node *node, Type *lane) {
  long double v = выч_дробное(node);
  return lane->kind == TYPE_FLOAT ? (long double)(float)v == v : (long double)(double)v == v;
}

static int точность(Type *ty) {
  switch (ty->kind) {
  case TYPE_FLOAT:
    return 24;
  case TYPE_DOUBLE:
    return 53;
  case TYPE_LDOUBLE:
    return 64;
  default:
    return ty->size * 8;
  }
}

// A scalar operand is spread to every lane only when converting it to the
// lane type loses nothing, by gcc's rule: a type no wider than the lane's
// is fine; a wider integer constant expression must keep its value, and so
// must a floating literal as written (`-1.25` is an expression, judged by
// its type). So `v4sf + 1.5` and `v8hi + -1` are fine, `v8hi + i` with an
// int i, `v8hi + 40000` and `v4si + 1.5` are not.
static void проверить_скаляр(Node *s, Type *vec, Token *op) {
  add_type(s);
  Type *from = s->type, *lane = vec->lane;
  if (!is_numeric(from) || is_complex(from))
    error_tok(op, "недопустимые операнды ('%s' и '%s')", имя_типа(from), имя_типа(vec));
  bool ok;
  if (is_flonum(from) && !is_flonum(lane))
    ok = false;
  else if (точность(from) <= точность(lane))
    ok = true;
  else if (is_flonum(from))
    ok = s->kind == NODE_NUM && дробное_помещается(s, lane);
  else
    ok = это_конст_выр(s) && целое_помещается(s, lane);
  if (!ok)
    error_tok(op, "преобразование скаляра типа '%s' в вектор '%s' теряет значение", имя_типа(from),
              имя_типа(vec));
}

static bool целочисленная_операция(NodeKind kind) {
  return kind == NODE_MOD || kind == NODE_BITAND || kind == NODE_BITOR || kind == NODE_BITXOR ||
         kind == NODE_SHL || kind == NODE_SHR;
}

static bool сравнение(NodeKind kind) {
  return kind == NODE_EQ || kind == NODE_NE || kind == NODE_LT || kind == NODE_LE;
}

// The lane type of a comparison's result: the signed integer of the
// operands' lane width, whose all-ones value is "true".
static Type *тип_маски(Type *vec) {
  static Type **const по_ширине[] = {nullptr, &ty_schar, &ty_short, nullptr, &ty_int,
                                     nullptr, nullptr,   nullptr,   &ty_long};
  return vector_type(*по_ширине[vec->lane->size], vec->size);
}

// ---------------------------------------------------------------------------
// Operators

// The operands' constraints; returns the vector type the operator works in.
static Type *проверить_операнды(NodeKind kind, Node *lhs, Node *rhs, Token *op) {
  Type *lt = lhs->type, *rt = rhs->type;
  Type *vec = is_vector(lt) ? unqualified(lt) : unqualified(rt);
  if (is_vector(lt) && is_vector(rt)) {
    if (!совместимые_векторы(lt, rt))
      error_tok(op, "недопустимые операнды ('%s' и '%s')", имя_типа(lt), имя_типа(rt));
  } else if ((kind == NODE_SHL || kind == NODE_SHR) && !is_vector(rt)) {
    // A scalar shift count applies to every lane as it is.
    if (!is_integer(rt) || is_int128(rt))
      error_tok(op, "недопустимые операнды ('%s' и '%s')", имя_типа(lt), имя_типа(rt));
  } else {
    проверить_скаляр(is_vector(lt) ? rhs : lhs, vec, op);
  }
  if (целочисленная_операция(kind) && is_flonum(vec->lane))
    error_tok(op, "недопустимые операнды ('%s' и '%s')", имя_типа(lt), имя_типа(rt));
  return vec;
}

Node *векторный_бинарный(NodeKind kind, Node *lhs, Node *rhs, Token *op) {
  add_type(lhs);
  add_type(rhs);
  Type *vec = проверить_операнды(kind, lhs, rhs, op);
  Type *lt = lhs->type, *rt = rhs->type;
  bool сдвиг = kind == NODE_SHL || kind == NODE_SHR;

  Type *result = сравнение(kind) ? тип_маски(vec) : vec;
  Тело b;
  начать(&b, op);
  Symbol *a = копия(&b, lhs);
  // A scalar operand is converted to the lane type once, a shift count
  // is kept as it is.
  if (!is_vector(lt)) {
    Symbol *s = временная(vec->lane, op);
    присвоить(&b, перем(s, op), перем(a, op));
    a = s;
  }
  Symbol *c = копия(&b, rhs);
  if (!is_vector(rt) && !сдвиг) {
    Symbol *s = временная(vec->lane, op);
    присвоить(&b, перем(s, op), перем(c, op));
    c = s;
  }
  Symbol *r = временная(result, op);
  for (int i = 0; i < дорожек(vec); i++) {
    Node *x = is_vector(lt) ? дорожка(a, i, op) : перем(a, op);
    Node *y = is_vector(rt) ? дорожка(c, i, op) : перем(c, op);
    Node *value = создать_бин_узел(kind, x, y, op);
    if (сравнение(kind)) value = создать_ун_узел(NODE_NEG, value, op);
    присвоить(&b, дорожка(r, i, op), value);
  }
  return закончить(&b, перем(r, op));
}

Node *векторный_унарный(NodeKind kind, Node *operand, Token *op) {
  add_type(operand);
  Type *vec = unqualified(operand->type);
  if (kind == NODE_BITNOT && is_flonum(vec->lane))
    error_tok(op, "недопустимый операнд унарного '~' ('%s')", имя_типа(vec));
  Тело b;
  начать(&b, op);
  Symbol *a = копия(&b, operand);
  if (kind == NODE_NULL_EXPR) return закончить(&b, перем(a, op));
  Symbol *r = временная(vec, op);
  for (int i = 0; i < дорожек(vec); i++)
    присвоить(&b, дорожка(r, i, op), создать_ун_узел(kind, дорожка(a, i, op), op));
  return закончить(&b, перем(r, op));
}

// The object is reached once through a hidden pointer, as for scalars.
Node *векторное_присв_с_операцией(NodeKind kind, Node *lhs, Node *rhs, Token *op) {
  add_type(lhs);
  if (!is_vector(lhs->type)) error_tok(op, "недопустимые операнды");
  // No instruction updates a vector atomically; libatomic is not used.
  if (lhs->type->is_atomic) error_tok(op, "недопустимый тип атомарного объекта");
  Symbol *p = временная(pointer_to(lhs->type), op);
  Node *init = создать_бин_узел(NODE_ASSIGN, перем(p, op), создать_ун_узел(NODE_ADDR, lhs, op), op);
  Node *value = векторный_бинарный(kind, создать_ун_узел(NODE_DEREF, перем(p, op), op), rhs, op);
  add_type(value);
  проверить_векторное_присваивание(op, lhs->type, value);
  Node *store =
      создать_бин_узел(NODE_ASSIGN, создать_ун_узел(NODE_DEREF, перем(p, op), op), value, op);
  return создать_бин_узел(NODE_COMMA, init, store, op);
}

// v++ and v--: the value before, every lane stepped by `addend`.
Node *векторный_постфикс(Node *vec, int addend, Token *tok) {
  add_type(vec);
  if (vec->type->is_atomic) error_tok(tok, "недопустимый тип атомарного объекта");
  Тело b;
  начать(&b, tok);
  Symbol *p = копия(&b, создать_ун_узел(NODE_ADDR, vec, tok));
  Symbol *old = копия(&b, создать_ун_узел(NODE_DEREF, перем(p, tok), tok));
  Node *step = векторный_бинарный(NODE_ADD, перем(old, tok), создать_число(addend, tok), tok);
  присвоить(&b, создать_ун_узел(NODE_DEREF, перем(p, tok), tok), step);
  return закончить(&b, перем(old, tok));
}

static bool это_lvalue(Node *node) {
  return node->kind == NODE_VAR || node->kind == NODE_DEREF || node->kind == NODE_MEMBER;
}

Node *векторный_индекс(Node *vec, Node *index, Token *tok) {
  add_type(vec);
  add_type(index);
  if (!is_integer(index->type)) error_tok(tok, "индекс вектора не целый");
  if (это_lvalue(vec)) return дорожка_объекта(vec, index, tok);
  Тело b;
  начать(&b, tok);
  Symbol *a = копия(&b, vec);
  Symbol *i = копия(&b, index);
  Node *v = перем(a, tok);
  add_type(v);
  return закончить(&b, дорожка_объекта(v, перем(i, tok), tok));
}

// ---------------------------------------------------------------------------
// Conversions

// A cast reinterprets the bits between a vector and any vector or integer
// of its size; it goes through memory.
Node *векторное_приведение(Token *tok, Type *ty, Node *operand) {
  add_type(operand);
  Type *from = operand->type;
  if (ty->kind == TYPE_VOID) return new_cast(operand, ty);
  bool ok = ty->size == from->size && (is_vector(ty) || is_integer(ty)) &&
            (is_vector(from) || is_integer(from)) && ty->kind != TYPE_BOOL &&
            from->kind != TYPE_BOOL;
  if (!ok)
    error_tok(tok, "недопустимое приведение '%s' к '%s': размеры или типы не подходят",
              имя_типа(from), имя_типа(ty));
  if (is_vector(from) && is_vector(ty)) {
    Node *node = создать_узел(NODE_CAST, tok);
    node->left = operand;
    node->type = copy_type(unqualified(ty));
    return node;
  }
  Тело b;
  начать(&b, tok);
  Symbol *src = копия(&b, operand);
  Node *v = создать_ун_узел(NODE_ADDR, перем(src, tok), tok);
  return закончить(&b, создать_ун_узел(NODE_DEREF, new_cast(v, pointer_to(unqualified(ty))), tok));
}

void проверить_векторное_присваивание(Token *tok, Type *to, Node *rhs) {
  add_type(rhs);
  if (!совместимые_векторы(to, rhs->type))
    error_tok(tok, "несовместимые типы: '%s' из '%s'", имя_типа(to), имя_типа(rhs->type));
}

// ---------------------------------------------------------------------------
// Builtins

static Node *аргумент(Token **rest, Token *tok) {
  Node *node = присваивание(rest, tok);
  add_type(node);
  return node;
}

// __builtin_shuffle(a, mask) and __builtin_shuffle(a, b, mask): lane i of
// the result is lane mask[i] of a (or of a and b side by side), the mask's
// lanes taken modulo the lanes there are to choose from.
Node *векторная_перестановка(Token **rest, Token *tok) {
  Token *start = tok;
  tok = skip(tok->next, "(");
  Node *args[3];
  int n = 0;
  args[n++] = аргумент(&tok, tok);
  while (equal(tok, ",") && n < 3)
    args[n++] = аргумент(&tok, tok->next);
  *rest = skip(tok, ")");
  if (n < 2) error_tok(start, "слишком мало аргументов");
  Node *mask = args[n - 1];
  Type *vec = args[0]->type;
  if (!is_vector(vec) || (n == 3 && !совместимые_векторы(vec, args[1]->type)) ||
      (n == 3 && !is_compatible(unqualified(vec), unqualified(args[1]->type))))
    error_tok(start, "__builtin_shuffle: аргументы должны быть векторами одного типа");
  if (!is_vector(mask->type) || is_flonum(mask->type->lane) ||
      дорожек(mask->type) != дорожек(vec) || mask->type->lane->size != vec->lane->size)
    error_tok(mask->token,
              "маска __builtin_shuffle должна быть целым вектором с тем же числом элементов");
  vec = unqualified(vec);
  Тело b;
  начать(&b, start);
  Symbol *src[2];
  src[0] = копия(&b, args[0]);
  src[1] = n == 3 ? копия(&b, args[1]) : src[0];
  Symbol *m = копия(&b, mask);
  Symbol *r = временная(vec, start);
  int lanes = дорожек(vec);
  for (int i = 0; i < lanes; i++) {
    // (mask[i] & (2*lanes - 1)) picks a lane of the two side by side;
    // with one source the second half repeats the first.
    Node *k = создать_бин_узел(NODE_BITAND, new_cast(дорожка(m, i, start), ty_long),
                               создать_длин_число(2 * lanes - 1, start), start);
    Symbol *ki = временная(ty_long, start);
    присвоить(&b, перем(ki, start), k);
    Node *lo = дорожка_объекта(перем(src[0], start),
                               создать_бин_узел(NODE_BITAND, перем(ki, start),
                                                создать_длин_число(lanes - 1, start), start),
                               start);
    Node *hi = дорожка_объекта(перем(src[1], start),
                               создать_бин_узел(NODE_BITAND, перем(ki, start),
                                                создать_длин_число(lanes - 1, start), start),
                               start);
    Node *pick = создать_узел(NODE_COND, start);
    pick->condition =
        создать_бин_узел(NODE_LT, перем(ki, start), создать_длин_число(lanes, start), start);
    pick->then_branch = lo;
    pick->else_branch = hi;
    присвоить(&b, дорожка(r, i, start), pick);
  }
  return закончить(&b, перем(r, start));
}

// __builtin_convertvector(v, type): each lane converted as C converts the
// scalar, into a vector of as many lanes.
Node *векторное_преобразование(Token **rest, Token *tok) {
  Token *start = tok;
  tok = skip(tok->next, "(");
  Node *v = аргумент(&tok, tok);
  tok = skip(tok, ",");
  Type *ty = имя_типа(&tok, tok);
  *rest = skip(tok, ")");
  if (!is_vector(v->type) || !is_vector(ty) || дорожек(v->type) != дорожек(ty))
    error_tok(start, "__builtin_convertvector: нужны векторы с одинаковым числом элементов");
  Тело b;
  начать(&b, start);
  Symbol *a = копия(&b, v);
  Symbol *r = временная(ty, start);
  for (int i = 0; i < дорожек(ty); i++)
    присвоить(&b, дорожка(r, i, start), дорожка(a, i, start));
  return закончить(&b, перем(r, start));
}
