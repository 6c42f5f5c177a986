/* GNU builtins: hints and constants, offsetof, bit counting, byte swaps,
   floating classification, overflow-checked arithmetic, library calls and
   atomics. The same file builds with gcc, which is the reference. */
#include "test.h"
#include <pthread.h>

/* The memory orders are predefined, with gcc's values. */
_Static_assert(__ATOMIC_RELAXED == 0 && __ATOMIC_CONSUME == 1 && __ATOMIC_ACQUIRE == 2 &&
                   __ATOMIC_RELEASE == 3 && __ATOMIC_ACQ_REL == 4 && __ATOMIC_SEQ_CST == 5,
               "memory orders");

/* The char is followed by three bytes of padding, so v starts at 4 and the struct takes 20 bytes.
   The offset checks depend on this layout. */
struct In {
  char c;
  int v[4];
};
/* in starts at 4 and its elements are 20 bytes apart, so in[1].v[2] lies at 4 + 20 + 4 + 8 = 36.
   The array ends at 64, already a multiple of 8, so the union follows without padding. */
struct Out {
  int a;
  struct In in[3];
  union {
    long u;
    short w;
  };
};

/* Folded where C demands a constant. */
_Static_assert(__builtin_offsetof(struct Out, in[1].v[2]) == 36, "nested offsetof");
/* Enumerators, the array bound below and the static initializers all require constants, so a
   builtin that was only computed at run time would fail to compile here. */
enum { E_OFF = __builtin_offsetof(struct Out, u), E_POP = __builtin_popcount(0xf0f) };
/* The bound is 31, the leading zeros of a 32-bit 1; hints() adds one to the element count to get
   32. */
static int fixed[__builtin_clz(1u)];
static unsigned long g_swapped = __builtin_bswap64(0x0102030405060708ul);
static double g_inf = __builtin_inf();
static int g_const = __builtin_constant_p(3 * 4);

/* A value passed through this call is not a constant expression, unlike the literals handed to the
   same builtins elsewhere. */
static int noinline_id(int x) {
  return x;
}

static void hints(void) {
  int x = noinline_id(5);
  /* The hint 0 is deliberately wrong: the builtin must yield its first operand, 5, whatever the
     expectation says. */
  ASSERT(5, __builtin_expect(x, 0));
  ASSERT(1, __builtin_expect(x == 5, 1));
  ASSERT(1, __builtin_constant_p(3 * 4 + (1 << 3)));
  ASSERT(0, __builtin_constant_p(x));
  ASSERT(1, g_const);
  /* The chosen operand keeps its own type, without conversion to a common one as with ?:, so the
     sizes are 1 for char and 8 for long. */
  ASSERT(1, sizeof(__builtin_choose_expr(1, (char)0, 0L)));
  ASSERT(8, sizeof(__builtin_choose_expr(0, (char)0, 0L)));
  ASSERT(32, sizeof fixed / sizeof fixed[0] + 1);
  ASSERT(1, __builtin_frame_address(0) != 0);
  ASSERT(1, __builtin_return_address(0) != 0);
  /* Both conditions are false because x is 5. Reaching the first call would be undefined and the
     second would end the program, so neither test may ever hold. */
  if (x != 5) __builtin_unreachable();
  if (x == 6) __builtin_trap();
}

static void offsets(void) {
  /* Used as the index of v below: 4 + 2 * 4 is 12, and the added 4 gives the expected 16. */
  int i = noinline_id(2);
  ASSERT(4, __builtin_offsetof(struct Out, in));
  ASSERT(24, __builtin_offsetof(struct Out, in[1]));
  ASSERT(36, __builtin_offsetof(struct Out, in[1].v[2]));
  ASSERT(64, __builtin_offsetof(struct Out, u));
  ASSERT(64, __builtin_offsetof(struct Out, w));
  ASSERT(64, E_OFF);
  /* An index that is only known at run time. */
  ASSERT(8 + 4 * 2, __builtin_offsetof(struct In, v[i]) + 4);
}

/* One row serves every builtin for a value. clz depends on the operand width, so 1 gives 31 in the
   32-bit table and 63 in the 64-bit one. parity is the lowest bit of pop, and ffs is ctz + 1 for
   nonzero input. */
struct BitCase {
  unsigned long long x;
  int clz, ctz, pop, parity, ffs;
};

static void bits(void) {
  static const struct BitCase c32[] = {
      {1, 31, 0, 1, 1, 1},           {0x80000000u, 0, 31, 1, 1, 32}, {0xf0, 24, 4, 4, 0, 5},
      {0xffffffffu, 0, 0, 32, 0, 1}, {0x00010100u, 15, 8, 2, 0, 9},
  };
  for (unsigned i = 0; i < sizeof c32 / sizeof c32[0]; i++) {
    unsigned v = (unsigned)c32[i].x;
    ASSERT(c32[i].clz, __builtin_clz(v));
    ASSERT(c32[i].ctz, __builtin_ctz(v));
    ASSERT(c32[i].pop, __builtin_popcount(v));
    ASSERT(c32[i].parity, __builtin_parity(v));
    /* ffs takes a signed int; the cast keeps the bits, so 0x80000000 still reports bit 32. */
    ASSERT(c32[i].ffs, __builtin_ffs((int)v));
  }
  static const struct BitCase c64[] = {
      {1, 63, 0, 1, 1, 1},
      {0x8000000000000000ull, 0, 63, 1, 1, 64},
      {0x100000000ull, 31, 32, 1, 1, 33},
      {0xffffffffffffffffull, 0, 0, 64, 0, 1},
      {0x0123456789abcdefull, 7, 0, 32, 0, 1},
  };
  for (unsigned i = 0; i < sizeof c64 / sizeof c64[0]; i++) {
    unsigned long long v = c64[i].x;
    ASSERT(c64[i].clz, __builtin_clzll(v));
    /* The long forms share the long long expectations, which holds only where long has 64 bits. */
    ASSERT(c64[i].clz, __builtin_clzl(v));
    ASSERT(c64[i].ctz, __builtin_ctzll(v));
    ASSERT(c64[i].ctz, __builtin_ctzl(v));
    ASSERT(c64[i].pop, __builtin_popcountll(v));
    ASSERT(c64[i].pop, __builtin_popcountl(v));
    ASSERT(c64[i].parity, __builtin_parityll(v));
    ASSERT(c64[i].ffs, __builtin_ffsll((long long)v));
    ASSERT(c64[i].ffs, __builtin_ffsl((long)v));
  }
  /* Zero stays out of the tables because clz and ctz are undefined for it, while ffs and popcount
     both define the result as 0. */
  int zero = noinline_id(0);
  ASSERT(0, __builtin_ffs(zero));
  ASSERT(0, __builtin_popcount(zero));
  ASSERT(8, E_POP);
  /* The argument is evaluated once. */
  unsigned n = 6;
  /* 6 has two bits set. The check after it wants 7; an expansion that used its argument twice
     would leave 8. */
  ASSERT(2, __builtin_popcount(n++));
  ASSERT(7, n);
}

static void swaps(void) {
  unsigned short s = (unsigned short)noinline_id(0x1234);
  unsigned u = (unsigned)noinline_id(0x11223344);
  /* Adding a zero obtained from a call keeps the operand from being a plain literal; g_swapped
     covers the constant form of the same swap. */
  unsigned long l = 0x0102030405060708ul + (unsigned)noinline_id(0);
  ASSERT(0x3412, __builtin_bswap16(s));
  ASSERT(0x44332211, __builtin_bswap32(u));
  ASSERT(0x0807060504030201ul, __builtin_bswap64(l));
  ASSERT(0x0807060504030201ul, g_swapped);
  ASSERT(2, sizeof __builtin_bswap16(s));
  ASSERT(4, sizeof __builtin_bswap32(u));
  /* The result type comes from the builtin and not from the argument, so a 4-byte operand still
     gives 8 bytes. */
  ASSERT(8, sizeof __builtin_bswap64(u));
  int m = noinline_id(-7);
  ASSERT(7, __builtin_abs(m));
  ASSERT(7, __builtin_abs(-m));
  ASSERT(9000000000L, __builtin_labs(-9000000000L + noinline_id(0)));
  ASSERT(3, __builtin_abs(-3));
}

static void floats(void) {
  double zero = noinline_id(0);
  double nan = __builtin_nan("");
  float inff = __builtin_inff();
  long double infl = __builtin_infl();
  ASSERT(1, __builtin_isinf(__builtin_huge_val()));
  ASSERT(1, __builtin_isinf(__builtin_huge_valf()));
  ASSERT(1, __builtin_isinf(__builtin_huge_vall()));
  ASSERT(1, __builtin_isinf(g_inf));
  /* Classification builtins promise only some nonzero value for true, so !! reduces it to 1 before
     the comparison. */
  ASSERT(1, !!__builtin_isinf(inff));
  ASSERT(1, !!__builtin_isinf(infl));
  ASSERT(1, !!__builtin_isnan(nan));
  ASSERT(1, !!__builtin_isnan(__builtin_nanf("")));
  ASSERT(1, !!__builtin_isnan(__builtin_nanl("")));
  ASSERT(0, !!__builtin_isnan(zero));
  ASSERT(0, !!__builtin_isinf(nan));
  ASSERT(0, !!__builtin_isfinite(nan));
  ASSERT(0, !!__builtin_isfinite(-g_inf));
  ASSERT(1, !!__builtin_isfinite(zero));
  ASSERT(1, !!__builtin_isfinite(1e300L));
  /* Unlike plain isinf, this form fixes its results: -1, 1 or 0, so no !! is needed. */
  ASSERT(-1, __builtin_isinf_sign(-g_inf));
  ASSERT(1, __builtin_isinf_sign(infl));
  ASSERT(0, __builtin_isinf_sign(zero));
  /* Negative zero compares equal to zero, so only the sign bit can tell them apart. The fabs check
     further down relies on this to show that the sign was cleared. */
  ASSERT(1, !!__builtin_signbit(-zero));
  ASSERT(0, !!__builtin_signbit(zero));
  ASSERT(1, !!__builtin_signbit(-2.5f));
  ASSERT(1, !!__builtin_signbit(-2.5L));
  ASSERT(0, !!__builtin_signbit(2.5L));
  ASSERT(0, !!__builtin_signbit(__builtin_fabs(-zero)));
  ASSERT(3, (int)(__builtin_fabs(-3.0) + __builtin_fabsf(0.0f)));
  ASSERT(1, __builtin_fabsl(-0.5L) == 0.5L);
  ASSERT(1, __builtin_fabsf(-0.25f) == 0.25f);
}

/* The exact mathematical result is compared with the range of the destination type, and the
   destination receives the wrapped value even on overflow. For example, 46341 * 46341 is
   2147488281, which is above the int maximum and is stored as that minus 2^32, or -2147479015. */
static void overflow(void) {
  struct {
    long long a, b;
    int op, ovf;
    long long res;
  } cases[] = {
      {2147483647, 1, '+', 1, -2147483648LL},
      {2147483646, 1, '+', 0, 2147483647},
      {-2147483647 - 1, 1, '-', 1, 2147483647},
      {-2, -3, '-', 0, 1},
      {65536, 32768, '*', 1, -2147483648LL},
      {-65536, 32768, '*', 0, -2147483648LL},
      {-1, -2147483647 - 1, '*', 1, -2147483648LL},
      {46341, 46341, '*', 1, -2147479015},
      {0, -5, '*', 0, 0},
  };
  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    int a = (int)cases[i].a, b = (int)cases[i].b, r = 0, o;
    if (cases[i].op == '+')
      o = __builtin_add_overflow(a, b, &r);
    else if (cases[i].op == '-')
      o = __builtin_sub_overflow(a, b, &r);
    else
      o = __builtin_mul_overflow(a, b, &r);
    ASSERT(cases[i].ovf, o);
    ASSERT(cases[i].res, r);
  }
  unsigned u;
  ASSERT(1, __builtin_sub_overflow(1u, 2u, &u));
  ASSERT(4294967295u, u);
  /* The sum -1 fits int but not the unsigned destination, so this counts as overflow; the next
     line reaches 0, which fits. */
  ASSERT(1, __builtin_add_overflow(-1, 0, &u));
  ASSERT(0, __builtin_add_overflow(-1, 1, &u));
  ASSERT(0, u);
  unsigned long ul;
  ASSERT(0, __builtin_add_overflow(0xfffffffffffffffeul, 1, &ul));
  ASSERT(1, __builtin_add_overflow(0xfffffffffffffffful, 1, &ul));
  ASSERT(0, ul);
  ASSERT(0, __builtin_mul_overflow(0x100000000ul, 0xfffffffful, &ul));
  ASSERT(1, __builtin_mul_overflow(0x100000000ul, 0x100000000ul, &ul));
  ASSERT(1, __builtin_mul_overflow(-1, 1, &ul));
  long l;
  ASSERT(0, __builtin_sub_overflow(0xfffffffffffffffful, 0xfffffffffffffffful, &l));
  /* The exact sum is 2^64 - 2, too large for long, so the builtin returns 1 and the comparison !=
     1 gives 0. */
  ASSERT(0, __builtin_add_overflow(0xfffffffffffffffful, -1, &l) != 1);
  ASSERT(0, __builtin_mul_overflow(-3037000499L, 3037000499L, &l));
  ASSERT(-9223372030926249001L, l);
  /* The product is exactly -2^63, the smallest long, so no overflow is reported; the next line
     goes 2^32 lower and must report one. */
  ASSERT(1, __builtin_mul_overflow(-4294967296L, 2147483648L, &l) == 0);
  ASSERT(1, __builtin_mul_overflow(-4294967296L, 2147483649L, &l));
  signed char sc;
  /* The sum 128 fits the int operands but not signed char, so it wraps to -128. With 27 the sum is
     127, the largest value that fits. */
  ASSERT(1, __builtin_add_overflow(100, 28, &sc));
  ASSERT(-128, sc);
  ASSERT(0, __builtin_add_overflow(100, 27, &sc));
  short sh;
  ASSERT(0, __builtin_mul_overflow(-128, 256, &sh));
  ASSERT(-32768, sh);
  /* The result may be one of the operands. */
  int acc = 40;
  ASSERT(0, __builtin_add_overflow(acc, acc, &acc));
  ASSERT(80, acc);
}

int strcmp(const char *, const char *);

static void library(void) {
  char buf[16];
  __builtin_memset(buf, 'x', sizeof buf);
  /* Six bytes include the terminator, so strlen stops at 5 and buf[7] keeps its 'x' fill. */
  __builtin_memcpy(buf, "hello", 6);
  ASSERT(5, __builtin_strlen(buf));
  ASSERT('x', buf[7]);
  /* Source and destination overlap, which memcpy would not permit. The move also overwrites the
     terminator at index 5, so the result is compared by length with memcmp. */
  __builtin_memmove(buf + 1, buf, 5);
  ASSERT(0, __builtin_memcmp(buf, "hhello", 6));
  ASSERT(0, __builtin_strcmp(__builtin_strcpy(buf, "ab"), "ab"));
  __builtin_strcat(buf, "cd");
  ASSERT(0, strcmp(buf, "abcd"));
  ASSERT('c', *__builtin_strchr(buf, 'c'));
  /* strncpy pads with zeros up to the count: indexes 1 and 2 are cleared, while the 'd' at index 3
     survives from "abcd". */
  __builtin_strncpy(buf, "z", 3);
  ASSERT('z', buf[0]);
  ASSERT(0, buf[2]);
  ASSERT('d', buf[3]);
  char *p = __builtin_malloc(32);
  __builtin_snprintf(p, 32, "%d-%.1f", 7, 2.5);
  ASSERT(0, strcmp(p, "7-2.5"));
  __builtin_free(p);
  /* printf returns the number of characters written, here three plus the newline. */
  ASSERT(4, __builtin_printf("%s\n", "ok."));
}

/* Each check starts from the value the previous one left behind, so inserting or reordering
   operations shifts the expectations after them. Names beginning with fetch return the old value;
   those ending in fetch return the new one. */
static void atomics_single(void) {
  int v = 10;
  ASSERT(10, __atomic_load_n(&v, __ATOMIC_SEQ_CST));
  __atomic_store_n(&v, 11, __ATOMIC_RELEASE);
  ASSERT(11, v);
  ASSERT(11, __atomic_exchange_n(&v, 12, __ATOMIC_ACQ_REL));
  int expected = 5;
  /* v is 12, not 5, so the exchange fails and writes 12 into expected. That refreshed value is
     what lets the next exchange succeed. */
  ASSERT(0, __atomic_compare_exchange_n(&v, &expected, 13, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST));
  ASSERT(12, expected);
  ASSERT(1, __atomic_compare_exchange_n(&v, &expected, 13, 1, __ATOMIC_SEQ_CST, __ATOMIC_RELAXED));
  ASSERT(13, v);
  ASSERT(13, __atomic_fetch_add(&v, 2, __ATOMIC_SEQ_CST));
  ASSERT(12, __atomic_sub_fetch(&v, 3, __ATOMIC_SEQ_CST));
  ASSERT(12, __atomic_fetch_or(&v, 0x10, __ATOMIC_SEQ_CST));
  ASSERT(0x1c, v);
  ASSERT(0x0c, __atomic_and_fetch(&v, 0x0f, __ATOMIC_SEQ_CST));
  ASSERT(0x0c, __atomic_fetch_xor(&v, 0xff, __ATOMIC_SEQ_CST));
  ASSERT(0xf3, __atomic_load_n(&v, __ATOMIC_ACQUIRE));
  ASSERT(~(0xf3 & 0x0f), __atomic_nand_fetch(&v, 0x0f, __ATOMIC_SEQ_CST));
  /* 250 + 10 is 260, which wraps to 4 in one byte; a wider operation would give the wrong result. */
  unsigned char small = 250;
  ASSERT(4, __atomic_add_fetch(&small, 10, __ATOMIC_SEQ_CST));
  long *lp = 0;
  /* The builtin adds 8 bytes to the pointer without scaling by the element size, so the address
     becomes 8 and not 64. */
  ASSERT(0, __atomic_fetch_add(&lp, 8, __ATOMIC_SEQ_CST));
  ASSERT(8, (long)lp);

  struct Pair {
    int a, b;
  } pa = {1, 2}, pb = {3, 4}, pr;
  __atomic_load(&pa, &pr, __ATOMIC_SEQ_CST);
  ASSERT(2, pr.b);
  __atomic_store(&pa, &pb, __ATOMIC_SEQ_CST);
  ASSERT(3, pa.a);
  struct Pair pn = {5, 6};
  __atomic_exchange(&pa, &pn, &pr, __ATOMIC_SEQ_CST);
  ASSERT(3, pr.a);
  ASSERT(6, pa.b);
  /* pa holds {5, 6} from the exchange and pn still equals it, so the swap succeeds and copies {3,
     4} from pb. */
  ASSERT(1, __atomic_compare_exchange(&pa, &pn, &pb, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST));
  ASSERT(4, pa.b);

  char flag = 0;
  ASSERT(0, __atomic_test_and_set(&flag, __ATOMIC_SEQ_CST));
  ASSERT(1, __atomic_test_and_set(&flag, __ATOMIC_SEQ_CST));
  __atomic_clear(&flag, __ATOMIC_SEQ_CST);
  ASSERT(0, flag);
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
  __atomic_signal_fence(__ATOMIC_SEQ_CST);
  ASSERT(1, __atomic_always_lock_free(sizeof(long), 0));

  long s = 100;
  ASSERT(100, __sync_fetch_and_add(&s, 5));
  ASSERT(105, __sync_fetch_and_sub(&s, 0));
  ASSERT(105 | 2, __sync_or_and_fetch(&s, 2));
  ASSERT(107 & 0x0f, __sync_and_and_fetch(&s, 0x0f));
  ASSERT(11, __sync_xor_and_fetch(&s, 0));
  ASSERT(11, __sync_val_compare_and_swap(&s, 11, 20));
  /* s is already 20, so nothing is stored and the current value comes back; the bool form that
     follows reports the same mismatch as 0. */
  ASSERT(20, __sync_val_compare_and_swap(&s, 11, 30));
  ASSERT(0, __sync_bool_compare_and_swap(&s, 11, 30));
  ASSERT(1, __sync_bool_compare_and_swap(&s, 20, 30));
  ASSERT(30, __sync_lock_test_and_set(&s, 40));
  __sync_lock_release(&s);
  ASSERT(0, s);
  __sync_synchronize();
}

/* Several threads hammer shared counters; the totals are exact only if
   every read-modify-write is atomic. */
enum { THREADS = 4, ROUNDS = 20000 };
static long counter_add, counter_sync, counter_cas;
static unsigned counter_or_bits;
/* 0 means free and 1 held. It protects guarded, which is updated with an ordinary increment. */
static int spin;
static long guarded;

static void *worker(void *arg) {
  int id = (int)(long)arg;
  for (int i = 0; i < ROUNDS; i++) {
    __atomic_fetch_add(&counter_add, 1, __ATOMIC_RELAXED);
    __sync_add_and_fetch(&counter_sync, 2);
    long old = __atomic_load_n(&counter_cas, __ATOMIC_SEQ_CST);
    /* A failed exchange reloads old with the current value, so the next attempt adds 3 to fresh
       data. This also covers the spurious failures the weak form allows. */
    while (!__atomic_compare_exchange_n(&counter_cas, &old, old + 3, 1, __ATOMIC_SEQ_CST,
                                        __ATOMIC_SEQ_CST))
      ;
    /* The exchange returns the previous value, so a thread leaves the loop only when it changed 0
       to 1 itself. Its acquire ordering and the release below keep guarded++ inside the lock. */
    while (__sync_lock_test_and_set(&spin, 1))
      ;
    guarded++;
    __sync_lock_release(&spin);
  }
  __atomic_or_fetch(&counter_or_bits, 1u << id, __ATOMIC_SEQ_CST);
  return 0;
}

/* Runs once per process, since the totals assume counters that start at zero. The index travels
   inside the pointer argument, so no thread reads the changing loop variable. All joins must
   finish before the plain reads: 80000 for counter_add and guarded, 160000 for counter_sync,
   240000 for counter_cas, and 15 for the four thread bits. */
static void atomics_threads(void) {
  pthread_t th[THREADS];
  for (long i = 0; i < THREADS; i++)
    ASSERT(0, pthread_create(&th[i], 0, worker, (void *)i));
  for (int i = 0; i < THREADS; i++)
    ASSERT(0, pthread_join(th[i], 0));
  ASSERT(THREADS * ROUNDS, counter_add);
  ASSERT(2 * THREADS * ROUNDS, counter_sync);
  ASSERT(3 * THREADS * ROUNDS, counter_cas);
  ASSERT(THREADS * ROUNDS, guarded);
  ASSERT((1 << THREADS) - 1, counter_or_bits);
}

int main(void) {
  hints();
  offsets();
  bits();
  swaps();
  floats();
  overflow();
  library();
  atomics_single();
  atomics_threads();
  return 0;
}
