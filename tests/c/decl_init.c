/* Initializers of locals and of statics: arrays of counted length, strings,
   designators and ranges, brace-less lists, unions, bit-fields, flexible
   members, compound literals, and the conversion of static values. */
#include "test.h"
#include <string.h>

/* The file-scope objects below each use one form of static initializer, and globals checks the
   values and sizes they end up with. locals repeats many of those forms on the stack, mixing in
   the run-time value seven, and adds copies, deep braces and wide strings. main runs both once,
   with 7 for seven. */
struct P { int x, y; };
struct Q { struct P p; int z; };
struct SA { int a[3]; int b; };
struct FS { int n; char s[]; };
struct B2 { int a : 4, b : 4; };
union U { char c; int i; };

int ga[] = {1, 2, 3};
/* The highest designator sets the length: six ints, 24 bytes, with the first five zero. */
int gd[] = {[5] = 1};
char gs[] = "abc";
/* Only 'a' and 'b' fit, so there is no terminator and this is not a string. */
char gcut[2] = "abc";
char gpad[8] = "abc";
/* The item after a range goes to the next index: 9 lands in [4], while [0] and [5] stay zero. */
int grange[6] = {[1 ... 3] = 7, 9};
/* Nothing follows y, so the 3 is an excess item and is dropped; x stays zero. */
struct P gp1 = {.y = 2, 3};
struct P gp2 = {.x = 1, 2};
/* After .p.x the list carries on inside p: 2 goes to p.y, then 3 to z. */
struct Q gq = {.p.x = 1, 2, 3};
struct SA gsa = {1, 2, 3, 4};
union U gu1 = {.i = 5};
/* Without a designator the first member, c, takes the value. */
union U gu2 = {7};
int garr[4];
int *gptr = &garr[2];
int *gnull = 0;
struct B2 gb2 = {1, 2};
struct FS gfs = {3, "ab"};
struct { struct FS f; int guard; } gbox = {{0}, 77};
/* ~0u is computed in 32 bits and then zero-extended, so the upper half of gmask is clear. */
static unsigned long gmask = ~0u;
static long gneg = -1;
static unsigned gwrap = -1;
/* The low byte of 0x100 is zero, so storing a truncated byte would give 0 instead of 1. */
static _Bool gbool = 0x100;
static _Bool gbool_f = 0.5;
static float gfloat = 16;
static double gdouble = 1 / 3.0;
static double gfrom_u = 4294967295u;
static long double gld = 1.5;
static struct P gcl = (struct P){8, 9};
static char *gstr = "hi";
static int (*gfp)(const char *, const char *) = strcmp;
/* [3] makes four elements, and the skipped [2] is a null pointer. */
static const char *gnames[] = {"zero", "one", [3] = "three"};
static signed char gsc = 200;

static void globals(void) {
  ASSERT(12, sizeof ga);
  ASSERT(24, sizeof gd);
  ASSERT(1, gd[5]);
  ASSERT(4, sizeof gs);
  ASSERT('b', gcut[1]);
  ASSERT(0, memcmp(gpad, "abc\0\0\0\0\0", 8));
  int want[6] = {0, 7, 7, 7, 9, 0};
  ASSERT(0, memcmp(grange, want, sizeof want));
  ASSERT(0, gp1.x);
  ASSERT(2, gp1.y);
  ASSERT(1, gp2.x);
  ASSERT(2, gp2.y);
  ASSERT(1, gq.p.x);
  ASSERT(2, gq.p.y);
  ASSERT(3, gq.z);
  ASSERT(3, gsa.a[2]);
  ASSERT(4, gsa.b);
  ASSERT(5, gu1.i);
  ASSERT(7, gu2.c);
  ASSERT(1, gptr == &garr[2]);
  ASSERT(0, gnull == 0 ? 0 : 1);
  /* a fills the low four bits and b the next four: 2 * 16 + 1 = 0x21. */
  ASSERT(0x21, *(unsigned char *)&gb2);
  /* sizeof is the struct's, as in gcc, though the object holds the three
     bytes its initializer gave s: were it 7, the memcpy below would write
     past box.f into box.guard. */
  ASSERT(4, sizeof gfs);
  ASSERT(0, strcmp(gfs.s, "ab"));
  memcpy(&gbox.f, &gfs, sizeof gfs);
  ASSERT(3, gbox.f.n);
  ASSERT(77, gbox.guard);
  ASSERT(0xffffffff, gmask);
  ASSERT(-1, gneg);
  ASSERT(0xffffffff, gwrap);
  ASSERT(1, gbool);
  ASSERT(1, gbool_f);
  ASSERT(16, gfloat);
  ASSERT(1, gdouble > 0.333 && gdouble < 0.334);
  ASSERT(4294967295, (long)gfrom_u);
  ASSERT(3, (int)(gld * 2));
  ASSERT(17, gcl.x + gcl.y);
  ASSERT('i', gstr[1]);
  ASSERT(0, gfp("a", "a"));
  ASSERT(0, strcmp(gnames[1], "one"));
  ASSERT(0, gnames[2] == 0 ? 0 : 1);
  ASSERT(0, strcmp(gnames[3], "three"));
  ASSERT(-56, gsc);
}

static void locals(int seven) {
  int a[] = {1, 2, 3};
  int d[] = {[5] = 1};
  char s[] = "abc";
  char braced[] = {"xy"};
  char cut[2] = "abc";
  int r[6] = {[1 ... 3] = seven, 9};
  ASSERT(12, sizeof a);
  ASSERT(24, sizeof d);
  ASSERT(4, sizeof s);
  ASSERT(3, sizeof braced);
  ASSERT('b', cut[1]);
  ASSERT(7, r[3]);
  ASSERT(9, r[4]);
  ASSERT(0, r[5]);
  struct P p1 = {.y = 2, 3};
  struct Q q = {.p.x = 1, 2, 3};
  struct SA sa = {1, 2, 3, 4};
  ASSERT(2, p1.y);
  ASSERT(0, p1.x);
  ASSERT(6, q.p.x + q.p.y + q.z);
  ASSERT(4, sa.b);
  union U u = {.i = 5};
  ASSERT(5, u.i);
  int x = {3};
  int e = {};
  /* The 3 and the braced {4, 5} are both past the end and dropped, leaving 1 + 2. */
  int excess[2] = {1, 2, 3, {4, 5}};
  ASSERT(3, x);
  ASSERT(0, e);
  ASSERT(3, excess[0] + excess[1]);
  /* Nested braces around a scalar and around an excess item. */
  int deep = {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{9}}}}}}}}}}}}}}}}}}}}}}}}}}}}}};
  static int sdeep = {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{8}}}}}}}}}}}}}}}}}}}}}}}}}}}}}};
  int deep_excess[1] = {6, {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{7}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}};
  ASSERT(9, deep);
  ASSERT(8, sdeep);
  ASSERT(6, deep_excess[0]);
  struct P other = {4, 5};
  struct P copy = other;
  ASSERT(9, copy.x + copy.y);
  /* Without inner braces the rows fill in order, so 4 starts the second row and the rest of it is
     zero. */
  int m[2][3] = {1, 2, 3, 4};
  ASSERT(4, m[1][0]);
  ASSERT(0, m[1][2]);
  /* The compound literal lives until the function's block ends, so cl stays valid for the check. */
  struct P *cl = &(struct P){seven, 1};
  ASSERT(8, cl->x + cl->y);
  int z[100] = {0};
  for (int i = 0; i < 100; i++)
    ASSERT(0, z[i]);
  /* A wide string initializes an int array because wchar_t is int here; the terminator makes three
     elements. */
  int w[] = L"ab";
  ASSERT(3, sizeof w / sizeof w[0]);
  ASSERT('b', w[1]);
}

int main(void) {
  globals();
  locals(7);
  return 0;
}
