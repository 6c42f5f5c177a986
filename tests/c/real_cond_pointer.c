// The type of `c ? a : b` with pointer operands: a null pointer constant
// (0 or NULL) takes the other operand's type, so the result can be indexed,
// dereferenced and measured; with `void *` on one side the result is void *.
#include "test.h"
#include <stddef.h>

typedef struct Node { int key, value; } Node;

// The shape of a macro that yields no children for an inline node.
#define CHILDREN(n, is_inline) ((is_inline) ? NULL : (Node *)(n) - 1)

int main(void) {
  Node nodes[3] = {{1, 10}, {2, 20}, {3, 30}};
  Node *p = nodes + 1;
  int no = 0, yes = 1;
  ASSERT(20, CHILDREN(nodes + 2, no)[0].value);
  ASSERT(30, CHILDREN(nodes + 2, no)[1].value);
  ASSERT(2, (yes ? p : NULL)->key);
  ASSERT(3, (no ? 0 : p)[1].key);
  ASSERT(1, (no ? (void *)0 : nodes)[0].key);
  ASSERT(sizeof(Node), sizeof(*(no ? NULL : p)));
  ASSERT(sizeof(Node), sizeof(*(no ? p : 0)));
  ASSERT(sizeof(Node *), sizeof(no ? nodes : NULL));
  ASSERT(1, CHILDREN(p, yes) == NULL);
  ASSERT(3, *(yes ? &nodes[2].key : (int *)0));

  // void * against another pointer: the result is void *, and converts back.
  void *vp = p;
  Node *back = no ? vp : p + 1;
  ASSERT(3, back->key);
  ASSERT(2, ((Node *)(yes ? vp : nodes))->key);
  // Pointer arithmetic on the result uses the element size.
  ASSERT(2, (no ? NULL : nodes) + 2 - (yes ? p : NULL) + 1);
  return 0;
}
