/* Shared by int128_ops.c (built by vexa) and int128_ops.peer.c (built by
   gcc): every operator and conversion of the 128-bit integers as a function,
   named by NAME(), so the two compilers' answers can be compared value by
   value. */
typedef __int128 i128;
typedef unsigned __int128 u128;

/* Operators by number; ops 0..OPS_SIGNED-1 on signed operands, the rest on
   unsigned ones. Division by zero and the one overflowing quotient are left
   out by the caller. */
enum { OPS_SIGNED = 18, OPS_ALL = 36 };

static u128 NAME(op)(int op, u128 ua, u128 ub) {
  i128 a = (i128)ua, b = (i128)ub;
  int n = (int)(ub & 127);
  switch (op) {
  case 0:
    return a + b;
  case 1:
    return a - b;
  case 2:
    return a * b;
  case 3:
    return a / b;
  case 4:
    return a % b;
  case 5:
    return a & b;
  case 6:
    return a | b;
  case 7:
    return a ^ b;
  case 8:
    return a << n;
  case 9:
    return a >> n;
  case 10:
    return a < b;
  case 11:
    return a <= b;
  case 12:
    return a > b;
  case 13:
    return a >= b;
  case 14:
    return a == b;
  case 15:
    return a != b;
  case 16:
    return -a + ~b;
  case 17: {
    i128 c = a;
    c += b;
    c *= 3;
    c -= a;
    c <<= 1;
    c >>= 2;
    c ^= b;
    c |= 1;
    c &= ~(i128)2;
    c++;
    --c;
    return c-- + 1;
  }
  case 18:
    return ua + ub;
  case 19:
    return ua - ub;
  case 20:
    return ua * ub;
  case 21:
    return ua / ub;
  case 22:
    return ua % ub;
  case 23:
    return ua & ub;
  case 24:
    return ua | ub;
  case 25:
    return ua ^ ub;
  case 26:
    return ua << n;
  case 27:
    return ua >> n;
  case 28:
    return ua < ub;
  case 29:
    return ua <= ub;
  case 30:
    return ua > ub;
  case 31:
    return ua >= ub;
  case 32:
    return (ua && ub) + 2 * (ua || !ub);
  case 33:
    return -ua;
  case 34: {
    u128 c = ua;
    c /= (ub | 1);
    c %= (ua | 1);
    c++;
    return c;
  }
  case 35:
    return ua > ub ? ua : ub;
  }
  return 0;
}

/* Conversions out of and into the 128-bit types, by number. */
enum { CONV_COUNT = 20 };
static long double NAME(to_float)(int k, u128 v) {
  switch (k) {
  case 0:
    return (double)(i128)v;
  case 1:
    return (double)v;
  case 2:
    return (float)(i128)v;
  case 3:
    return (float)v;
  case 4:
    return (long double)(i128)v;
  case 5:
    return (long double)v;
  }
  return 0;
}
static u128 NAME(from_float)(int k, long double x) {
  switch (k) {
  case 0:
    return (i128)(double)x;
  case 1:
    return (u128)(double)x;
  case 2:
    return (i128)(float)x;
  case 3:
    return (u128)(float)x;
  case 4:
    return (i128)x;
  case 5:
    return (u128)x;
  }
  return 0;
}
static u128 NAME(int_conv)(int k, u128 v) {
  i128 s = (i128)v;
  switch (k) {
  case 0:
    return (signed char)s;
  case 1:
    return (unsigned char)s;
  case 2:
    return (short)s;
  case 3:
    return (unsigned short)v;
  case 4:
    return (int)s;
  case 5:
    return (unsigned)v;
  case 6:
    return (long)s;
  case 7:
    return (unsigned long)v;
  case 8:
    return (_Bool)v;
  case 9:
    return (_Bool)s;
  case 10:
    return (i128)(signed char)s;
  case 11:
    return (u128)(int)s;
  case 12:
    return (i128)(unsigned)v;
  case 13:
    return (i128)(long)s;
  case 14:
    return (u128)(unsigned long)v;
  case 15:
    return (u128)(_Bool)(v >> 100);
  case 16: {
    long long x = (long long)s;
    unsigned long long y = (unsigned long long)v;
    return (i128)x + y;
  }
  case 17: {
    short x = (short)v;
    return x * s;
  }
  case 18: {
    unsigned char c = (unsigned char)v;
    return s / (c | 1);
  }
  case 19: {
    int i = (int)v;
    return ((u128)i << 64) + (unsigned)i;
  }
  }
  return 0;
}

/* The overflow builtins with 128-bit operands or results, every flag and
   stored value folded into one word. */
static unsigned long NAME(overflow)(u128 a, u128 b) {
  unsigned long h = 0;
  i128 r;
  u128 ur;
  long l;
  unsigned long ul;
#define MIX(call, v)                                                                               \
  (h = h * 31 + (call), h = h * 31 + (unsigned long)(v) + (unsigned long)((u128)(v) >> 64))
  MIX(__builtin_add_overflow((i128)a, (i128)b, &r), r);
  MIX(__builtin_sub_overflow((i128)a, (i128)b, &r), r);
  MIX(__builtin_mul_overflow((i128)a, (i128)b, &r), r);
  MIX(__builtin_add_overflow(a, b, &ur), ur);
  MIX(__builtin_sub_overflow(a, b, &ur), ur);
  MIX(__builtin_mul_overflow(a, b, &ur), ur);
  MIX(__builtin_mul_overflow((i128)a, b, &r), r);
  MIX(__builtin_mul_overflow(a, (i128)b, &ur), ur);
  MIX(__builtin_add_overflow((i128)a, (i128)b, &l), l);
  MIX(__builtin_mul_overflow((i128)a, b, &ul), ul);
  MIX(__builtin_sub_overflow((long)a, (unsigned long)b, &r), r);
  MIX(__builtin_mul_overflow((long)a, (long)b, &ur), ur);
  MIX(__builtin_sub_overflow((int)a, b, &ur), ur);
#undef MIX
  return h;
}
