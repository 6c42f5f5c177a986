/* S is still incomplete where its member d is declared, and the initializer nests three levels
   deep. */
struct S { int x; struct S d; } v = {1, {2, {3}}};
