/* Old-style function definitions as C17 has them: an identifier list whose
   parameters are typed by the declarations before the body (a parameter
   left untyped is C90's implicit int, tested with -std=c89 by the driver
   tests), arrays and functions adjusted to pointers,
   float arguments promoted; and calls through an empty-parameter `int f();`. */
#include "test.h"

struct pair {
  int x, y;
};

int sum(n, v) int n;
int v[];
{
  int s = 0;
  while (n--)
    s += v[n];
  return s;
}
double avg(a, b) float a, b;
{ return (a + b) / 2; }
int weigh(p, k) struct pair p;
char k;
{ return p.x * k + p.y; }
int apply(f, x) int (*f)();
int x;
{ return f(x); }
int twice(x) int x;
{ return 2 * x; }
long mixed(a, b, c) long c;
char *b;
int a;
{ return a + b[0] + c; }
int bump(a) register int a;
{ return a + 1; }
int later();
int later(x, y) int x, y;
{ return x - y; }

int main(void) {
  int v[3] = {1, 2, 3};
  struct pair p = {2, 5};
  ASSERT(6, sum(3, v));
  ASSERT(175, (int)(avg(1.5f, 2.0f) * 100));
  ASSERT(11, weigh(p, 3));
  ASSERT(42, apply(twice, 21));
  ASSERT(6, mixed(1, "\x02", 3L));
  ASSERT(5, bump(4));
  ASSERT(6, later(10, 4));
  return 0;
}
