/* The tag S belongs to a struct and is then used with enum. */
struct S { int x; };
enum S e;
