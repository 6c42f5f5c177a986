/* f() returns a struct by value, so its member is no lvalue for ++. */
struct S {
  int x;
};
struct S f(void);
void g(void) {
  f().x++;
}
