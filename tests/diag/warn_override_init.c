// Designated initializers giving a value twice, to a scalar and to an aggregate.
struct P { int x, y; };
struct Q { struct P p; int a[3]; };
int arr[3] = {[0] = 1, [0] = 2};
struct P s5 = {.x = 1, .x = 2};
struct Q q = {.p.x = 1, .a[1] = 2, .a[1] = 3, .p = {4, 5}};
int b[4] = {1, 2, 3, [1] = 9};
struct P ok = {.x = 1, .y = 2};
int c[2][2] = {[1][0] = 1, [1] = {2, 3}};
void f(void) {
  int l[2] = {[1] = 1, [1] = 2};
  struct P *p = &(struct P){.y = 1, .y = 2};
  (void)l; (void)p;
}
