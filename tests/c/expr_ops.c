/* Expressions at run time: ++/-- yield the exact old value, compound
   assignment evaluates its target once, pointer arithmetic, the GNU ?:,
   sizeof and _Alignof, _Generic, compound literals, statement expressions,
   labels as values, the type builtins, float promotion in variadic calls,
   atomic read-modify-write on struct members across threads, and the four
   function-name variables. */
#include "test.h"
#include <pthread.h>

#ifndef __vexa__
/* The same file built by the host compiler, for comparison. */
#define размер sizeof
#define _Выравнивание_типа _Alignof
#define _Обобщ _Generic
#define умолч default
#define __функ__ __func__
#define __ФУНКЦИЯ__ __FUNCTION__
/* Yields only 0 or 1; the check expecting 2 for a struct is compiled only under __vexa__. */
#define __builtin_reg_class(t) (__builtin_types_compatible_p(t, double) ? 1 : 0)
#endif

/* The ellipsis makes a float argument travel as double, while the prototype of peer_float keeps
   its argument a float. */
double peer_vararg_double(int n, ...);
double peer_float(float f);

/* Counts evaluations of bump(). Tests that check it reset it to 0 first, since it is shared
   between them. */
static int calls;
static int bump(void) { return ++calls; }

static void postfix_old_value(void) {
  double d = 0.1;
  /* The old value has to be saved, not recovered by undoing the step: in double, 1.1 - 1 is not
     exactly 0.1. */
  ASSERT(1, d++ == 0.1);
  ASSERT(1, d == 1.1);
  ASSERT(1, d-- == 1.1);
  /* This is 2^24, where adding 1 rounds back to the same float; subtracting 1 afterwards would
     wrongly give 16777215. */
  float f = 16777216.0f;
  ASSERT(1, f++ == 16777216.0f);
  long double ld = 1e30L;
  ASSERT(1, ld++ == 1e30L);
  _Bool b = 1;
  ASSERT(1, b++);
  ASSERT(1, b);
  ASSERT(1, b--);
  ASSERT(0, b);
  /* 0 - 1 is -1, which converts to _Bool as 1, so decrementing a false value makes it true. */
  ASSERT(0, b--);
  ASSERT(1, b);
  char c = 127;
  ASSERT(127, c++);
  ASSERT(-128, c);
  unsigned char uc = 0;
  ASSERT(0, uc--);
  ASSERT(255, uc);
  int a[3] = {10, 20, 30};
  int *p = a;
  ASSERT(10, *p++);
  ASSERT(20, *p);
  ASSERT(1, p-- == a + 1);
  ASSERT(1, p == a);
  /* lo holds -4 to 3, so incrementing 3 stores -4. The neighbouring hi must survive each write to
     lo, and lo each write to hi. */
  struct { int lo : 3, hi : 5; } bf = {3, 1};
  ASSERT(3, bf.lo++);
  ASSERT(-4, bf.lo);
  ASSERT(-4, bf.lo--);
  ASSERT(3, bf.lo);
  ASSERT(1, bf.hi);
  ASSERT(2, ++bf.hi);
  ASSERT(2, bf.hi);
  ASSERT(3, bf.lo);
}

static void compound_assignment(void) {
  int a[4] = {1, 2, 3, 4};
  int i = 0;
  a[i++] += 10;
  ASSERT(11, a[0]);
  ASSERT(1, i);
  calls = 0;
  /* bump() returns 1, so a[1] becomes 2 * 5 = 10; a second evaluation of the index would show up
     in calls. */
  a[bump()] *= 5;
  ASSERT(1, calls);
  ASSERT(10, a[1]);
  int *p = a;
  p += 3;
  ASSERT(4, *p);
  p -= 2;
  ASSERT(10, *p);
  unsigned u = 1;
  u <<= 31;
  ASSERT(2147483648u, u);
  u >>= 30;
  ASSERT(2, u);
  int x = 7;
  /* x goes 7 % 4 = 3, 3 ^ 6 = 5, 5 | 8 = 13, 13 & 13 = 13. */
  x %= 4;
  x ^= 6;
  x |= 8;
  x &= 13;
  ASSERT(13, x);
  double dd = 1.5;
  dd /= 0.5;
  ASSERT(3, dd);
  struct { unsigned f : 4; int g; } s = {14, 0};
  /* 14 + 3 = 17 keeps its low four bits, 1, and the carry must not spill into g. */
  s.f += 3;
  ASSERT(1, s.f);
  ASSERT(0, s.g);
  ASSERT(5, (x = 5));
  ASSERT(5, x);
}

static void pointer_arithmetic(void) {
  int a[5] = {0, 1, 2, 3, 4};
  int *p = a + 1, *q = a + 4;
  ASSERT(2, *(p + 1));
  ASSERT(2, *(1 + p));
  ASSERT(3, q - p);
  ASSERT(-3, p - q);
  ASSERT(1, q[-3]);
  ASSERT(3, 3[a]);
  long la[2][3];
  ASSERT(24, (char *)(la + 1) - (char *)la);
  ASSERT(1, &la[1][0] - &la[0][2]);
  ASSERT(1, q > p);
  ASSERT(1, q >= p);
  ASSERT(0, q < p);
  ASSERT(1, p <= p);
}

/* Pointers to VLA rows step by the row's run-time size, also when the type
   comes from a cast that no declaration sized. */
static int cast_row(int n, int *p) { return ((int(*)[n])p)[1][0]; }
/* The byte distance is divided by the row size: with n = 4, 32 bytes / 16 = 2. The result is
   signed, so swapped operands give -2. */
static long cast_rows_apart(int n, void *p, void *q) { return (int(*)[n])q - (int(*)[n])p; }
static long cast_step(int n, void *p) { return (char *)((int(*)[n])p + 2) - (char *)p; }

static void vla_pointer_arithmetic(void) {
  int a[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  ASSERT(3, cast_row(3, a));
  ASSERT(5, cast_row(5, a));
  ASSERT(24, cast_step(3, a));
  ASSERT(2, cast_rows_apart(4, a, a + 8));
  ASSERT(-2, cast_rows_apart(4, a + 8, a));
  int n = 3, m[4][n];
  int (*r)[n] = m;
  ASSERT(3, &m[3] - &m[0]);
  ASSERT(-3, &m[0] - &m[3]);
  ASSERT(2, (r + 2) - r);
  ASSERT(12, (char *)(r + 1) - (char *)r);
}

static void conditionals(void) {
  calls = 0;
  /* The omitted middle operand reuses the condition's value, so bump() runs once; calls confirms
     it below. */
  ASSERT(1, bump() ?: 99);
  ASSERT(1, calls);
  ASSERT(99, 0 ?: 99);
  int a[2];
  ASSERT(1, (a ?: 0) == a);
  ASSERT(3, (1, 2, 3));
  int x = 0;
  ASSERT(2, (x++, x++, x));
  ASSERT(7, 0 ? 5 : 1 ? 7 : 9);
  ASSERT(1, 5 > 3 && 3 >= 3 && !(3 > 5) && 2 <= 2);
}

static void sizes(void) {
  ASSERT(4, sizeof(int));
  ASSERT(4, размер(int));
  ASSERT(4, sizeof(1));
  ASSERT(4, sizeof('a'));
  ASSERT(8, sizeof(1 - 2L));
  ASSERT(8, sizeof(long) * sizeof(char));
  /* sizeof has an unsigned 64-bit type, so 4 - 5 wraps to a huge positive value. */
  ASSERT(1, sizeof(int) - 5 > 0);
  int a[7];
  ASSERT(28, sizeof a);
  ASSERT(4, sizeof a[0]);
  ASSERT(12, sizeof(int[3]));
  ASSERT(8, sizeof(int (*)[3]));
  ASSERT(8, _Alignof(double));
  ASSERT(8, _Выравнивание_типа(double));
  ASSERT(2, _Alignof(short));
  calls = 0;
  /* The operand is only typed, not evaluated, so calls stays 0. */
  ASSERT(4, sizeof(bump()));
  ASSERT(0, calls);
  /* Parses as the size of a compound literal times 2, 4 * 2 = 8, not as sizeof(int) followed by
     something else. */
  ASSERT(8, sizeof(int){1} * 2);
  ASSERT(3, sizeof "ab");
  /* Unary plus applies the integer promotions. */
  unsigned char uc = 255;
  short sh = -3;
  _Bool bo = 1;
  enum { NEG = -1, POS } en = POS;
  struct { unsigned lo : 3; long wide; } bf = {5, 1};
  ASSERT(4, sizeof(+uc));
  ASSERT(4, sizeof(+sh));
  ASSERT(4, sizeof(+bo));
  ASSERT(8, sizeof(+bf.wide));
  ASSERT(1, _Generic(+uc, int: 1, default: 0));
  ASSERT(1, _Generic(+en, int: 1, default: 0));
  ASSERT(1, _Generic(+bf.lo, int: 1, default: 0));
  ASSERT(1, _Generic(+2u, unsigned: 1, default: 0));
  ASSERT(1, _Generic(+1.5f, float: 1, default: 0));
  ASSERT(-3, +sh);
  ASSERT(256, +uc + 1);
  /* The 3-bit unsigned field promotes to int, so 5 - 6 is -1. */
  ASSERT(-1, +bf.lo - 6);
  int n = 5;
  char vla[n];
  ASSERT(5, sizeof vla);
  /* The size is computed at run time from n: 5 * 4 = 20. */
  ASSERT(20, sizeof(int[n]));
}

struct point { int x, y; };

static void generic_selection(void) {
  long l = 0;
  char c = 0;
  int arr[2];
  ASSERT(3, _Generic(l, int: 1, default: 2, long: 3));
  /* The controlling expression is not promoted, so a char does not match int and takes the
     default. */
  ASSERT(2, _Generic(c, int: 1, default: 2, long: 3));
  ASSERT(1, _Обобщ(1, int: 1, умолч: 2));
  /* An array decays to a pointer before the match, selecting int *. */
  ASSERT(4, _Generic(arr, int *: 4, default: 5));
  ASSERT(6, _Generic(1.0f, float: 6, double: 7));
  ASSERT(1, __builtin_types_compatible_p(int, int));
  ASSERT(0, __builtin_types_compatible_p(int, unsigned));
  /* Both are 8 bytes wide here, yet they remain distinct types. */
  ASSERT(0, __builtin_types_compatible_p(long, long long));
#ifdef __vexa__
  ASSERT(0, __builtin_reg_class(int *));
  ASSERT(1, __builtin_reg_class(double));
  ASSERT(2, __builtin_reg_class(struct point));
#endif
}

static void compound_literals(void) {
  ASSERT(2, ((int[]){1, 2, 3}[1]));
  ASSERT(3, sizeof((int[]){1, 2, 3}) / sizeof(int));
  ASSERT(4, ((struct point){3, 4}.y));
  /* The literal is a modifiable object that lives until the enclosing block ends, so writing
     through pp is valid. */
  struct point *pp = &(struct point){5, 6};
  pp->x += 10;
  ASSERT(15, pp->x);
  int *ip = (int[2]){7};
  ASSERT(0, ip[1]);
}

static void statement_expressions(void) {
  int x = ({ int t = 3; t * 2; });
  ASSERT(6, x);
  ASSERT(9, ({ int a = 4; int b = 5; a + b; }));
  /* The last expression is the result, here a whole struct whose member is read outside the
     braces. */
  ASSERT(2, ({ struct point p = {1, 2}; p; }).y);
}

static int dispatch(int i) {
  /* Indexed without a bounds check, so i must be 0 to 2. */
  static void *table[] = {&&zero, &&one, &&two};
  goto *table[i];
zero:
  return 100;
one:
  return 101;
/* The empty statement is there because, before C23, a label cannot directly precede a declaration. */
two:;
  void *where = &&zero;
  /* With i == 2 control goes back to zero and returns 100, which tests a jump through a local
     variable as well as through the table. */
  if (i == 2)
    goto *where;
  return -1;
}

static void variadic_float(void) {
  float f = 1.5f;
  ASSERT(1, peer_vararg_double(1, f) == 1.5);
  ASSERT(1, peer_float(2.25f) == 2.25);
  /* The prototype converts the int 3 to float before the call. */
  ASSERT(1, peer_float(3) == 3.0);
}

struct counters {
  /* Places n at a nonzero offset, so the atomic operations must work on a member's address and not
     on the start of the struct. */
  int plain;
  _Atomic int n;
  _Atomic long m;
};

static struct counters shared;

static void *worker(void *arg) {
  (void)arg;
  for (int i = 0; i < 20000; i++) {
    /* One pass adds 1 - 1 + 1 = 1 to n and 2 to m. Four threads of 20000 passes give 80000 and
       160000; a lost update would change these totals. */
    shared.n++;
    shared.m += 2;
    --shared.n;
    shared.n += 1;
  }
  return 0;
}

static void atomics(void) {
  _Atomic int v = 5;
  ASSERT(5, v++);
  ASSERT(7, ++v);
  ASSERT(7, v--);
  /* v-- yielded 7 and left 6, so this stores 18. */
  v *= 3;
  ASSERT(18, v);
  struct counters local = {0, 1, 2};
  ASSERT(1, local.n++);
  ASSERT(2, local.n);
  /* Unlike the postfix form, compound assignment yields the new value, 2 + 10. */
  ASSERT(12, local.m += 10);

  pthread_t t[4];
  for (int i = 0; i < 4; i++)
    pthread_create(&t[i], 0, worker, 0);
  /* All workers must finish before the totals are read. */
  for (int i = 0; i < 4; i++)
    pthread_join(t[i], 0);
  ASSERT(80000, shared.n);
  ASSERT(160000, shared.m);
}

int strcmp(const char *a, const char *b);

static void names(void) {
  ASSERT(0, strcmp(__func__, "names"));
  ASSERT(0, strcmp(__FUNCTION__, "names"));
  ASSERT(0, strcmp(__функ__, "names"));
  ASSERT(0, strcmp(__ФУНКЦИЯ__, "names"));
  /* Five letters plus the terminating NUL: the name is an array, not a pointer. */
  ASSERT(6, sizeof(__func__));
}

int main(void) {
  postfix_old_value();
  compound_assignment();
  pointer_arithmetic();
  vla_pointer_arithmetic();
  conditionals();
  sizes();
  generic_selection();
  compound_literals();
  statement_expressions();
  ASSERT(100, dispatch(0));
  ASSERT(101, dispatch(1));
  ASSERT(100, dispatch(2));
  variadic_float();
  atomics();
  names();
  return 0;
}
