// fold.cpp: folds addresses computed from a constant pointer, the shape that
// offsetof expands to (`(size_t)&((T *)0)->m`), into plain numbers, so that
// array sizes, enumerators, bit-field widths and alignments may use them.
#include "parse.h"

static bool значение_указателя(Node *node, int64_t *out);

// The address of an lvalue reached from a constant pointer by `*`, `->`,
// `.` and subscripts; false for anything that needs a real object.
static bool адрес_lvalue(Node *node, int64_t *out) {
  int64_t base;
  switch (node->kind) {
  case NODE_MEMBER:
    if (node->member->is_bitfield || !адрес_lvalue(node->left, &base)) return false;
    *out = (int64_t)((uint64_t)base + (uint64_t)(int64_t)node->member->offset);
    return true;
  case NODE_DEREF:
    return значение_указателя(node->left, out);
  default:
    return false;
  }
}

static bool значение_указателя(Node *node, int64_t *out) {
  add_type(node);
  int64_t base;
  switch (node->kind) {
  case NODE_NUM:
    if (!node->type || !(is_integer(node->type) || node->type->kind == TYPE_PTR)) return false;
    *out = node->int_value;
    return true;
  case NODE_CAST:
    // Only casts that keep all 64 bits: to a pointer or a long.
    if (node->type->kind != TYPE_PTR && !(is_integer(node->type) && node->type->size == 8))
      return false;
    return значение_указателя(node->left, out);
  case NODE_ADDR:
    return адрес_lvalue(node->left, out);
  case NODE_MEMBER:
    // An array member used as a value is its own address.
    return node->type->kind == TYPE_ARRAY && адрес_lvalue(node, out);
  case NODE_ADD:
  case NODE_SUB:
    if (node->type->kind != TYPE_PTR || !значение_указателя(node->left, &base)) return false;
    if (!это_конст_выр(node->right)) return false;
    if (node->kind == NODE_ADD)
      *out = (int64_t)((uint64_t)base + (uint64_t)вычислить(node->right));
    else
      *out = (int64_t)((uint64_t)base - (uint64_t)вычислить(node->right));
    return true;
  default:
    return false;
  }
}

void свернуть_смещения(Node *node) {
  if (!node) return;
  int64_t value;
  if (node->kind == NODE_ADDR && адрес_lvalue(node->left, &value)) {
    add_type(node);
    node->kind = NODE_NUM;
    node->int_value = value;
    node->left = nullptr;
    return;
  }
  Поддеревья п = поддеревья_узла(node);
  for (int i = 0; i < 5; i++)
    свернуть_смещения(п.дети[i]);
}

int64_t конст_выр(Token **rest, Token *tok) {
  Node *node = условное(rest, tok);
  свернуть_смещения(node);
  return вычислить(node);
}
