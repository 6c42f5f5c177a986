// complex.cpp: the parser's side of complex types: the imaginary constants,
// __real__ and __imag__, the complex builtins, the typing of complex
// operators and the folding of complex constants for static data.
//
// Every operation that yields a new complex value gets a hidden local of
// its type (the node's return_buffer), where the code generator writes the
// result; the value of a complex expression is then that object's address.
#include "parse.h"

// Outside a function a complex expression is only folded (a static
// initializer) or not evaluated at all (sizeof, typeof), and needs no room.
static Symbol *буфер(Type *ty) {
  return акт_функция ? создать_лок_перем((char *)"", ty) : nullptr;
}

static Member *член_части(Type *ty, bool imag) {
  return imag ? ty->members->next : ty->members;
}

static Node *ноль(Type *ty, Token *tok) {
  Node *node = создать_узел(NODE_NUM, tok);
  node->type = ty;
  return node;
}

Node *комплексное_из_частей(Node *re, Node *im, Type *ty, Token *tok) {
  Node *node = создать_узел(NODE_COMPLEX, tok);
  node->left = new_cast(re, ty->complex_part);
  node->right = new_cast(im, ty->complex_part);
  node->type = ty;
  node->return_buffer = буфер(ty);
  return node;
}

// `2.5i`, `3if`, `1j`: the token carries the imaginary part and a complex
// type; the real part is a zero of the same type.
Node *мнимая_константа(Token *tok) {
  Type *part = literal_of(tok)->type->complex_part;
  Node *im = ноль(part, tok);
  if (is_flonum(part))
    im->float_value = literal_of(tok)->float_value;
  else
    im->int_value = literal_of(tok)->value;
  return комплексное_из_частей(ноль(part, tok), im, literal_of(tok)->type, tok);
}

// __real__ and __imag__ of a complex operand are its parts, lvalues when
// it is one. Of a real operand, as in gcc, __real__ is the operand itself
// and __imag__ a zero of its type (the operand still evaluated).
Node *часть_комплексного(Node *expr, bool imag, Token *tok) {
  add_type(expr);
  if (is_complex(expr->type)) {
    Node *node = создать_ун_узел(NODE_MEMBER, expr, tok);
    node->member = член_части(expr->type, imag);
    return node;
  }
  if (!is_numeric(expr->type)) error_tok(tok, "недопустимые операнды");
  if (!imag) return expr;
  Type *ty = value_type(expr->type);
  return создать_бин_узел(NODE_COMMA, expr, ноль(ty, tok), tok);
}

static Type *комплексный_тип_для(Node *arg, Type *part) {
  add_type(arg);
  if (!is_numeric(arg->type)) error_tok(arg->token, "недопустимые операнды");
  return complex_type(part);
}

// __builtin_complex(re, im) and the builtin forms of creal, cimag and conj
// (float, double and long double); null when `tok` names none of them.
Node *встроенная_комплексная(Token **rest, Token *tok) {
  static const struct {
    const char *name;
    int op; // 0: creal, 1: cimag, 2: conj
    Type **part;
  } функции[] = {
      {"__builtin_creal", 0, &ty_double},   {"__builtin_crealf", 0, &ty_float},
      {"__builtin_creall", 0, &ty_ldouble}, {"__builtin_cimag", 1, &ty_double},
      {"__builtin_cimagf", 1, &ty_float},   {"__builtin_cimagl", 1, &ty_ldouble},
      {"__builtin_conj", 2, &ty_double},    {"__builtin_conjf", 2, &ty_float},
      {"__builtin_conjl", 2, &ty_ldouble},
  };
  if (!equal(tok->next, "(")) return nullptr;
  if (equal(tok, "__builtin_complex")) {
    Node *re = присваивание(&tok, tok->next->next);
    tok = skip(tok, ",");
    Node *im = присваивание(&tok, tok);
    *rest = skip(tok, ")");
    add_type(re);
    add_type(im);
    if (!is_flonum(re->type) || !is_flonum(im->type))
      error_tok(re->token, "ожидалось значение с плавающей точкой");
    if (unqualified(re->type)->kind != unqualified(im->type)->kind)
      error_tok(re->token, "операнды __builtin_complex разных типов");
    return комплексное_из_частей(re, im, complex_type(re->type), tok);
  }
  for (auto &f : функции) {
    if (!equal(tok, f.name)) continue;
    Token *start = tok;
    Node *arg = присваивание(&tok, tok->next->next);
    *rest = skip(tok, ")");
    Node *z = new_cast(arg, комплексный_тип_для(arg, *f.part));
    if (f.op == 2) return создать_ун_узел(NODE_BITNOT, z, start);
    return часть_комплексного(z, f.op == 1, start);
  }
  return nullptr;
}

// Whether add_type must type `node` as a complex operation.
static bool с_комплексным_операндом(Node *node) {
  return (node->left && is_complex(node->left->type)) ||
         (node->right && is_complex(node->right->type));
}

// The part type of `_Complex char + _Complex char`: gcc computes complex
// integers of narrow parts in their own width, without promotion.
static Type *общая_часть(Type *a, Type *b) {
  Type *part = общий_тип(real_type(a), real_type(b));
  Type *pa = real_type(a), *pb = real_type(b);
  if (is_complex(a) && is_complex(b) && is_integer(pa) && is_integer(pb) && pa->size < 4 &&
      pb->size < 4)
    part = pa->size >= pb->size ? pa : pb;
  return part;
}

// The operators on complex operands. A real operand of + - * and of a
// division by it stays real (converted to the part type): gcc computes
// `z * 2.0` part by part, not as a complex product, which matters for
// infinities and signed zeros. A real divided by a complex is a complex
// division.
bool типизировать_комплексное(Node *node) {
  if (!с_комплексным_операндом(node)) return false;
  switch (node->kind) {
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
  case NODE_DIV: {
    Type *ty = complex_type(общая_часть(node->left->type, node->right->type));
    bool лев = is_complex(node->left->type) || node->kind == NODE_DIV;
    bool прав = is_complex(node->right->type);
    node->left = new_cast(node->left, лев ? ty : ty->complex_part);
    node->right = new_cast(node->right, прав ? ty : ty->complex_part);
    node->type = ty;
    node->return_buffer = буфер(ty);
    return true;
  }
  case NODE_EQ:
  case NODE_NE: {
    Type *ty = complex_type(общая_часть(node->left->type, node->right->type));
    node->left = new_cast(node->left, ty);
    node->right = new_cast(node->right, ty);
    node->type = ty_int;
    return true;
  }
  case NODE_NEG:
  case NODE_BITNOT:
    node->type = unqualified(node->left->type);
    node->return_buffer = буфер(node->type);
    return true;
  default:
    return false;
  }
}

// A cast to or from a complex type: a struct or union is neither; a new
// complex value (from a real one or another complex type) needs a buffer.
void комплексное_приведение(Node *cast) {
  Type *from = cast->left->type, *to = cast->type;
  bool из_агрегата = (from->kind == TYPE_STRUCT || from->kind == TYPE_UNION) && !is_complex(from);
  if (is_complex(to) && (из_агрегата || from->base || from->kind == TYPE_FUNC))
    error_tok(cast->token, "недопустимое приведение типа");
  if (is_complex(from) && !is_numeric(to) && to->kind != TYPE_VOID)
    error_tok(cast->token, "недопустимое приведение типа");
  if (is_complex(to) && !(is_complex(from) && from->complex_part == to->complex_part))
    cast->return_buffer = буфер(to);
}

// ---------------------------------------------------------------------------
// Constant complex values, for static initializers.

struct Компл {
  long double re, im;
};

static long double вещественное(Node *e) {
  add_type(e);
  if (e->kind == NODE_NUM && is_flonum(e->type)) return e->float_value;
  if (e->kind == NODE_CAST && is_flonum(e->type) && is_flonum(e->left->type))
    return вещественное(e->left);
  if (is_flonum(e->type)) return выч_дробное(e);
  int64_t v = вычислить(e);
  return e->type->is_unsigned ? (long double)(uint64_t)v : (long double)v;
}

static Компл свернуть(Node *e) {
  add_type(e);
  if (!is_complex(e->type)) return {вещественное(e), 0};
  switch (e->kind) {
  case NODE_COMPLEX:
    return {вещественное(e->left), вещественное(e->right)};
  case NODE_CAST:
  case NODE_COMMA:
    return свернуть(e->kind == NODE_CAST ? e->left : e->right);
  case NODE_NEG: {
    Компл a = свернуть(e->left);
    return {-a.re, -a.im};
  }
  case NODE_BITNOT: {
    Компл a = свернуть(e->left);
    return {a.re, -a.im};
  }
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
  case NODE_DIV: {
    Компл a = свернуть(e->left), b = свернуть(e->right);
    if (e->kind == NODE_ADD) return {a.re + b.re, a.im + b.im};
    if (e->kind == NODE_SUB) return {a.re - b.re, a.im - b.im};
    if (e->kind == NODE_MUL) return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
    long double den = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / den, (a.im * b.re - a.re * b.im) / den};
  }
  default:
    error_tok(e->token, "не является константой времени компиляции");
  }
}

static Node *число_части(long double v, Type *part, Token *tok) {
  Node *node = ноль(part, tok);
  if (is_flonum(part))
    node->float_value = v;
  else
    node->int_value = part->is_unsigned ? (int64_t)(uint64_t)v : (int64_t)v;
  return node;
}

bool часть_комплексного_значения(Node *e) {
  return e->kind == NODE_MEMBER && e->left->type && is_complex(e->left->type);
}

long double часть_константы(Node *e) {
  add_type(e);
  if (e->kind == NODE_MEMBER) {
    Компл c = свернуть(e->left);
    return e->member == член_части(e->left->type, true) ? c.im : c.re;
  }
  return свернуть(e).re;
}

void части_константы(Node *expr, Type *ty, Node **re, Node **im) {
  Компл c = свернуть(expr);
  *re = число_части(c.re, ty->complex_part, expr->token);
  *im = число_части(c.im, ty->complex_part, expr->token);
}
