/* Initializers: scalars, arrays with designators and ranges, strings into
   char arrays, nested braces, static and local objects, zero fill, and
   static addresses (relocations) with offsets. */
#include "test.h"
#include <string.h>

/* Initializes file-scope, static and automatic objects in many forms, then compares them with the
   values the language rules give. The first group of checks covers plain data, the second covers
   pointers stored as addresses, and the third covers local objects, including some that repeat the
   file-scope cases. Order matters in places: a write to one target array is made after its
   original contents are checked, and a counting function's results depend on how often it has been
   called. */
struct P { int x, y; };
struct Q { struct P p; int z; };
struct S { int a[3]; int b; };
union U { char c; int i; };
struct Named { const char *name; int value; };

int g_scalar = 42;
long g_neg = -5;
double g_double = 2.5;
float g_float = -0.5f;
char g_char = 'A';
/* Conversion to _Bool gives 1 for a nonzero value, not the low bits of 7. */
_Bool g_bool = 7;
/* Reduced modulo 256: 300 - 256 leaves 44. */
unsigned char g_uchar = 300;
short g_short = -1;
/* 12 + 16 - 8 is 20. The sizeof makes the arithmetic unsigned long before it is converted back to
   int. */
int g_expr = 3 * 4 + (1 << 4) - sizeof(long);
int g_zero;
int g_array[5] = {1, 2, 3};
int g_sized[] = {[5] = 1};
/* After the range, the next plain value goes to index 4, giving 0, 7, 7, 7, 9, 0. */
int g_range[6] = {[1 ... 3] = 7, 9};
char g_str[] = "abc";
/* Holds 'a' and 'b' with no terminator, so it must be checked by index and not with strcmp. */
char g_short_str[2] = "abc";
char g_long_str[8] = "abc";
char g_nested[2][4] = {"ab", "cde"};
const char *g_strs[] = {"zero", "one", "two"};
/* The 3 follows the last member and has nowhere to go, so y stays 2 and x is zero. */
struct P g_p = {.y = 2, 3};
struct P g_p2 = {.x = 1, 2};
/* Plain values continue from the designated member, even out of the nested struct: 2 goes to p.y
   and 3 to z. */
struct Q g_q = {.p.x = 1, 2, 3};
struct S g_s = {1, 2, 3, 4};
union U g_u1 = {.i = 5};
union U g_u2 = {7};
struct { int a : 4, b : 4; } g_bits = {1, 2};
/* The designator skips index 1, which is zeroed, and the last element continues at index 3, so the
   array has four elements. */
struct P g_parr[] = {{1, 2}, [2] = {5, 6}, {.y = 8}};
struct Named g_table[] = {{"a", 1}, {"bb", 2}, {0, 0}};
int g_braced = {3};

/* Address constants: relocations against other objects, with addends. */
int g_target[4] = {10, 20, 30, 40};
int *g_ptr = &g_target[2];
int *g_ptr_plus = g_target + 3;
int *g_null = 0;
char *g_lit = "literal" + 3;
const char *g_lit_arr[] = {"x" "y", "zz"};
int (*g_fn)(const char *, ...) = printf;
long g_diff_ok = sizeof(g_target) / sizeof(g_target[0]);
struct P *g_pptr = &g_parr[2];
/* The addend combines an element and a member: one 8-byte struct plus 4 bytes for y, 12 in all. */
int *g_member_ptr = &g_parr[1].y;
char *g_char_in_str = &g_str[1];
void *g_self = &g_self;
struct { int *p; long n; } g_mixed = {g_target + 1, 9};
int **g_pp = &g_ptr;

static int counter(void) {
  static int n = 3; /* initialized once, not on every call */
  return n++;
}

static void globals(void) {
  ASSERT(42, g_scalar);
  ASSERT(-5, g_neg);
  ASSERT(25, (int)(g_double * 10));
  ASSERT(-5, (int)(g_float * 10));
  ASSERT('A', g_char);
  ASSERT(1, g_bool);
  ASSERT(44, g_uchar);
  ASSERT(-1, g_short);
  ASSERT(20, g_expr);
  ASSERT(0, g_zero);
  ASSERT(3, g_array[2]);
  ASSERT(0, g_array[3] + g_array[4]);
  ASSERT(6, sizeof g_sized / sizeof g_sized[0]);
  ASSERT(1, g_sized[5]);
  int want_range[6] = {0, 7, 7, 7, 9, 0};
  for (int i = 0; i < 6; i++)
    ASSERT(want_range[i], g_range[i]);
  ASSERT(4, sizeof g_str);
  ASSERT(0, strcmp(g_str, "abc"));
  ASSERT(2, sizeof g_short_str);
  ASSERT('b', g_short_str[1]);
  ASSERT(0, memcmp(g_long_str, "abc\0\0\0\0\0", 8));
  ASSERT(0, strcmp(g_nested[1], "cde"));
  ASSERT(0, g_nested[0][3]);
  ASSERT(0, strcmp(g_strs[2], "two"));
  ASSERT(0, g_p.x);
  ASSERT(2, g_p.y);
  ASSERT(1, g_p2.x);
  ASSERT(2, g_p2.y);
  ASSERT(1, g_q.p.x);
  ASSERT(2, g_q.p.y);
  ASSERT(3, g_q.z);
  ASSERT(3, g_s.a[2]);
  ASSERT(4, g_s.b);
  ASSERT(5, g_u1.i);
  ASSERT(7, g_u2.c);
  /* The first field takes the low four bits of the byte, so 1 | 2 << 4 gives 0x21. */
  ASSERT(0x21, *(unsigned char *)&g_bits);
  ASSERT(4, sizeof g_parr / sizeof g_parr[0]);
  ASSERT(0, g_parr[1].x);
  ASSERT(6, g_parr[2].y);
  ASSERT(8, g_parr[3].y);
  ASSERT(2, g_table[1].value);
  ASSERT(0, strcmp(g_table[1].name, "bb"));
  ASSERT(1, g_table[2].name == 0);
  ASSERT(3, g_braced);
}

static void relocations(void) {
  ASSERT(30, *g_ptr);
  ASSERT(40, *g_ptr_plus);
  ASSERT(1, g_null == 0);
  ASSERT(0, strcmp(g_lit, "eral"));
  ASSERT(0, strcmp(g_lit_arr[0], "xy"));
  ASSERT(1, g_fn == printf);
  ASSERT(4, g_diff_ok);
  ASSERT(5, g_pptr->x);
  ASSERT(1, g_member_ptr == &g_parr[1].y);
  ASSERT('b', *g_char_in_str);
  ASSERT(1, g_self == (void *)&g_self);
  ASSERT(20, *g_mixed.p);
  ASSERT(9, g_mixed.n);
  ASSERT(30, **g_pp);
  /* Writing to the array and reading through the pointer shows that it refers to the object
     itself, not to a copy of its value. */
  g_target[2] = 33;
  ASSERT(33, *g_ptr);
}

/* Partial initialization fills the rest with zeros, even on a stack that
   already holds garbage from an earlier call. */
static void dirty_stack(void) {
  /* The volatile stores have to be carried out although nothing reads the array. */
  volatile int junk[64];
  for (int i = 0; i < 64; i++)
    junk[i] = 0x5a5a5a5a;
}
static int zero_tail(void) {
  int z[64] = {1};
  struct { char c; long l[7]; } zs = {'c'};
  int bits = 0;
  /* Starts at 1 because z[0] is the explicit initializer; any leftover nonzero element would set a
     bit in the result. */
  for (int i = 1; i < 64; i++)
    bits |= z[i];
  for (int i = 0; i < 7; i++)
    bits |= zs.l[i];
  return bits;
}

static void locals(void) {
  int a[] = {1, 2, 3};
  ASSERT(3, sizeof a / sizeof a[0]);
  int b[6] = {[1 ... 3] = 7, 9};
  int want[6] = {0, 7, 7, 7, 9, 0};
  for (int i = 0; i < 6; i++)
    ASSERT(want[i], b[i]);
  /* A later designator overrides an earlier one for the same element, so index 4 is 4 while its
     neighbours stay -1. */
  int c[10] = {[0 ... 9] = -1, [4] = 4};
  ASSERT(-1, c[9]);
  ASSERT(4, c[4]);
  ASSERT(-1, c[5]);
  char s1[] = "abc", s2[2] = "abc", s3[8] = "abc";
  ASSERT(4, sizeof s1);
  ASSERT('b', s2[1]);
  ASSERT(0, memcmp(s3, "abc\0\0\0\0\0", 8));
  char s4[] = {"braced"};
  ASSERT(7, sizeof s4);
  /* Must come directly before zero_tail, so that its frame can land on stack memory just filled
     with 0x5a bytes. */
  dirty_stack();
  ASSERT(0, zero_tail());
  struct Q q = {.p.x = 1, 2, 3};
  ASSERT(2, q.p.y);
  ASSERT(3, q.z);
  struct P p = {.y = 2, 3};
  ASSERT(0, p.x);
  struct S s = {1, 2, 3, 4};
  ASSERT(4, s.b);
  struct S s_nested = {{5}, 6};
  ASSERT(5, s_nested.a[0]);
  ASSERT(0, s_nested.a[1]);
  ASSERT(6, s_nested.b);
  union U u = {.i = 0x1234};
  ASSERT(0x1234, u.i);
  struct Q copy = q;
  ASSERT(3, copy.z);
  struct P grid[2][2] = {{{1, 2}, {3, 4}}, {{5, 6}}};
  ASSERT(4, grid[0][1].y);
  ASSERT(6, grid[1][0].y);
  ASSERT(0, grid[1][1].x);
  int x = {5};
  ASSERT(5, x);
  int n = 4;
  int computed[3] = {n, n * 2, n * 3};
  ASSERT(12, computed[2]);
  /* The order of the two calls is not fixed, so the sum is checked: 3 + 4 is 7 either way. The
     next call must then return 5. */
  struct P from_call = {counter(), counter()};
  ASSERT(7, from_call.x + from_call.y);
  ASSERT(5, counter());
  static int st_arr[3] = {[2] = 8};
  ASSERT(8, st_arr[2]);
  st_arr[0]++;
  static int *st_ptr = &g_target[1];
  ASSERT(20, *st_ptr);
  static const char *st_msg = "static";
  ASSERT('t', st_msg[1]);
  /* The highest index sets the length, whatever the order of the designators: three elements, with
     a null pointer at index 1. */
  const char *names[] = {[2] = "c", [0] = "a"};
  ASSERT(3, sizeof names / sizeof names[0]);
  ASSERT(1, names[1] == 0);
  long double ld = 1.5L;
  ASSERT(3, (int)(ld * 2));
  double dbl[] = {1.5, [3] = 2.5};
  ASSERT(0, (int)dbl[2]);
  ASSERT(25, (int)(dbl[3] * 10));
}

int main(void) {
  globals();
  relocations();
  locals();
  printf("OK\n");
  return 0;
}
