// Type attributes as the attribute table marks them. Implemented: packed,
// aligned, mode on a typedef and transparent_union, whose parameter takes
// any member's type and passes it as the first member. No-ops: may_alias,
// designated_init, unused, deprecated, gcc_struct, flag_enum.
#include "test.h"

struct __attribute__((packed)) packed_pair {
  char c;
  int i;
};
struct aligned_pair {
  char c;
} __attribute__((aligned(16)));
typedef int word_int __attribute__((__mode__(__word__)));
typedef unsigned half __attribute__((mode(HI)));
typedef int __attribute__((mode(SI))) single;
typedef int __attribute__((aligned(8))) spec_aligned;
typedef __attribute__((aligned(16))) int lead_aligned;
typedef int __attribute__((aligned(2))) spec_lowered;
static int seven(void) {
  return 7;
}
typedef int ti_int __attribute__((mode(TI)));
typedef unsigned ti_uint __attribute__((__mode__(__TI__)));
typedef double sf_float __attribute__((mode(SF)));
typedef float df_float __attribute__((mode(DF)));
typedef float xf_float __attribute__((mode(XF)));

typedef union {
  int *ip;
  long *lp;
  const char *cp;
} any_ptr __attribute__((__transparent_union__));
union __attribute__((transparent_union)) any_int {
  int i;
  unsigned u;
};

// Inside the definition the parameter is the union itself.
static int first_byte(any_ptr p) {
  return *p.cp;
}
static int as_int(union any_int v) {
  return v.i;
}

typedef int __attribute__((may_alias)) aliasing_int;
struct __attribute__((designated_init)) point {
  int x, y;
};
struct __attribute__((unused, gcc_struct)) quiet {
  int q;
};
typedef int old_int __attribute__((deprecated));
enum __attribute__((flag_enum)) flags { F1 = 1, F2 = 2 };

int main(void) {
  ASSERT(5, sizeof(struct packed_pair));
  ASSERT(16, _Alignof(struct aligned_pair));
  ASSERT(16, sizeof(struct aligned_pair));
  ASSERT(8, sizeof(word_int));
  ASSERT(2, sizeof(half));
  ASSERT(4, sizeof(single));
  ASSERT(8, _Alignof(spec_aligned));
  ASSERT(16, _Alignof(lead_aligned));
  ASSERT(2, _Alignof(spec_lowered));
  // Attributes open an abstract declarator in a cast and a declarator.
  int (*fp)(void) = (int (__attribute__((unused)) *)(void))seven;
  int (__attribute__((unused)) *gp)(void) = seven;
  ASSERT(14, fp() + gp());
  ASSERT(16, sizeof(ti_int));
  ASSERT(1, (ti_int)-1 < 0);
  ASSERT(1, (ti_uint)-1 > 0);
  ASSERT(1, ((ti_uint)1 << 100) != 0);
  ASSERT(4, sizeof(sf_float));
  ASSERT(1, (sf_float)0.1 == 0.1f);
  ASSERT(8, sizeof(df_float));
  ASSERT(1, (df_float)0.1 == 0.1);
  ASSERT(16, sizeof(xf_float));
  ASSERT(1, (xf_float)1 / 3 == 1.0L / 3);
  half h = 65535;
  h++;
  ASSERT(0, h);
  word_int w = 1;
  ASSERT(1L << 40, w << 40);
  int i = 'a';
  long l = 'b';
  ASSERT('a', first_byte(&i));
  ASSERT('b', first_byte(&l));
  ASSERT('c', first_byte("c"));
  ASSERT(-1, as_int(-1));
  ASSERT(-1, as_int(0xffffffffu));
  float f = 1;
  aliasing_int *ap = (aliasing_int *)&f;
  ASSERT(0x3f800000, *ap);
  struct point pt = {.x = 1, .y = 2};
  struct quiet q = {3};
  old_int o = 4;
  enum flags fl = F1 | F2;
  ASSERT(10, pt.x + pt.y + q.q + o);
  ASSERT(3, fl);
  return 0;
}
