/* Type identity as _Generic, __builtin_types_compatible_p, typeof and sizeof
   see it: qualifiers are part of a type and are dropped when a value is
   read; long long, signed char and plain char are types of their own;
   arrays compare by length; &array points to the whole array; the
   conditional operator merges the qualifiers of its pointer operands; an
   enumeration's underlying type follows its values. Built by gcc as well. */
#include "test.h"

#define COMPAT(a, b) __builtin_types_compatible_p(a, b)
#define INT_KIND(x)                                                                        \
  _Generic((x), int: 1, unsigned: 2, long: 3, unsigned long: 4, long long: 5,              \
           unsigned long long: 6, char: 7, signed char: 8, unsigned char: 9, default: 0)

struct pair { int a, b[2]; };
typedef int row3[3];
static const int ci = 1;
static const char *cs = "x";
static int b4[4];
static char grid[3][5];
static char *b4_end = (char *)(&b4 + 1);
static char *grid_end = (char *)(&grid + 1);
static const int const_result(void) { return 7; }

static int whole_row(int (*p)[4]) { return sizeof *p; }

/* Qualifiers in the brackets of an array parameter qualify the pointer it
   becomes. */
static int array_params(int a[const 3], char b[restrict static 2], int c[volatile], int d[]) {
  return _Generic(&a, int *const *: 1, default: 0) + 2 * _Generic(&b, char *restrict *: 1, default: 0) +
         4 * _Generic(&c, int *volatile *: 1, default: 0) + 8 * _Generic(&d, int **: 1, default: 0) +
         16 * _Generic(a, int *: 1, default: 0) + a[1] + c[0];
}

/* Qualified versions made while the struct is incomplete see its members
   once it is complete. */
struct later;
typedef const struct later const_later;
static const struct later *later_ptr;
struct later { int a, b; };
static struct later later_obj = {3, 4};

static void basic_types(void) {
  ASSERT(3, INT_KIND(1L));
  ASSERT(5, INT_KIND(1LL));
  ASSERT(6, INT_KIND(1ULL));
  ASSERT(5, INT_KIND(1LL + 1L));
  ASSERT(6, INT_KIND(1UL + 1LL));
  ASSERT(6, INT_KIND(1L + 1ULL));
  ASSERT(4, INT_KIND(1UL + 1L));
  ASSERT(7, INT_KIND((char)0));
  ASSERT(8, INT_KIND((signed char)0));
  ASSERT(9, INT_KIND((unsigned char)0));
  ASSERT(1, _Generic(1L, long: 1, long long: 2));
  ASSERT(1, _Generic((char)0, char: 1, signed char: 2));
  ASSERT(0, COMPAT(long, long long));
  ASSERT(0, COMPAT(char, signed char));
  ASSERT(0, COMPAT(char, unsigned char));
  ASSERT(1, COMPAT(signed, int));
  ASSERT(1, COMPAT(long int, signed long));
  ASSERT(1, COMPAT(long long int, signed long long));
}

static void qualifiers(void) {
  const int c = 1;
  volatile int v = 2;
  int *const cp = 0;
  _Atomic int at = 0;
  ASSERT(1, _Generic(c, int: 1, const int: 2));
  ASSERT(1, _Generic(ci, int: 1, const int: 2));
  ASSERT(1, _Generic(v, int: 1, default: 0));
  ASSERT(1, _Generic(cp, int *: 1, default: 0));
  ASSERT(1, _Generic(at, int: 1, default: 0));
  ASSERT(2, _Generic(cs, const char *: 2, char *: 1));
  ASSERT(1, _Generic(&c, const int *: 1, int *: 2));
  ASSERT(1, _Generic(&v, volatile int *: 1, int *: 2));
  ASSERT(1, _Generic("abc", char *: 1, const char *: 2));
  ASSERT(1, _Generic((const int)3, int: 1, default: 0));
  ASSERT(1, _Generic(const_result(), int: 1, default: 0));
  ASSERT(1, _Generic(c + 0, int: 1, default: 0));
  /* The value of a comma expression is no lvalue: converted like a value. */
  ASSERT(1, _Generic((0, c), int: 1, default: 0));
  ASSERT(8, sizeof(0, b4));
  ASSERT(12, sizeof((int[]){1, 2, 3}));
  ASSERT(8, sizeof(({ b4; })));
  ASSERT(1, _Generic(({ c; }), int: 1, default: 0));
  ASSERT(1, _Generic(c ?: 2, int: 1, default: 0));
  /* typeof keeps the qualifiers, a cast drops them. */
  typeof(c) tc = 3;
  typeof(const char *) tp = "y";
  ASSERT(1, _Generic(&tc, const int *: 1, int *: 2));
  ASSERT(1, _Generic(&tp, const char **: 1, default: 0));
  ASSERT(1, _Generic((typeof((const int)c) *)0, int *: 1, const int *: 2));
  ASSERT(2, _Generic((typeof(c) *)0, int *: 1, const int *: 2));
  /* The builtin ignores top-level qualifiers only. */
  ASSERT(1, COMPAT(const int, int));
  ASSERT(0, COMPAT(char *, const char *));
  ASSERT(0, COMPAT(int **, int *const *));
  ASSERT(1, COMPAT(int *const, int *));
  ASSERT(1, COMPAT(const volatile int *, volatile const int *));
  ASSERT(0, COMPAT(const int *, volatile int *));
  ASSERT(3, v + c);
  later_ptr = &later_obj;
  ASSERT(4, later_ptr->b);
  ASSERT(8, sizeof(const_later));
  ASSERT(1, _Generic(&later_ptr->a, const int *: 1, default: 0));
}

static void members_and_arrays(void) {
  const struct pair p = {1, {2, 3}};
  const int ca[3] = {4, 5, 6};
  const row3 cr = {7, 8, 9};
  ASSERT(1, _Generic(&p.a, const int *: 1, int *: 2));
  ASSERT(1, _Generic(p.b, const int *: 1, int *: 2));
  ASSERT(1, _Generic(&p.b, const int (*)[2]: 1, default: 0));
  ASSERT(1, _Generic(ca, const int *: 1, int *: 2));
  ASSERT(1, _Generic(&ca, const int (*)[3]: 1, int (*)[3]: 2));
  ASSERT(1, _Generic(&cr[0], const int *: 1, int *: 2));
  int row[3] = {5, 100, 0};
  char two[2];
  ASSERT(136, array_params(row, two, row, row));
  ASSERT(1, _Generic(p.a, int: 1, default: 0));
  ASSERT(1, COMPAT(int[5], int[5]));
  ASSERT(1, COMPAT(int[5], int[]));
  ASSERT(0, COMPAT(int[5], int[6]));
  ASSERT(1, COMPAT(int (*)[], int (*)[4]));
  ASSERT(0, COMPAT(int (*)[3], int (*)[4]));
  ASSERT(1, COMPAT(row3, int[3]));
  ASSERT(1, COMPAT(const row3, const int[3]));
  ASSERT(1, COMPAT(const row3, int[3]));
  ASSERT(0, COMPAT(const row3 *, row3 *));
  ASSERT(18, p.a + p.b[0] + ca[2] + cr[2] + 0 * sizeof(p));
}

/* &a has type pointer to the array: one step of it is the whole array. */
static void address_of_array(void) {
  int a5[5];
  ASSERT(16, (char *)(&b4 + 1) - (char *)b4);
  ASSERT(16, sizeof *&b4);
  ASSERT(1, sizeof *(&grid[0][0] + 1));
  ASSERT(5, sizeof *&grid[1]);
  ASSERT(15, (char *)(&grid + 1) - (char *)grid);
  ASSERT(16, whole_row(&b4));
  ASSERT(16, b4_end - (char *)b4);
  ASSERT(15, grid_end - (char *)grid);
  ASSERT(1, _Generic(&a5, int (*)[5]: 1, default: 0));
  ASSERT(1, _Generic(&grid, char (*)[3][5]: 1, default: 0));
  ASSERT(1, _Generic(&grid[0], char (*)[5]: 1, default: 0));
  ASSERT(1, _Generic(&grid[0][0], char *: 1, default: 0));
  b4[2] = 9;
  ASSERT(9, (*&b4)[2]);
}

static void conditional_pointers(void) {
  int x = 1;
  int *p = &x;
  const int *q = &x;
  volatile int *vq = 0;
  void *vp = 0;
  const void *cvp = 0;
  ASSERT(1, _Generic(1 ? p : q, const int *: 1, int *: 2, default: 0));
  ASSERT(1, _Generic(0 ? q : p, const int *: 1, int *: 2, default: 0));
  ASSERT(1, _Generic(1 ? q : vq, const volatile int *: 1, default: 0));
  ASSERT(1, _Generic(1 ? vp : q, const void *: 1, void *: 2, default: 0));
  ASSERT(1, _Generic(1 ? cvp : p, const void *: 1, void *: 2, default: 0));
  ASSERT(2, _Generic(1 ? p : 0, const int *: 1, int *: 2, default: 0));
  ASSERT(1, _Generic(1 ? 0 : q, const int *: 1, int *: 2, default: 0));
  ASSERT(1, *(1 ? p : q));
}

enum small { S_A = 1, S_B = 200 };
enum negative { N_A = -1, N_B = 2 };
enum wide { W_A = 0x100000000, W_B = 1 };
enum wide_negative { WN_A = -0x100000000 };
enum above_int { AI_A = 0xffffffff };
enum mixed { M_A = 0x80000000, M_B = -1 };
/* Inside the list a constant has the type of the expression that gave its
   value: an unsigned int here, a long below. */
enum inside { IN_A = 0xffffffff, IN_B = IN_A + 1, IN_C };
enum inside_long { IL_A = 3000000000L, IL_B = sizeof(IL_A) };

/* An enum with no negative value is unsigned int as in GCC, unsigned long
   when a value needs it; constants that fit an int stay int, the others
   take the enumeration's type. */
static void enumerations(void) {
  enum small s = S_A;
  enum negative n = N_A;
  ASSERT(2, INT_KIND(s));
  ASSERT(2, INT_KIND(s - 2));
  ASSERT(1, s - 2 > 0);
  ASSERT(1, INT_KIND(n));
  ASSERT(1, n - 2 < 0);
  ASSERT(1, INT_KIND(S_B));
  ASSERT(1, COMPAT(enum small, unsigned));
  ASSERT(1, COMPAT(enum negative, int));
  ASSERT(0, COMPAT(enum small, int));
  ASSERT(0, COMPAT(enum small, enum negative));
  ASSERT(8, sizeof(enum wide));
  ASSERT(8, sizeof W_A);
  ASSERT(4, INT_KIND(W_A));
  ASSERT(1, INT_KIND(W_B));
  ASSERT(8, sizeof(enum wide_negative));
  ASSERT(3, INT_KIND(WN_A));
  ASSERT(4, sizeof(enum above_int));
  ASSERT(2, INT_KIND(AI_A));
  ASSERT(8, sizeof(enum mixed));
  ASSERT(3, INT_KIND(M_A));
  ASSERT(1, INT_KIND(M_B));
  ASSERT(0, IN_B);
  ASSERT(1, IN_C);
  ASSERT(4, sizeof(enum inside));
  ASSERT(8, IL_B);
  ASSERT(4, sizeof(enum inside_long));
  enum wide w = W_A;
  ASSERT(1, w == 0x100000000);
  ASSERT(1, (long)(w >> 32));
  enum mixed m = M_B;
  ASSERT(-1, (long)m);
  /* A bit-field of an unsigned enum reads back zero-extended. */
  struct { enum small e : 8; enum negative f : 4; } bf;
  bf.e = S_B;
  bf.f = N_A;
  ASSERT(1, bf.e == S_B);
  ASSERT(200, (int)bf.e);
  ASSERT(-1, bf.f);
}

int main(void) {
  basic_types();
  qualifiers();
  members_and_arrays();
  address_of_array();
  conditional_pointers();
  enumerations();
  return 0;
}
