/* __int128 in the rest of the language: static initializers (two quads),
   constant folding wider than 64 bits, bit-fields, switch, struct layout,
   arrays and pointers, conditionals, statement expressions, and the
   predefined names. */
#include "test.h"
#include <stddef.h>
/* Checks 128-bit values where the compiler must fold, store or lay them out, as opposed to the
   plain operators. The file-scope objects are initialized from constant expressions, and main
   compares them with expected values, in part recomputed from variables. It then goes on to
   bit-fields, a switch over wide cases, and mixed expressions. Many values differ only above bit
   63, so code that looked at just the low half would fail. */
typedef __int128 i128;
typedef unsigned __int128 u128;
/* The shift is done in 128 bits, so n must be from 0 to 127. */
#define BIT(n) ((u128)1 << (n))
#define HI(v) ((unsigned long)((u128)(v) >> 64))
#define LO(v) ((unsigned long)(v))

/* Folded at compile time, from expressions wider than 64 bits. */
static u128 s_shift = BIT(100) | 3;
static i128 s_neg = -(i128)BIT(90) / 3;
static u128 s_mul = (u128)0xFFFFFFFFFFFFFFFFULL * 0xFFFFFFFFFFFFFFFFULL;
static u128 s_max = ~(u128)0 % 1000000007;
/* -2^127 shifted right arithmetically by 120 is -2^7, or -128. */
static i128 s_min = (i128)BIT(127) >> 120;
static double s_dbl = (double)BIT(127);
static float s_flt = (float)-(i128)BIT(100);
/* 2^64 + 1 needs 65 significant bits, one more than the x87 long double has, so it rounds to 2^64.
   The decimal literal it is compared with rounds the same way. */
static long double s_ld = (long double)(BIT(64) + 1);
static i128 s_from_double = (i128)-1e30;
/* Narrowing keeps the low 64 bits; bit 100 is lost and 77 remains. */
static long s_narrow = (long)(BIT(100) + 77);
static int s_cmp = BIT(100) > BIT(64) && (i128)-1 < (i128)BIT(70) && (u128)-1 > BIT(127);
static i128 s_table[] = {1, -1, (i128)BIT(126), 0};
struct with_int128 {
  char c;
  i128 v;
  short s;
};
static struct with_int128 s_struct = {'x', -(i128)BIT(65), 7};
_Static_assert((BIT(120) >> 119) == 2, "wide shift folds");
_Static_assert(sizeof(struct with_int128) == 48 && offsetof(struct with_int128, v) == 16, "layout");
_Static_assert(_Alignof(i128) == 16 && __SIZEOF_INT128__ == 16, "size");
static char s_array[(int)(BIT(100) >> 98)];

/* a and x fill bits 0 to 62, so the 50 bits of y start at bit 63 and straddle the two 64-bit
   halves. */
struct fields {
  int a : 3;
  u128 x : 60;
  i128 y : 50;
  long z : 5;
};
static struct fields s_fields = {1, BIT(59) | 5, -(i128)BIT(48), -3};

static int classify(i128 v) {
  switch (v) {
  case -1:
    return 1;
  case 0:
    return 2;
  case 5 ... 10:
    return 3;
  case 0x7fffffffffffffffLL:
    return 4;
  case (i128)BIT(100)...(i128) BIT(100) + 5:
    return 5;
  case -(i128)BIT(64):
    return 6;
  default:
    return 0;
  }
}

int main(void) {
  ASSERT(1, s_shift == (BIT(100) | 3));
  ASSERT(HI(-(i128)BIT(90) / 3), HI(s_neg));
  ASSERT(LO(-(i128)BIT(90) / 3), LO(s_neg));
  /* (2^64 - 1)^2 is 2^128 - 2^65 + 1. The 2^128 term, written as BIT(127) * 2, wraps to 0 and the
     rest still comes out right. */
  ASSERT(1, s_mul == BIT(128 - 1) * 2 - BIT(65) + 1);
  u128 all = ~(u128)0;
  ASSERT(1, s_max == all % 1000000007);
  ASSERT(-128, s_min);
  ASSERT(1, s_dbl == 170141183460469231731687303715884105728.0);
  ASSERT(1, s_flt == -1267650600228229401496703205376.0f);
  ASSERT(1, s_ld == 18446744073709551617.0L);
  ASSERT(1, s_from_double == (i128)-1e30);
  ASSERT(77, s_narrow);
  ASSERT(1, s_cmp);
  ASSERT(1, s_table[1] == -1 && s_table[2] == (i128)BIT(126) && s_table[3] == 0);
  ASSERT(1, s_struct.c == 'x' && s_struct.v == -(i128)BIT(65) && s_struct.s == 7);
  ASSERT(4, sizeof s_array);

  /* Bit-fields: initialized, read, and written through their own bytes. */
  struct fields f = s_fields;
  ASSERT(1, f.a == 1 && f.x == (BIT(59) | 5) && f.y == -(i128)BIT(48) && f.z == -3);
  /* 2^59 + 5 plus 2^59 + 1 is 2^60 + 6, which wraps to 6 in 60 bits. */
  f.x += BIT(59) + 1;
  ASSERT(1, f.x == 6);
  f.y = f.y * 2 + 1;
  ASSERT(1, f.y == -(i128)BIT(49) + 1 && f.a == 1 && f.z == -3);
  /* 2^49 is one past the largest signed 50-bit value, so it reads back as -2^49. */
  f.y = BIT(49);
  ASSERT(1, f.y == -(i128)BIT(49));
  /* The value of the assignment is what the field holds after truncation, not the 128-bit
     right-hand side. */
  ASSERT(1, (f.x = all) == BIT(60) - 1 && f.x == BIT(60) - 1);
  ASSERT(8, sizeof(f.x + 0));
  /* As in gcc, a field of at most 64 bits computes in 64 bits. */
  struct {
    unsigned __int128 c : 33;
    __int128 d : 64;
  } n = {5, -2};
  ASSERT(8, sizeof(n.c + 0));
  ASSERT(8, sizeof(n.d + 0));
  ASSERT(-6, n.d * 3);
  ASSERT(1, n.c == 5);

  int got[] = {classify(-1),
               classify(0),
               classify(7),
               classify(11),
               classify(0x7fffffffffffffffLL),
               classify((i128)BIT(64)),
               classify(-(i128)BIT(64) - 1),
               classify((i128)BIT(64) + 5),
               classify((i128)BIT(100) + 5),
               classify((i128)BIT(100) + 6),
               classify(-(i128)BIT(64)),
               classify((i128)BIT(100) - 1)};
  /* The zeros include near misses that share their low half with a case: 2^64 with 0, 2^64 + 5
     with the range from 5, and -2^64 - 1 with -1. They match nothing because all 128 bits are
     compared. */
  int want[] = {1, 2, 3, 0, 4, 0, 0, 0, 5, 0, 6, 0};
  for (int i = 0; i < 12; i++)
    ASSERT(want[i], got[i]);

  /* Arrays, pointers, conditionals, logical operators, increments. */
  i128 a[4] = {0, 1, 2, 3};
  i128 *p = a;
  *++p += BIT(80);
  /* p already points at a[1] after the increment above, so this lowers a[2] from 2 to 1. */
  p[1]--;
  ASSERT(1, a[1] == (i128)BIT(80) + 1 && a[2] == 1 && p - a == 1);
  i128 v = BIT(64);
  ASSERT(1, v && !!v && !(v - (i128)BIT(64)) && (v || 0));
  ASSERT(7, v ? 7 : 8);
  /* 2^64 squared is 2^128, which wraps to 0. */
  u128 big = ({
    u128 t = v;
    t *t;
  });
  ASSERT(1, big == 0);
  ASSERT(1, (v, v + 1) == (i128)BIT(64) + 1);
  /* The low half is zero, so the conversion has to look at both halves to give 1. */
  _Bool b = BIT(100);
  ASSERT(1, b);
  __int128_t t1 = -1;
  __uint128_t t2 = t1;
  signed __int128 t3 = t2 >> 1;
  ASSERT(1, t2 == all && t3 == (i128)(all >> 1));
  /* Counts across the carry between the halves: the high half is 0 for two rounds and 1 for the
     next two. */
  for (u128 k = BIT(64) - 2; k < BIT(64) + 2; k++)
    ASSERT(1, HI(k) <= 1);
  printf("OK\n");
  return 0;
}
