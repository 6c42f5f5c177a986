// Two members of one name; members of a nested struct have their own names.
struct S {
  int a;
  struct { int a; } inner;
  long b, a;
};
