// vla.cpp: variable-length arrays lowered to ordinary nodes: the byte size
// of each VLA is computed at run time into a hidden local, and its storage
// comes from the builtin alloca.
#include "parse.h"

// Assigns the byte size of one VLA type to a fresh size local; an element
// that is itself a VLA already has its size variable.
static Node *размер_vla(Type *ty, Token *tok) {
  Node *elem_size;
  if (ty->base->kind == TYPE_VLA)
    elem_size = создать_узел_перем(ty->base->vla_size_var, tok);
  else
    elem_size = создать_длин_число(ty->base->size, tok);

  ty->vla_size_var = создать_лок_перем((char *)"", ty_ulong);
  Node *size = создать_бин_узел(NODE_MUL, ty->vla_len_expr, elem_size, tok);
  return создать_бин_узел(NODE_ASSIGN, создать_узел_перем(ty->vla_size_var, tok), size, tok);
}

// Inner dimensions are computed before outer ones. A VLA type that already
// has its size variable was sized where it was written (a typedef, or the
// declaration `typeof` refers to) and keeps that size, as do the types
// inside it. The `base` chain is walked without recursion, since a chain of
// pointer typedefs can make it arbitrarily long.
Node *создать_выч_vla(Type *ty, Token *tok) {
  int n = 0;
  bool any = false;
  for (Type *t = ty; t && !(t->kind == TYPE_VLA && t->vla_size_var); t = t->base) {
    n++;
    any |= t->kind == TYPE_VLA;
  }
  if (!any) return создать_узел(NODE_NULL_EXPR, tok);
  Type **chain = (Type **)выделить((size_t)n + 1, sizeof(Type *));
  int i = 0;
  for (Type *t = ty; i < n; t = t->base)
    chain[i++] = t;

  Node *node = создать_узел(NODE_NULL_EXPR, tok);
  while (i-- > 0)
    if (chain[i]->kind == TYPE_VLA)
      node = создать_бин_узел(NODE_COMMA, node, размер_vla(chain[i], tok), tok);
  free(chain);
  return node;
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
