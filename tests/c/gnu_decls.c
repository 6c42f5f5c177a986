/* GNU declarations and expressions: forward-declared enums, __auto_type,
   `field: value` designators, casts to a union and of a struct to its own
   type, [*] and qualifiers in array parameters, void arms of ?:, alias. */
#include "test.h"

/* Uses each declaration form once and then checks its value, size or side effect from main. The
   small helper functions exist so that main can pass arrays, unions and enums through real calls.
   Two counters carry state: one is bumped by the void function that the conditional expressions
   call, the other is changed through its second name. The checks on them therefore depend on the
   statements before them. */
enum colour;
static enum colour pick(int);
enum colour *favourite;
enum colour { RED, GREEN = 5, BLUE };
static enum colour pick(int i) { return i ? BLUE : RED; }

/* Each argument is evaluated once, into its own temporary. The conditional then brings both to a
   common type, so MAX(3, 7L) is a long of 8 bytes and MAX(2.5, 1) * 10 is 25.0. */
#define MAX(a, b) ({ __auto_type _a = (a); __auto_type _b = (b); _a > _b ? _a : _b; })

struct point { int x, y; };
struct shape { int kind; struct point at; union { int radius; char tag; }; };
static struct shape origin = { at: { y: 7 }, kind: 2, radius: 9 };
union number { int i; double d; struct point p; };

/* Reads the double member, so it gives the right answer only if the cast to the union stored into
   the member whose type matches the operand. */
static double as_double(union number n) { return n.d; }

int sum(int n, int a[*]);
int corner(int n, int m, int a[*][*]);
int first(int n, int a[const *]);
int fifth(int a[static const 5]);
int second(int a[const]);
int third(int a[restrict 3]);
int sum(int n, int a[n]) { int s = 0; for (int i = 0; i < n; i++) s += a[i]; return s; }
int corner(int n, int m, int a[n][m]) { return a[n - 1][m - 1]; }
int first(int n, int a[const n]) { return a[0] + n; }
int fifth(int a[static const 5]) { return a[4]; }
int second(int a[const]) { return a[1]; }
int third(int a[restrict 3]) { return a[2]; }

int counter = 11;
/* Both names stand for one object, so incrementing the alias turns counter from 11 into 12 and the
   two addresses compare equal. */
extern int counter_alias __attribute__((alias("counter")));

static int calls;
static void tick(void) { calls++; }

int main(void) {
  enum colour c = GREEN;
  favourite = &c;
  ASSERT(5, *favourite);
  ASSERT(6, pick(1));
  ASSERT(4, sizeof(enum colour));

  __auto_type l = 5L;
  __auto_type pl = &l;
  int arr[4] = {1, 2, 3, 4};
  __auto_type decayed = arr;
  __auto_type f = 1.5f;
  ASSERT(8, sizeof l);
  ASSERT(5, *pl);
  ASSERT(8, sizeof decayed);
  ASSERT(4, decayed[3]);
  ASSERT(4, sizeof f);
  ASSERT(7, MAX(3, 7L));
  ASSERT(8, sizeof MAX(3, 7L));
  ASSERT(25, MAX(2.5, 1) * 10);

  ASSERT(2, origin.kind);
  ASSERT(0, origin.at.x);
  ASSERT(7, origin.at.y);
  ASSERT(9, origin.radius);
  struct shape local = { radius: 4, at: { x: 3 } };
  ASSERT(3, local.at.x);
  ASSERT(4, local.radius);
  union number byname = { d: 2.5 };
  ASSERT(25, byname.d * 10);

  int i = 3;
  union number n = (union number)i;
  ASSERT(3, n.i);
  ASSERT(7, ((union number)(i + 4)).i);
  double d = 1.25;
  ASSERT(125, as_double((union number)d) * 100);
  struct point p = {4, 5};
  ASSERT(5, ((union number)p).p.y);
  struct point q = (struct point)p;
  ASSERT(4, q.x);

  int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
  int five[5] = {1, 2, 3, 4, 5};
  ASSERT(15, sum(5, five));
  ASSERT(6, corner(2, 3, m));
  ASSERT(3, first(2, five));
  ASSERT(5, fifth(five));
  ASSERT(2, second(five));
  ASSERT(3, third(five));

  i ? tick() : tick();
  /* The condition is 0, so the call in the last arm runs. With the one call made by the line
     above, the count reaches 2. */
  0 ? (void)0 : tick();
  void *pv = &i;
  i ? *pv : *pv;
  ASSERT(1, &*pv == pv);
  ASSERT(2, calls);
  counter_alias++;
  ASSERT(12, counter);
  ASSERT(1, &counter_alias == &counter);
  return 0;
}
