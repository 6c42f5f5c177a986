/* Shared by abi_classes.c (built by vexa) and abi_classes.peer.c (built by
   gcc): small structs and unions of every System V eightbyte class, each
   with a fill and a digest that both compilers build from the same text.
   The comment after each type is the class of its eightbytes. */
#ifndef ABI_CLASSES_H
#define ABI_CLASSES_H

struct fi { float f; int i; };                   /* INTEGER (mixed word) */
struct df { double d; float f; };                /* SSE, SSE */
struct if2 { int i; float f, g; };               /* INTEGER, SSE */
struct f3 { float v[3]; };                       /* SSE, SSE (array) */
struct c12 { char c[12]; };                      /* INTEGER, INTEGER */
struct cs { char c[3]; short s[2]; };            /* INTEGER, INTEGER */
struct din { struct { double d; } in[2]; };      /* SSE, SSE (nested) */
struct pf { char *p; float f; };                 /* INTEGER, SSE */
union ufi { float f; int i; };                   /* INTEGER */
union ufd { float f; double d; };                /* SSE */
union uld { long double x; long l[2]; };         /* INTEGER, INTEGER */
struct bits { int a : 3; int b : 13; unsigned c : 16; long d : 40; };
struct bitf { float f; int a : 5; };             /* INTEGER */
struct bitd { double d; unsigned a : 7, b : 9; };/* SSE, INTEGER */
struct empty {};                                 /* no words: not passed */
struct ef { struct empty e; float f; double d; };/* SSE, SSE */
struct ld1 { long double x; };                   /* X87: memory / %st(0) */
union uldi { long double x; int i; };            /* memory both ways */
struct __attribute__((aligned(16))) al16 { long x; }; /* INTEGER, none */
struct __attribute__((packed)) pk { char c; int i; }; /* memory (unaligned) */
struct big { long a, b; char c; };               /* memory */

typedef struct fi fi_t; typedef struct df df_t; typedef struct if2 if2_t; typedef struct f3 f3_t;
typedef struct c12 c12_t; typedef struct cs cs_t; typedef struct din din_t; typedef struct pf pf_t;
typedef union ufi ufi_t; typedef union ufd ufd_t; typedef union uld uld_t; typedef struct bits bits_t;
typedef struct bitf bitf_t; typedef struct bitd bitd_t; typedef struct empty empty_t;
typedef struct ef ef_t; typedef struct ld1 ld1_t; typedef union uldi uldi_t; typedef struct al16 al16_t;
typedef struct pk pk_t; typedef struct big big_t;

#define ABI_CLASSES(X)                                                          \
  X(fi) X(df) X(if2) X(f3) X(c12) X(cs) X(din) X(pf) X(ufi) X(ufd) X(uld)     \
  X(bits) X(bitf) X(bitd) X(empty) X(ef) X(ld1) X(uldi) X(al16) X(pk) X(big)

/* fill_T sets every member from a seed; dig_T folds the members back into
   one number, so a struct that lost or moved a word gives another digest. */
static void fill_fi(struct fi *p, int s) { p->f = s + 0.5f; p->i = -3 * s; }
static long dig_fi(struct fi *p) { return (long)(p->f * 2) * 7 + p->i; }
static void fill_df(struct df *p, int s) { p->d = s * 1.25; p->f = s + 0.75f; }
static long dig_df(struct df *p) { return (long)(p->d * 4) * 11 + (long)(p->f * 4); }
static void fill_if2(struct if2 *p, int s) { p->i = s * 5; p->f = s - 0.5f; p->g = 2.5f * s; }
static long dig_if2(struct if2 *p) { return p->i * 13L + (long)(p->f * 2) * 17 + (long)(p->g * 2); }
static void fill_f3(struct f3 *p, int s) {
  for (int i = 0; i < 3; i++) p->v[i] = s * (i + 1) + 0.25f;
}
static long dig_f3(struct f3 *p) {
  long r = 0;
  for (int i = 0; i < 3; i++) r = r * 31 + (long)(p->v[i] * 4);
  return r;
}
static void fill_c12(struct c12 *p, int s) {
  for (int i = 0; i < 12; i++) p->c[i] = (char)(s + i * 3);
}
static long dig_c12(struct c12 *p) {
  long r = 0;
  for (int i = 0; i < 12; i++) r = r * 7 + p->c[i];
  return r;
}
static void fill_cs(struct cs *p, int s) {
  for (int i = 0; i < 3; i++) p->c[i] = (char)(s - i);
  p->s[0] = (short)(s * 300);
  p->s[1] = (short)(-s * 7);
}
static long dig_cs(struct cs *p) { return ((p->c[0] * 5L + p->c[1]) * 5 + p->c[2]) * 100003 + p->s[0] * 37L + p->s[1]; }
static void fill_din(struct din *p, int s) { p->in[0].d = s * 0.5; p->in[1].d = s * -1.5; }
static long dig_din(struct din *p) { return (long)(p->in[0].d * 2) * 19 + (long)(p->in[1].d * 2); }
static void fill_pf(struct pf *p, int s) { p->p = (char *)(long)(0x1000 + s * 16); p->f = s * 3.5f; }
static long dig_pf(struct pf *p) { return (long)p->p * 23 + (long)(p->f * 2); }
static void fill_ufi(union ufi *p, int s) { p->i = s * 1001; }
static long dig_ufi(union ufi *p) { return p->i; }
static void fill_ufd(union ufd *p, int s) { p->d = s * 2.25; }
static long dig_ufd(union ufd *p) { return (long)(p->d * 4); }
static void fill_uld(union uld *p, int s) { p->l[0] = s * 100000007L; p->l[1] = -s * 3L; }
static long dig_uld(union uld *p) { return p->l[0] * 3 + p->l[1]; }
static void fill_bits(struct bits *p, int s) { p->a = -s % 4; p->b = s * 17; p->c = 65535 - s; p->d = s * 0x123456789L; }
static long dig_bits(struct bits *p) { return ((p->a * 8191L + p->b) * 65537 + p->c) * 3 + p->d; }
static void fill_bitf(struct bitf *p, int s) { p->f = s * 0.5f; p->a = -s % 16; }
static long dig_bitf(struct bitf *p) { return (long)(p->f * 2) * 29 + p->a; }
static void fill_bitd(struct bitd *p, int s) { p->d = s * 8.5; p->a = s % 128; p->b = 511 - s; }
static long dig_bitd(struct bitd *p) { return (long)(p->d * 2) * 1000003 + p->a * 512L + p->b; }
static void fill_empty(struct empty *p, int s) { (void)p; (void)s; }
static long dig_empty(struct empty *p) { (void)p; return 0; }
static void fill_ef(struct ef *p, int s) { p->f = s * 0.25f; p->d = s * -4.0; }
static long dig_ef(struct ef *p) { return (long)(p->f * 4) * 41 + (long)p->d; }
static void fill_ld1(struct ld1 *p, int s) { p->x = s * 1.5L + 0.25L; }
static long dig_ld1(struct ld1 *p) { return (long)(p->x * 4); }
static void fill_uldi(union uldi *p, int s) { p->i = s * 77; }
static long dig_uldi(union uldi *p) { return p->i; }
static void fill_al16(struct al16 *p, int s) { p->x = s * -1000000007L; }
static long dig_al16(struct al16 *p) { return p->x; }
static void fill_pk(struct pk *p, int s) { p->c = (char)s; p->i = s * 65537; }
static long dig_pk(struct pk *p) { return p->c * 1000003L + p->i; }
static void fill_big(struct big *p, int s) { p->a = s; p->b = -2L * s; p->c = (char)(s + 1); }
static long dig_big(struct big *p) { return (p->a * 7 + p->b) * 131 + p->c; }

/* For each type T and each side S (vexa or peer):
   S_ret_T(seed)          returns fill_T(seed);
   S_arg_T(a, k, b, x)    digest of two T passed around an int and a double;
   S_late_T(...)          one T after five longs and seven doubles, so it
                          takes the last registers or goes to the stack and
                          the long and double after it take the ones left. */
#define ABI_DECLARE(T, S)                                                       \
  T##_t S##_ret_##T(int seed);                                               \
  long S##_arg_##T(T##_t a, int k, T##_t b, double x);                    \
  long S##_late_##T(long r1, long r2, long r3, long r4, long r5, double x1,     \
                    double x2, double x3, double x4, double x5, double x6,      \
                    double x7, T##_t a, long r6, double x8);

#define ABI_DEFINE(T, S)                                                        \
  T##_t S##_ret_##T(int seed) {                                              \
    T##_t v;                                                                 \
    fill_##T(&v, seed);                                                         \
    return v;                                                                   \
  }                                                                             \
  long S##_arg_##T(T##_t a, int k, T##_t b, double x) {                   \
    return dig_##T(&a) * 3 + k + dig_##T(&b) * 5 + (long)x;                     \
  }                                                                             \
  long S##_late_##T(long r1, long r2, long r3, long r4, long r5, double x1,     \
                    double x2, double x3, double x4, double x5, double x6,      \
                    double x7, T##_t a, long r6, double x8) {                \
    return r1 + r2 * 2 + r3 * 3 + r4 * 4 + r5 * 5 +                             \
           (long)(x1 + x2 * 2 + x3 * 3 + x4 * 4 + x5 * 5 + x6 * 6 + x7 * 7) +   \
           dig_##T(&a) * 1000 + r6 * 100 + (long)(x8 * 10);                     \
  }

/* Runs one side's three functions for T and returns 0 when every result
   matches the digests computed here. */
#define ABI_CHECK(T, S)                                                         \
  static int check_##S##_##T(void) {                                            \
    T##_t a, b, r;                                                           \
    fill_##T(&a, 3);                                                            \
    fill_##T(&b, 5);                                                            \
    r = S##_ret_##T(9);                                                         \
    T##_t want;                                                              \
    fill_##T(&want, 9);                                                         \
    int bad = 0;                                                                \
    if (dig_##T(&r) != dig_##T(&want)) bad |= 1;                                \
    if (S##_arg_##T(a, 7, b, 2.0) != dig_##T(&a) * 3 + 7 + dig_##T(&b) * 5 + 2) \
      bad |= 2;                                                                 \
    long late = S##_late_##T(1, 2, 3, 4, 5, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  \
                             b, 6, 0.5);                                        \
    if (late != 55 + 28 + dig_##T(&b) * 1000 + 600 + 5) bad |= 4;               \
    return bad;                                                                 \
  }

#endif
