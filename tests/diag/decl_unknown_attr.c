/* Applies an attribute named weird, which is not a standard or GNU one. */
struct S { int x; } __attribute__((weird));
