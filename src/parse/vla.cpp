// vla.cpp: variable-length arrays lowered to ordinary nodes: the byte size
// of each VLA is computed at run time into a hidden local, and its storage
// comes from the builtin alloca.
#include "parse.h"

// Inner dimensions are computed before outer ones, so an element that is
// itself a VLA already has its size variable when the outer product is made.
// A VLA type that already has its size variable was sized where it was
// written (a typedef, or the declaration `typeof` refers to); it keeps that
// size, so nothing is computed again.
Node *создать_выч_vla(Type *ty, Token *tok) {
  Node *node = создать_узел(NODE_NULL_EXPR, tok);
  if (ty->kind == TYPE_VLA && ty->vla_size_var)
    return node;
  if (ty->base)
    node = создать_бин_узел(NODE_COMMA, node, создать_выч_vla(ty->base, tok), tok);
  if (ty->kind != TYPE_VLA)
    return node;

  Node *elem_size;
  if (ty->base->kind == TYPE_VLA)
    elem_size = создать_узел_перем(ty->base->vla_size_var, tok);
  else
    elem_size = создать_длин_число(ty->base->size, tok);

  ty->vla_size_var = создать_лок_перем((char *)"", ty_ulong);
  Node *size = создать_бин_узел(NODE_MUL, ty->vla_len_expr, elem_size, tok);
  Node *expr = создать_бин_узел(NODE_ASSIGN, создать_узел_перем(ty->vla_size_var, tok), size, tok);
  return создать_бин_узел(NODE_COMMA, node, expr, tok);
}

Node *создать_узел_alloca(Node *sz) {
  Node *node = создать_узел(NODE_FUNCALL, sz->token);
  node->left = создать_узел_перем(встр_alloca, sz->token);
  node->callee_type = встр_alloca->type;
  node->type = встр_alloca->type->return_type;
  node->args = sz;
  add_type(sz);
  return node;
}

Node *создать_узел_vla(Symbol *var, Token *tok) {
  Node *node = создать_узел(NODE_VLA_PTR, tok);
  node->var = var;
  return node;
}
