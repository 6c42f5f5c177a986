// node.cpp: constructors of syntax-tree nodes. Every node is one zeroed
// record; a constructor sets only the fields its kind uses.
#include "parse.h"

bool арифм_или_сравнение(NodeKind kind) {
  switch (kind) {
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
  case NODE_DIV:
  case NODE_MOD:
  case NODE_BITAND:
  case NODE_BITOR:
  case NODE_BITXOR:
  case NODE_SHL:
  case NODE_SHR:
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
    return true;
  default:
    return false;
  }
}

Node *создать_узел(NodeKind kind, Token *tok) {
  Node *node = новая_запись<Node>();
  node->kind = kind;
  node->token = tok;
  return node;
}

Node *создать_бин_узел(NodeKind kind, Node *lhs, Node *rhs, Token *tok) {
  Node *node = создать_узел(kind, tok);
  node->left = lhs;
  node->right = rhs;
  return node;
}

Node *создать_ун_узел(NodeKind kind, Node *expr, Token *tok) {
  Node *node = создать_узел(kind, tok);
  node->left = expr;
  return node;
}

// Left untyped on purpose: add_type makes it `int` whatever the magnitude.
Node *создать_число(int64_t val, Token *tok) {
  Node *node = создать_узел(NODE_NUM, tok);
  node->int_value = val;
  return node;
}

Node *создать_длин_число(int64_t val, Token *tok) {
  Node *node = создать_число(val, tok);
  node->type = ty_long;
  return node;
}

Node *создать_бузн_длин_число(int64_t val, Token *tok) {
  Node *node = создать_число(val, tok);
  node->type = ty_ulong;
  return node;
}

Node *создать_узел_перем(Symbol *var, Token *tok) {
  Node *node = создать_узел(NODE_VAR, tok);
  node->var = var;
  return node;
}

// The cast owns a copy of the target type, so later changes to the cast's
// type (a declarator storing a name in it, say) never reach the original.
// Its value is unqualified: `(const int)x` is an int.
Node *new_cast(Node *expr, Type *ty) {
  add_type(expr);
  // A void expression has no value to convert: `int x = g();` with a void
  // g, or a ({ ... }) that ends in a statement.
  if (expr->type->kind == TYPE_VOID && ty->kind != TYPE_VOID)
    error_tok(expr->token, "использовано значение типа void");
  // Implicitly a vector converts only to a vector of its own lanes.
  if ((is_vector(ty) || is_vector(expr->type)) && ty->kind != TYPE_VOID)
    проверить_векторное_присваивание(expr->token, ty, expr);
  Node *node = создать_узел(NODE_CAST, expr->token);
  node->left = expr;
  node->type = copy_type(unqualified(ty));
  if (is_complex(ty) || is_complex(expr->type)) комплексное_приведение(node);
  return node;
}
