// The local checks of -Wall, each beside the forms that must stay silent.
#include <stdbool.h>
#include <assert.h>
#include <string.h>
struct S { int x; int a[3]; };
int table[256];
volatile int vol;
int g(int);
int subscripts(char c, signed char sc, unsigned char uc, int *p) {
  // Plain char is signed on some targets, so the index may be negative; constants such as 'x' have
  // a known value.
  int first = table[c++];
  return first + table[c] + p[c] + table[sc] + table[uc] + table['x'] + table[(char)1];
}
int lengths(int *p, struct S *s, struct S st, char *buf, int n) {
  char arr[8];
  // This is the size of the pointer; sizeof *p further down is that of the int.
  memset(p, 0, sizeof p);
  memset(&st, 0, sizeof &st);
  memset(buf, 0, sizeof(buf));
  memset(p, 0, sizeof(int *));
  memcpy(p, s, sizeof s);
  n = memcmp(p, s, sizeof p);
  strncpy(buf, "abc", sizeof buf);
  memset(p, 0, sizeof *p);
  memset(arr, 0, sizeof arr);
  // A zero length fills nothing; a fill value other than a literal 0 suggests that the two
  // arguments changed places.
  memset(p, n, 0);
  memset(p, 0, 0);
  return n;
}
int truth(bool b, int i, int n) {
  int a = 0;
  // A bool or a comparison yields 0 or 1, so these tests have a fixed answer.
  if (b == 2 || b > 1 || b < 0 || 2 != b || (i > 3) == 5) a++;
  if (b == 1 || b != 0 || (i > 3) == 1) a++;
  // ! binds tighter than ==: with i = 2 and n = 3 this is 0 == 3, false, while !(i == n) is true.
  if (!i == n || !i > n) a++;
  if ((!i) == n || !i == 0 || !i == b || !(i == n)) a++;
  if (i << 2) a++;
  while (i * n) i--;
  bool set = i << 3;
  return a + !(i * 2) + (n && i << 1) + set + (i ? (unsigned)i << 2 : 0) + ((i << 1) > 0);
}
void effects(int i, int *p, struct S *s, struct S st) {
  table[0];
  *p;
  s->x;
  st.a[1];
  (char)i;
  &i;
  "abc";
  vol;
  (void)i;
  i + 1, g(i);
  g(i), i;
  (void)i, g(i);
  g(i), g(i);
}
// Separates variables that are only assigned from those read later, directly or, like address,
// through a pointer.
int stores(int unread_param, int read_param) {
  int x;
  x = 1;
  int y = 0;
  y = 2;
  struct S s;
  s.x = 1;
  int a[3];
  a[0] = 1;
  int chained, used;
  chained = used = 3;
  int counted = 0;
  counted++;
  int compound = 0;
  compound += 2;
  int address;
  address = 1;
  int *pa = &address;
  unread_param = 2;
  read_param = 3;
  return used + *pa + read_param;
}
// A weak function may be left undefined and then has a null address, so testing it is meaningful,
// unlike g.
int weak_fn(void) __attribute__((weak));
#define CHECK(x) if (x) r++
struct T { int m[2]; int x; } t;
int addresses(int *p, const char *c) {
  int r = 0;
  if (g) r++;
  if (table) r++;
  if (&r) r++;
  if (!g || &t.x) r++;
  if (g == 0 || table != 0 || 0 != &table[1]) r++;
  while (t.m) break;
  // == compares addresses here, not characters.
  if (c == "abc" || "abc" != c) r++;
  if (weak_fn || p || p == 0 || c) r++;
  if (&t.x) r++;
  CHECK(g);
  assert(&t.x);
  return r + (g ? 1 : 2);
}
