/* Bit-fields (signed, unsigned, _Bool, wider than 32 bits), the value of an
   assignment to one, neighbours left intact; struct copies and member
   access through every address form; atomic exchange and compare-and-swap
   on narrow and floating objects. */
#include "test.h"

struct flags {
  int lo : 3;
  unsigned mid : 5;
  int hi : 30; /* starts a new int */
  _Bool on : 1;
  unsigned long wide : 40;
  long swide : 33;
  unsigned char c : 2;
};

static void test_bitfields(void) {
  struct flags s = {0};
  s.lo = 5; /* 3-bit signed: reads back as -3 */
  ASSERT(-3, s.lo);
  s.lo = 3;
  ASSERT(3, s.lo);
  s.mid = 31;
  ASSERT(31, s.mid);
  ASSERT(3, s.lo);
  s.mid = 33; /* unsigned wraps modulo 32 */
  ASSERT(1, s.mid);
  s.hi = -1;
  ASSERT(-1, s.hi);
  ASSERT(1, s.mid);
  ASSERT(3, s.lo);
  s.on = 1;
  ASSERT(1, s.on);
  ASSERT(1, s.on == 1);
  s.wide = 0xfedcba9876ul;
  ASSERT(0xfedcba9876L, s.wide);
  s.wide = 0xffffffffffffffful; /* keeps the low 40 bits */
  ASSERT(0xffffffffffL, s.wide);
  s.swide = -4294967296L;
  ASSERT(-4294967296L, s.swide);
  s.swide = 4294967296L; /* 2^32 fits a 33-bit signed field as -2^32 */
  ASSERT(-4294967296L, s.swide);
  s.c = 7;
  ASSERT(3, s.c);
  ASSERT(1, s.on);
  ASSERT(-1, s.hi);
  /* the value of the assignment is the field as it now reads */
  ASSERT(-3, s.lo = 5);
  ASSERT(5, s.mid = 37);
  ASSERT(2, s.c = 6);
  ASSERT(1, s.on = 1);
  int v = (s.lo = 2) + (s.mid = 1);
  ASSERT(3, v);
  s.lo += 1;
  ASSERT(3, s.lo);
  s.mid++;
  ASSERT(2, s.mid);
  s.mid--;
  s.mid--;
  s.mid--;
  ASSERT(31, s.mid);
  struct flags *p = &s;
  p->lo = -4;
  ASSERT(-4, p->lo);
  ASSERT(31, p->mid);
}

struct rgb {
  char r, g, b;
};
struct pair {
  long a;
  struct rgb c;
  int tail[3];
};

static struct rgb make_rgb(int r, int g, int b) {
  struct rgb x = {r, g, b};
  return x;
}

static void test_structs(void) {
  struct rgb x = {1, 2, 3}, y = {0};
  y = x;
  ASSERT(1, y.r);
  ASSERT(3, y.b);
  struct rgb z;
  z = y = make_rgb(7, 8, 9); /* the value of a struct assignment */
  ASSERT(8, z.g);
  ASSERT(9, y.b);
  ASSERT(8, make_rgb(7, 8, 9).g);
  struct pair p = {5, {1, 2, 3}, {10, 20, 30}}, q;
  q = p;
  ASSERT(5, q.a);
  ASSERT(2, q.c.g);
  ASSERT(30, q.tail[2]);
  struct pair *pp = &q;
  ASSERT(20, pp->tail[1]);
  ASSERT(3, (&pp->c)->b);
  ASSERT(2, (0 ? p : q).c.g);
  ASSERT(30, (q = p).tail[2]);
  ASSERT(3, ({ q; }).c.b);
}

#ifdef __vexa__
#define EXCH(p, v) __builtin_atomic_exchange(p, v)
#define CAS(p, e, v) __builtin_compare_and_swap(p, e, v)
#define CAS_D(p, e, v) __builtin_compare_and_swap(p, e, v)
#define EXCH_D(p, v) __builtin_atomic_exchange(p, v)
#else
#define EXCH(p, v) __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST)
#define CAS(p, e, v) __atomic_compare_exchange_n(p, e, v, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)
/* floating objects go through the generic forms */
#define CAS_D(p, e, v)                                                                             \
  ({                                                                                               \
    __typeof__(*(p)) v_ = (v);                                                                     \
    __atomic_compare_exchange(p, e, &v_, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);                   \
  })
#define EXCH_D(p, v)                                                                               \
  ({                                                                                               \
    __typeof__(*(p)) v_ = (v), old_;                                                               \
    __atomic_exchange(p, &v_, &old_, __ATOMIC_SEQ_CST);                                            \
    old_;                                                                                          \
  })
#endif

static void test_atomics(void) {
  signed char c = -5;
  ASSERT(-5, EXCH(&c, 100));
  ASSERT(100, c);
  ASSERT(1, EXCH(&c, -1) == 100);
  ASSERT(1, EXCH(&c, 3) == -1); /* old value widened as a signed char */
  unsigned short h = 65535;
  ASSERT(65535, EXCH(&h, 1));
  long l = 1L << 40;
  ASSERT(1L << 40, EXCH(&l, 7));
  int i = 10, expect = 10;
  ASSERT(1, CAS(&i, &expect, 20));
  ASSERT(20, i);
  expect = 11;
  ASSERT(0, CAS(&i, &expect, 30));
  ASSERT(20, expect); /* the value found is written back */
  ASSERT(20, i);
  char cc = 'a', ce = 'a';
  ASSERT(1, CAS(&cc, &ce, 'b'));
  ASSERT('b', cc);
  double d = 1.5, de = 1.5;
  ASSERT(1, CAS_D(&d, &de, 3.75));
  ASSERT(1, d == 3.75);
  de = 2.0;
  ASSERT(0, CAS_D(&d, &de, 9.0));
  ASSERT(1, de == 3.75);
  ASSERT(1, EXCH_D(&d, -0.5) == 3.75);
  ASSERT(1, d == -0.5);
  float f = 0.5f, fe = 0.5f;
  ASSERT(1, CAS_D(&f, &fe, 1.5f));
  ASSERT(1, f == 1.5f);
  ASSERT(1, EXCH_D(&f, 2.5f) == 1.5f);
  ASSERT(1, f == 2.5f);
  _Atomic char ac = 120;
  ac += 10;
  ASSERT(-126, ac);
}

int main(void) {
  test_bitfields();
  test_structs();
  test_atomics();
  return 0;
}
