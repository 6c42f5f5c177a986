/* Structs and unions: layout, nesting, anonymous members, bit-fields,
   packed and aligned records, flexible arrays, copies, and struct values
   passed to and returned from functions (also across to gcc-built code). */
#include "test.h"
#include <stddef.h>

/* main runs the groups in turn, from sizes and offsets through bit-fields and attributes to whole
   structs moved by value. The groups keep their data in locals, apart from two static records that
   are only read. bitfields and across also exchange structs with the peer_ functions, so a struct
   named in those prototypes must have the same layout on both sides of the call. The vexa_
   functions have external linkage, unlike the static helpers, and can be called from another
   translation unit. */
struct small { char c; int i; };
struct pair { long a, b; };
struct mixed { double d; long l; };
struct floats { float x, y, z; };
struct big { long v[5]; };
struct bits { unsigned a : 3, b : 7; int c : 6; };

struct small peer_small(int c, int i);
struct pair peer_pair(struct pair p);
struct mixed peer_mixed(struct mixed m, int k);
struct floats peer_floats(struct floats f);
struct big peer_big(struct big b, int add);
long peer_big_sum(struct big b);
int peer_bits(struct bits b);
struct bits peer_make_bits(int a, int b, int c);
double peer_calls_back(void);

struct mixed vexa_mixed(struct mixed m) {
  m.d += 1;
  m.l += 1;
  return m;
}
/* Only the first and last elements change, so an error at either end of the 40-byte copy alters
   the result. */
struct big vexa_big(struct big b) {
  b.v[0] *= 10;
  b.v[4] *= 10;
  return b;
}
double vexa_floats_sum(struct floats f) { return f.x + f.y + f.z; }

static void layout(void) {
  ASSERT(8, sizeof(struct small));
  ASSERT(4, offsetof(struct small, i));
  ASSERT(4, _Alignof(struct small));
  ASSERT(16, sizeof(struct mixed));
  ASSERT(12, sizeof(struct floats));
  ASSERT(40, sizeof(struct big));
  /* One padding byte puts b at 2, and three after c put d at 8. e ends at 17, and the size is
     rounded up to 24 so that d stays aligned in an array. */
  struct { char a; short b; char c; long d; char e; } m;
  ASSERT(0, offsetof(typeof(m), a));
  ASSERT(2, offsetof(typeof(m), b));
  ASSERT(4, offsetof(typeof(m), c));
  ASSERT(8, offsetof(typeof(m), d));
  ASSERT(16, offsetof(typeof(m), e));
  ASSERT(24, sizeof m);
  union u { char c; double d; int i; };
  ASSERT(8, sizeof(union u));
  ASSERT(8, _Alignof(union u));
  /* The longest member has 5 bytes, but int needs alignment 4, so the size is rounded up to 8. */
  union { char a[5]; int i; } u5;
  ASSERT(8, sizeof u5);
  struct empty_tail { int n; char c[3]; };
  ASSERT(8, sizeof(struct empty_tail));
  struct { long double ld; char c; } ldc;
  ASSERT(32, sizeof ldc);
}

struct node {
  int value;
  struct node *next;
};

/* The members of the unnamed union and struct are reached as if they belonged to outer itself. The
   layout has no padding: tag at 0, in at 4, the union at 12, x at 16 and y at 20. */
struct outer {
  int tag;
  struct inner { short s; char name[6]; } in;
  union {
    int as_int;
    float as_float;
    unsigned char bytes[4];
  };
  struct {
    int x, y;
  };
};

static void nesting(void) {
  struct node c = {3, 0}, b = {2, &c}, a = {1, &b};
  int s = 0;
  for (struct node *p = &a; p; p = p->next)
    s += p->value;
  ASSERT(6, s);
  ASSERT(3, a.next->next->value);
  ASSERT(16, sizeof(struct node));
  struct outer o = {0};
  o.tag = 1;
  o.in.s = 2;
  o.in.name[5] = 'z';
  /* The lowest byte is stored first on this little-endian target, so bytes[0] is 4 and bytes[3] is
     1. */
  o.as_int = 0x01020304;
  o.x = 7;
  o.y = 8;
  ASSERT(4, o.bytes[0]);
  ASSERT(1, o.bytes[3]);
  o.as_float = 1.0f;
  ASSERT(0x3f800000, o.as_int);
  ASSERT(15, o.x + o.y);
  ASSERT(8, sizeof(struct inner));
  ASSERT(4, offsetof(struct outer, in));
  ASSERT(12, offsetof(struct outer, as_int));
  ASSERT(16, offsetof(struct outer, x));
  ASSERT(20, offsetof(struct outer, y));
  ASSERT(24, sizeof o);
  struct inner i2 = o.in;
  ASSERT('z', i2.name[5]);
  struct outer *po = &o;
  po->in.name[0] = 'q';
  ASSERT('q', o.in.name[0]);
  ASSERT(8, (&o)->y);
  /* A block-scope tag shadows the file-scope one. */
  struct small { char only; };
  ASSERT(1, sizeof(struct small));
}

struct flags {
  unsigned ready : 1;
  unsigned mode : 3;
  int delta : 5;
  unsigned wide : 20;
  unsigned long big : 40;
  _Bool on : 1;
};

static void bitfields(void) {
  struct flags f = {0};
  f.ready = 1;
  f.mode = 5;
  f.delta = -3;
  f.wide = 0xABCDE;
  f.big = 0xFFFFFFFFFFUL;
  f.on = 1;
  ASSERT(1, f.ready);
  ASSERT(5, f.mode);
  ASSERT(-3, f.delta);
  ASSERT(0xABCDE, f.wide);
  ASSERT(0xFFFFFFFFFFL, f.big);
  ASSERT(1, f.on);
  f.mode = (unsigned)(f.ready + 8); /* truncated to 3 bits */
  ASSERT(1, f.mode);
  f.delta = 15;
  ASSERT(15, f.delta);
  f.delta = 16; /* wraps to the negative end of a 5-bit signed field */
  ASSERT(-16, f.delta);
  f.delta += 1;
  ASSERT(-15, f.delta);
  f.mode++;
  ASSERT(2, f.mode);
  f.mode |= 4;
  ASSERT(6, f.mode);
  /* ready and wide share storage with the fields just rewritten, so a write that spilled over its
     own bits would show here. */
  ASSERT(1, f.ready);
  ASSERT(0xABCDE, f.wide);
  ASSERT(5, (f.mode = 5));
  /* a and b take 8 bits, and 30 more would pass bit 32, so c starts a second int. */
  struct { int a : 3; int b : 5; int c : 30; } s3;
  ASSERT(8, sizeof s3);
  /* A field that would straddle its storage unit starts the next one. */
  struct { unsigned a : 30; unsigned b : 4; } straddle = {0x3FFFFFFF, 9};
  ASSERT(8, sizeof straddle);
  ASSERT(9, straddle.b);
  ASSERT(0x3FFFFFFF, straddle.a);
  ASSERT(9, ((unsigned *)&straddle)[1]);
  struct { unsigned long x : 33, y : 33; } wide2 = {1UL << 32, (1UL << 33) - 1};
  ASSERT(16, sizeof wide2);
  ASSERT(1L << 32, wide2.x);
  ASSERT((1L << 33) - 1, wide2.y);
  /* Two 5-bit fields do not fit in one char, so each gets its own byte. -16 and 15 are the limits
     of a signed 5-bit field. */
  struct { char a : 5; char b : 5; } chars = {-16, 15};
  ASSERT(2, sizeof chars);
  ASSERT(-16, chars.a);
  ASSERT(15, chars.b);
  /* The first field takes the low bits: 0xD << 12 | 0xABC is 0xDABC. */
  struct { unsigned short lo : 12, hi : 4; } sh = {0xABC, 0xD};
  ASSERT(2, sizeof sh);
  ASSERT(0xDABC, *(unsigned short *)&sh);
  /* The zero-width field closes the current unit, so b moves to the next int boundary, at offset
     4. */
  struct { char a : 4; int : 0; char b; } z;
  ASSERT(4, offsetof(typeof(z), b));
  struct { unsigned x : 4, y : 4; } nib = {3, 12};
  ASSERT(0xC3, *(unsigned char *)&nib);
  /* Each field keeps its neighbours intact when written. */
  struct { unsigned a : 8, b : 8, c : 8, d : 8; } q = {1, 2, 3, 4};
  q.b = 0xFF;
  ASSERT(0x0403FF01, *(unsigned *)&q);
  struct bits b = {5, 100, -7};
  ASSERT(51000 - 7, peer_bits(b));
  /* 7, 127 and 31 are the largest values the three fields can hold, and -32 below is the smallest
     for c, so a lost top bit or a missed sign extension would show. */
  struct bits r = peer_make_bits(7, 127, 31);
  ASSERT(7, r.a);
  ASSERT(127, r.b);
  ASSERT(31, r.c);
  r = peer_make_bits(0, 1, -32);
  ASSERT(-32, r.c);
}

struct __attribute__((packed)) packed1 { char c; int i; };
struct packed2 { char c; long l; short s; } __attribute__((packed));
struct aligned16 { char c; double d; } __attribute__((aligned(16)));
struct __attribute__((aligned(32))) aligned32 { int x; };
/* packed1 has alignment 1, so p follows pad directly and the size is 1 + 5. */
struct hold_packed { char pad; struct packed1 p; };

static struct packed2 global_packed = {1, 0x1122334455667788L, 3};

static void attributes(void) {
  ASSERT(5, sizeof(struct packed1));
  ASSERT(1, offsetof(struct packed1, i));
  ASSERT(1, _Alignof(struct packed1));
  ASSERT(11, sizeof(struct packed2));
  ASSERT(9, offsetof(struct packed2, s));
  ASSERT(6, sizeof(struct hold_packed));
  struct packed1 p = {'x', 0x12345678};
  ASSERT(0x12345678, p.i);
  p.i++;
  ASSERT(0x12345679, p.i);
  /* i starts at offset 1, so this reads its lowest byte, 0x79 after the increment. */
  ASSERT(0x78, ((unsigned char *)&p)[1] - 1);
  ASSERT(0x1122334455667788L, global_packed.l);
  ASSERT(3, global_packed.s);
  ASSERT(16, sizeof(struct aligned16));
  ASSERT(16, _Alignof(struct aligned16));
  ASSERT(32, _Alignof(struct aligned32));
  ASSERT(32, sizeof(struct aligned32));
  struct aligned32 arr[2];
  ASSERT(64, sizeof arr);
  ASSERT(0, (unsigned long)&arr[1] % 32);
}

struct fam { int n; int data[]; };
struct str_fam { int n; char s[]; };
/* The initializer gives the flexible array its storage: three bytes, counting the terminator that
   flexible reads as s[2]. */
static struct str_fam named = {3, "ab"};

static void flexible(void) {
  ASSERT(4, sizeof(struct fam));
  ASSERT(4, offsetof(struct fam, data));
  /* An array of long supplies both the alignment and the room for the header and three ints. data
     begins at byte 4, so data[1] is the int at index 2. */
  long storage[8] = {0};
  struct fam *f = (struct fam *)storage;
  f->n = 3;
  for (int i = 0; i < f->n; i++)
    f->data[i] = i * 11;
  ASSERT(22, f->data[2]);
  ASSERT(11, ((int *)storage)[2]);
  ASSERT(3, named.n);
  ASSERT('b', named.s[1]);
  ASSERT(0, named.s[2]);
}

static struct small make_small(char c, int i) {
  struct small s;
  s.c = c;
  s.i = i;
  return s;
}
static struct big make_big(long base) {
  struct big b;
  for (int i = 0; i < 5; i++)
    b.v[i] = base + i;
  return b;
}
static long big_sum(struct big b) {
  long s = 0;
  for (int i = 0; i < 5; i++)
    s += b.v[i];
  b.v[0] = -1000; /* the caller's copy is not affected */
  return s;
}
static struct floats scale(struct floats f, float k) {
  f.x *= k;
  f.y *= k;
  f.z *= k;
  return f;
}
/* Under the x86-64 System V convention the six leading ints use up the integer registers, so p and
   g travel on the stack. The call in values expects 100 + 21 and 200 + 7. */
static struct pair many_args(int a, int b, int c, int d, int e, int f, struct pair p, int g) {
  struct pair r = {p.a + a + b + c + d + e + f, p.b + g};
  return r;
}

static void values(void) {
  struct small s = make_small('k', 99);
  ASSERT('k', s.c);
  ASSERT(99, s.i);
  /* The member is read straight from the returned temporary, with no named variable to hold it. */
  ASSERT(99, make_small('a', 99).i);
  struct big b = make_big(10);
  ASSERT(60, big_sum(b));
  ASSERT(10, b.v[0]);
  ASSERT(14, make_big(10).v[4]);
  /* The copy is independent: clearing c.v[2] leaves 12 in b until c is assigned back. */
  struct big c = b;
  c.v[2] = 0;
  ASSERT(12, b.v[2]);
  b = c;
  ASSERT(0, b.v[2]);
  /* Scaling gives 2.5, 5 and 7.5, which add up to 15; times 10 and divided by 6 that is 25. */
  struct floats f = scale((struct floats){1, 2, 3}, 2.5f);
  ASSERT(25, (int)((f.x + f.y + f.z) * 10 / 6));
  ASSERT(5, (int)f.y);
  struct pair p = many_args(1, 2, 3, 4, 5, 6, (struct pair){100, 200}, 7);
  ASSERT(121, p.a);
  ASSERT(207, p.b);
  struct small arr[4];
  for (int i = 0; i < 4; i++)
    arr[i] = make_small('a' + i, i * i);
  ASSERT('d', arr[3].c);
  ASSERT(9, arr[3].i);
  ASSERT(32, sizeof arr);
  struct small *e = &arr[2];
  ASSERT(4, e->i);
  ASSERT(1, (e - arr) == 2);
  /* The value of an assignment is the struct that was stored. */
  struct small t1, t2;
  t1 = t2 = make_small('z', 5);
  ASSERT(5, t1.i);
  ASSERT('z', t2.c);
  union { long l; struct small s; } un;
  un.s = make_small('u', -1);
  ASSERT(-1, un.s.i);
  int cond = 1;
  struct small pick = cond ? make_small('y', 1) : make_small('n', 0);
  ASSERT('y', pick.c);
}

static void across(void) {
  struct small s = peer_small('q', 77);
  ASSERT('q', s.c);
  ASSERT(77, s.i);
  struct pair p = peer_pair((struct pair){1, 2});
  ASSERT(2, p.a);
  ASSERT(1, p.b);
  /* In the x86-64 System V convention the double goes in a vector register and the long in a
     general one, so one struct is split across both kinds, in the argument and in the result. */
  struct mixed m = peer_mixed((struct mixed){1.25, 3}, 4);
  ASSERT(5, (int)m.d);
  ASSERT(12, m.l);
  /* x and y share one vector register and z takes a second. The expected values are the inputs in
     reverse order, so a misplaced field is noticed. */
  struct floats f = peer_floats((struct floats){1.5f, 2.5f, 3.5f});
  ASSERT(35, (int)(f.x * 10));
  ASSERT(25, (int)(f.y * 10));
  ASSERT(15, (int)(f.z * 10));
  /* The returned struct is passed on directly as an argument. Its elements 0 to 4 come back as 100
     to 104, which add up to 510. */
  struct big b = peer_big(make_big(0), 100);
  ASSERT(100, b.v[0]);
  ASSERT(104, b.v[4]);
  ASSERT(510, peer_big_sum(b));
  /* 2.5 + 3 + 10 + 50 + 4.0 */
  ASSERT(695, (int)(peer_calls_back() * 10));
}

int main(void) {
  layout();
  nesting();
  bitfields();
  attributes();
  flexible();
  values();
  across();
  printf("OK\n");
  return 0;
}
