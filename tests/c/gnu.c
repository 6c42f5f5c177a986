/* GNU and C11 extensions: _Generic, typeof, statement expressions, the
   type builtins, compare-and-swap and exchange, asm statements, alignment,
   designated initializers and compound literals. */
#include "test.h"

#ifndef __vexa__
/* The host compiler spells the two atomic primitives differently. */
#define __builtin_compare_and_swap(p, e, d) \
  __atomic_compare_exchange_n(p, e, d, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)
/* Stores v and yields the value held before, which the checks in atomics() rely on. */
#define __builtin_atomic_exchange(p, v) __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST)
#endif

/* Unsigned long has no entry, so 1ul falls to default and gives 0, as does a struct. */
#define type_code(x) _Generic((x), char: 1, short: 2, int: 3, long: 4, \
  unsigned: 5, float: 6, double: 7, char *: 8, default: 0)

/* Each argument is copied once, so side effects happen once. The result has the common type of
   both operands, whichever is larger: max(1, 2L) is a long. */
#define max(a, b) ({ typeof(a) _a = (a); typeof(b) _b = (b); _a > _b ? _a : _b; })
/* The do/while (0) makes the expansion a single statement that takes a semicolon. Both arguments
   are evaluated twice, so they should be plain variables. */
#define swap(a, b) do { __typeof__(a) _t = (a); (a) = (b); (b) = _t; } while (0)

static void generic(void) {
  char c = 0;
  short s = 0;
  long l = 0;
  unsigned u = 0;
  char *cp = 0;
  struct { int x; } st;
  ASSERT(1, type_code(c));
  ASSERT(2, type_code(s));
  ASSERT(3, type_code(1));
  /* A character constant has type int in C, so this selects 3 and not the char entry. */
  ASSERT(3, type_code('a'));
  ASSERT(4, type_code(l));
  ASSERT(4, type_code(1L));
  ASSERT(5, type_code(u));
  ASSERT(5, type_code(1u));
  ASSERT(6, type_code(1.0f));
  ASSERT(7, type_code(1.0));
  ASSERT(8, type_code(cp));
  ASSERT(0, type_code(st));
  ASSERT(0, type_code(1ul));
  /* Arrays decay in the controlling expression; it is not evaluated. */
  char arr[4];
  ASSERT(8, type_code(arr));
  int n = 0;
  ASSERT(3, type_code(n++));
  ASSERT(0, n);
  /* Integer promotion turns both chars into int before the addition. */
  ASSERT(3, type_code(c + c));
  ASSERT(2, _Generic(1L, int: 1, long: 2));
  /* A matching type wins over default even when default is listed first. */
  ASSERT(1, _Generic(c, default: 2, char: 1));
  ASSERT(2, _Generic(&n, int *: 2, long *: 3));
}

static void typeof_forms(void) {
  int i = 5;
  typeof(i) j = 7;
  ASSERT(4, sizeof j);
  __typeof__(1L) k = 0;
  ASSERT(8, sizeof k);
  typeof(char[10]) buf;
  ASSERT(10, sizeof buf);
  /* typeof(int *) names the whole type, so q is a pointer as well; in "int *p, q" it would be an
     int. The sum is 5 + 7. */
  typeof(int *) p = &i, q = &j;
  ASSERT(12, *p + *q);
  typeof(typeof(double) *) dp = 0;
  /* sizeof does not evaluate its operand, so the null dp is not dereferenced. */
  ASSERT(8, sizeof *dp);
  swap(i, j);
  ASSERT(7, i);
  ASSERT(5, j);
  ASSERT(7, max(i, j));
  ASSERT(3, max(3, -2));
  ASSERT(8, sizeof max(1, 2L));
  /* 1.5 is compared with 2 converted to double, and the int operand comes back as 2.0. */
  double d = max(1.5, 2);
  ASSERT(2, (int)d);
  int calls = 0;
  /* calls++ yields 0 into the macro's copy and 9 wins; the count of 1 afterwards shows the
     argument ran only once. */
  ASSERT(9, max(calls++, 9));
  ASSERT(1, calls);
  struct pt { int x, y; } a = {1, 2};
  typeof(a) b = a;
  ASSERT(2, b.y);
  int (*fp)(int) = 0;
  typeof(fp) fp2 = 0;
  ASSERT(8, sizeof fp2);
}

static int counter_sum(int n) {
  /* The value of a statement expression is its last expression, here s after the loop: 1 + ... +
     10 = 55. */
  return ({
    int s = 0;
    for (int i = 1; i <= n; i++)
      s += i;
    s;
  });
}

static void statement_exprs(void) {
  ASSERT(3, ({ int one = 1; one + 2; }));
  ASSERT(55, counter_sum(10));
  int x = ({ int y = 4; y * y; });
  ASSERT(16, x);
  ASSERT(6, ({ int a = 1; ({ int b = 2; a + b; }) * 2; }));
  int z = 0;
  ({ z = 9; });
  ASSERT(9, z);
  ASSERT(4, ({ struct { int a, b; } s = {3, 4}; s.b; }));
  /* The cast keeps the low eight bits: 300 - 256 = 44. */
  char c = ({ (char)300; });
  ASSERT(44, c);
}

static void type_builtins(void) {
  ASSERT(1, __builtin_types_compatible_p(int, int));
  ASSERT(0, __builtin_types_compatible_p(int, long));
  /* Plain char is a type of its own, distinct from both signed char and unsigned char. */
  ASSERT(0, __builtin_types_compatible_p(char, unsigned char));
  ASSERT(1, __builtin_types_compatible_p(int *, int *));
  ASSERT(0, __builtin_types_compatible_p(int *, char *));
  typedef long my_long;
  ASSERT(1, __builtin_types_compatible_p(my_long, long));
  ASSERT(1, __builtin_types_compatible_p(typeof(1u), unsigned));
#ifdef __vexa__
  /* Register classes used by va_arg: general, vector, memory. */
  ASSERT(0, __builtin_reg_class(int));
  ASSERT(0, __builtin_reg_class(char *));
  ASSERT(0, __builtin_reg_class(unsigned long));
  ASSERT(1, __builtin_reg_class(float));
  ASSERT(1, __builtin_reg_class(double));
  ASSERT(1, __builtin_reg_class(long double));
  ASSERT(2, (__builtin_reg_class(struct { int a; })));
#endif
}

static void atomics(void) {
  int v = 5, expected = 5;
  ASSERT(1, __builtin_compare_and_swap(&v, &expected, 9));
  ASSERT(9, v);
  /* A successful exchange leaves expected as it was; only a failed one writes to it. */
  ASSERT(5, expected);
  expected = 1;
  ASSERT(0, __builtin_compare_and_swap(&v, &expected, 3));
  ASSERT(9, v);
  ASSERT(9, expected); /* a failed exchange reports the current value */
  /* 2^40 has a zero low half, so comparing or storing just 32 bits would not do: the operation
     must follow the pointed-to type. */
  long lv = 1L << 40, le = 1L << 40;
  ASSERT(1, __builtin_compare_and_swap(&lv, &le, 7L));
  ASSERT(7, lv);
  char cv = 'a', ce = 'a';
  ASSERT(1, __builtin_compare_and_swap(&cv, &ce, 'b'));
  ASSERT('b', cv);
  ASSERT(9, __builtin_atomic_exchange(&v, 11));
  ASSERT(11, v);
  ASSERT(7, __builtin_atomic_exchange(&lv, -1L));
  ASSERT(-1, lv);
  short sv = 300;
  ASSERT(300, __builtin_atomic_exchange(&sv, (short)-2));
  ASSERT(-2, sv);
  /* Operators on an _Atomic object are atomic read-modify-writes that yield the new value: 10 + 5
     = 15, then 16, then 10, and the last *= gives 20. */
  _Atomic int ai = 10;
  ai += 5;
  ASSERT(15, ai);
  ai++;
  ai -= 6;
  ASSERT(10, ai);
  ASSERT(20, ai *= 2);
}

/* Needs external linkage and this exact name, because the templates below refer to the symbol
   directly. */
int asm_counter;

static void asm_statements(void) {
  asm("nop");
  asm volatile("nop");
  asm volatile inline("nop");
  asm_counter = 40;
  /* One increment here and two in the next statement take 40 to 43. */
  asm volatile("incl asm_counter(%rip)");
  asm("incl asm_counter(%rip)\n\tincl asm_counter(%rip)");
  ASSERT(43, asm_counter);
}

/* The int moves to offset 16, which ends the members at 20; the size is rounded up to the struct's
   alignment, giving 32. */
struct over { char c; _Alignas(16) int aligned_int; };
_Alignas(64) static char big_aligned[3];
_Alignas(long) static char like_long;

static void alignment(void) {
  ASSERT(1, _Alignof(char));
  ASSERT(2, _Alignof(short));
  ASSERT(4, _Alignof(int));
  ASSERT(8, _Alignof(long));
  ASSERT(8, _Alignof(double));
  ASSERT(16, _Alignof(long double));
  ASSERT(8, _Alignof(void *));
  ASSERT(4, _Alignof(int[10]));
  ASSERT(8, (_Alignof(struct { char c; double d; })));
  ASSERT(8, __alignof__(long));
  int i;
  /* Applying _Alignof to an object instead of a type is a GNU extension. */
  ASSERT(4, _Alignof(i));
  ASSERT(16, _Alignof(struct over));
  ASSERT(32, sizeof(struct over));
  ASSERT(0, (unsigned long)big_aligned % 64);
  ASSERT(0, (unsigned long)&like_long % 8);
  /* 32 exceeds the 16-byte stack alignment that the x86-64 ABI provides at calls, so the function
     has to align this slot itself. */
  _Alignas(32) char local_buf[5];
  ASSERT(0, (unsigned long)local_buf % 32);
  _Alignas(16) int local_int = 3;
  ASSERT(0, (unsigned long)&local_int % 16);
  ASSERT(3, local_int);
}

struct point { int x, y; };
struct rect { struct point lo, hi; const char *name; };

/* File-scope compound literals become anonymous objects. */
static int *file_array = (int[]){10, 20, 30};
/* A literal at file scope has static storage, so its address is a valid constant initializer. */
static struct point *file_point = &(struct point){.y = 8, .x = 7};

static int area(struct rect r) { return (r.hi.x - r.lo.x) * (r.hi.y - r.lo.y); }
static int first(const int *v) { return v[0]; }

static void literals(void) {
  /* The outer parentheses are needed: braces do not shield commas from the preprocessor, which
     would split the literal into several macro arguments. */
  ASSERT(2, ((int[]){1, 2, 3}[1]));
  ASSERT(3, (sizeof((int[]){1, 2, 3}) / sizeof(int)));
  ASSERT(5, (((struct point){5, 6}).x));
  ASSERT(6, ((struct point){.y = 6}.y));
  ASSERT(0, ((struct point){.y = 6}.x));
  ASSERT(12, (area((struct rect){{1, 1}, {4, 5}, "r"})));
  ASSERT(9, (first((int[]){9, 8})));
  /* Elements without a designator are zero. The object lives until the enclosing block ends, so p
     stays valid for the checks below. */
  int *p = (int[4]){[2] = 5};
  ASSERT(5, p[2]);
  ASSERT(0, p[3]);
  p[3] = 1; /* compound literals are modifiable lvalues */
  ASSERT(1, p[3]);
  struct point *pp = &(struct point){1, 2};
  pp->x += 10;
  ASSERT(11, pp->x);
  ASSERT(20, file_array[1]);
  ASSERT(7, file_point->x);
  ASSERT(8, file_point->y);
  /* Designators may come in any order and reach into nested members; lo.x and hi.y are not named
     and become 0. */
  struct rect r = {.hi = {.x = 3}, .name = "box", .lo.y = -1};
  ASSERT(0, r.lo.x);
  ASSERT(-1, r.lo.y);
  ASSERT(3, r.hi.x);
  ASSERT('b', r.name[0]);
  int grid[3][3] = {[1] = {[1] = 5}, [2][0] = 7};
  ASSERT(5, grid[1][1]);
  ASSERT(7, grid[2][0]);
  ASSERT(0, grid[0][0] + grid[2][2]);
  /* In a loop each evaluation starts from the initializer again. */
  int total = 0;
  /* The rounds add 0 + 2, 1 + 2 and 2 + 2, so 9. If c[1] kept its value between rounds the total
     would be 15. */
  for (int i = 0; i < 3; i++) {
    int *c = (int[]){i, 0};
    c[1] += 2;
    total += c[0] + c[1];
  }
  ASSERT(9, total);
  /* The highest index, 2, sets the array length to 3, although a lower element is designated after
     it. */
  struct point pts[] = {[2] = {1, 1}, [0].y = 3};
  ASSERT(3, sizeof pts / sizeof pts[0]);
  ASSERT(3, pts[0].y);
}

static __typeof__(int) noreturn_calls;
/* Must not return to its caller; exit(0) ends the program and flushes what main printed. */
_Noreturn static void stop(void) {
  noreturn_calls++;
  exit(0);
}

int main(void) {
  generic();
  typeof_forms();
  statement_exprs();
  type_builtins();
  atomics();
  asm_statements();
  alignment();
  literals();
  printf("OK\n");
  /* main needs no return after this, since stop() does not come back. */
  stop();
}
