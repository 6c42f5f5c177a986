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

// The end of a field: a kind's record is as long as its last field needs.
#define КОНЕЦ(field) (offsetof(Node, field) + sizeof(((Node *)nullptr)->field))

// How much of the record a kind has (see Node): the header and the word of
// every kind, then a number's float value (an address too, since folding
// turns one into a number in place), a call's arguments, the operands of a
// compare-and-swap, and for statements, `?:` and statement expressions the
// tail up to the last field the kind uses.
static size_t размер_узла(NodeKind kind) {
  switch (kind) {
  case NODE_NUM:
  case NODE_ADDR:
    return КОНЕЦ(float_value);
  case NODE_FUNCALL:
    return КОНЕЦ(args);
  case NODE_CAS:
    return КОНЕЦ(cas_desired);
  case NODE_STMT_EXPR:
    return КОНЕЦ(body);
  case NODE_COND:
  case NODE_IF:
    return КОНЕЦ(else_branch);
  case NODE_RETURN:
    return КОНЕЦ(init);
  case NODE_DO:
    return КОНЕЦ(continue_label);
  case NODE_FOR:
    return КОНЕЦ(exits_to);
  case NODE_BLOCK:
    return КОНЕЦ(scope_brace);
  case NODE_GOTO:
  case NODE_GOTO_EXPR:
  case NODE_LABEL:
  case NODE_LABEL_VAL:
    return КОНЕЦ(goto_next);
  case NODE_SWITCH:
    return КОНЕЦ(default_case);
  case NODE_CASE:
  case NODE_ASM:
    return sizeof(Node);
  default:
    return offsetof(Node, float_value);
  }
}

Поддеревья поддеревья_узла(Node *node) {
  Поддеревья п = {};
  п.дети[0] = node->left;
  п.дети[1] = node->right;
  switch (node->kind) {
  case NODE_NUM:
  case NODE_ADDR:
    break;
  case NODE_FUNCALL:
    п.аргументы = node->args;
    break;
  case NODE_CAS:
    п.дети[7] = node->cas_address;
    п.дети[8] = node->cas_expected;
    п.дети[9] = node->cas_desired;
    break;
  default: {
    // The other tails start with the subtrees, each kind having those
    // that fit in its record.
    size_t size = размер_узла(node->kind);
    if (size >= КОНЕЦ(body)) п.тело = node->body;
    if (size >= КОНЕЦ(else_branch)) {
      п.дети[2] = node->condition;
      п.дети[3] = node->then_branch;
      п.дети[4] = node->else_branch;
    }
    if (size >= КОНЕЦ(init)) п.дети[5] = node->init;
    if (size >= КОНЕЦ(step)) п.дети[6] = node->step;
  }
  }
  return п;
}

Node *создать_узел(NodeKind kind, Token *tok) {
  Node *node =
      (Node *)арена_выделить_часть(&арена_единицы, размер_узла(kind), sizeof(Node), alignof(Node));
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

// The cast's type is a copy of the target type (cast_type), so later
// changes to it (a declarator storing a name in it, say) never reach the
// original. Its value is unqualified: `(const int)x` is an int.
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
  node->type = cast_type(unqualified(ty));
  if (is_complex(ty) || is_complex(expr->type)) комплексное_приведение(node);
  return node;
}
