// The cheap checks -Wextra adds, each with its quiet neighbours.
struct S { int a, b, c; };
struct S s_short = {1, 2};
struct S s_zero = {0};
struct S s_empty = {};
struct S s_desig = {.a = 1};
struct S s_mixed = {1, .b = 2};
// The first element is complete; {1} sets only a and leaves b and c to be zeroed without a
// designator.
struct S s_full[2] = {{1, 2, 3}, {1}};
int static old_style;
static int new_style;
// const on a returned value has no effect; in pc it qualifies the pointed-to int and does matter.
const int cq(void);
int *const pq(void);
const int *pc(void);
int sh(int x) { return -1 << x; }
int shu(unsigned x) { return 1 << x; }
int unused_param(int used, int unused, int kept __attribute__((unused))) { return used; }
int cmp(int x, unsigned u, unsigned char c, long l, unsigned short us) {
  int r = 0;
  // x is converted to unsigned, so -1 would compare as 4294967295.
  r += x < u;
  r += u > x;
  r += x == u;
  r += x == 5u;
  r += x < 5u;
  r += 1 < u;
  r += -1 < u;
  r += (x & 0xff) < u;
  r += c < u;
  r += l < u;
  r += us < x;
  r += u >= 0;
  r += 0 > u;
  r += u > 0;
  // c holds 0 to 255, so this is true for each value, while c < 255 still depends on c.
  r += c < 256;
  r += c >= 0;
  r += c == 300;
  r += c < 255;
  if (x) ;
  if (x) r++; else ;
  if (x) ; else r++;
  if (x) {}
  do ; while (--x);
  return r + (int)new_style;
}
