/* A struct is complete only at its closing brace, so it cannot contain itself. */
struct S { int x; struct S d; };
int n = sizeof(struct S);
