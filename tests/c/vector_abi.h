/* Shared by vector_abi.c (vexa) and vector_abi.peer.c (gcc). */
typedef int v4si __attribute__((vector_size(16)));
typedef float v4sf __attribute__((vector_size(16)));
typedef double v2df __attribute__((vector_size(16)));
typedef int v2si __attribute__((vector_size(8)));
typedef float v2sf __attribute__((vector_size(8)));
/* Lanes are unsigned char and wrap without widening, so incq turns 255 into 0. */
typedef unsigned char v4qu __attribute__((vector_size(4)));
/* Passed in memory at a multiple of 32 bytes, so a caller may have to leave padding on the stack
   before it, as late and vsum require. */
typedef double v4df __attribute__((vector_size(32)));
typedef long v4di __attribute__((vector_size(32)));

struct in_xmm { v4si v; };          /* SSE + SSEUP: one register */
/* Each member fills its own eightbyte of class SSE, which is why the struct is not passed like one
   16-byte vector. */
struct two_halves { v2si a; v2sf b; }; /* two registers */
/* Takes one vector register and one general register for a single argument, and the same split on
   return. */
struct mixed { v2si a; long b; };   /* SSE then INTEGER */
/* Both members cover the same 16 bytes: overlay adds 0.5 through v, and the caller reads 2.5 back
   from d[1]. */
union overlay { v2df v; double d[2]; };

/* Each side defines the same functions under its own prefix. */
#define VECTOR_ABI_FUNCS(P)                                                              \
  v4si P##add4(v4si a, v4si b);                                                          \
  v4sf P##scale(v4sf a, float k);                                                        \
  v2df P##swap(v2df a);                                                                  \
  v2si P##mul2(v2si a, v2si b);                                                          \
  v4qu P##incq(v4qu a);                                                                  \
  v4df P##addd(v4df a, int k, v4df b);                                                   \
  v4di P##negl(v4di a);                                                                  \
  long P##many(v4si a, v2df b, v4sf c, v2si d, v4si e, v2df f, v4sf g, v2si h, v4si i,   \
               double j, v2df k);                                                        \
  struct in_xmm P##wrap(struct in_xmm s, int k);                                         \
  struct two_halves P##halves(struct two_halves s);                                      \
  struct mixed P##mixed(struct mixed s);                                                 \
  union overlay P##overlay(union overlay u);                                             \
  long P##late(long a, long b, long c, long d, long e, long f, long g, v4df x, long h,     \
               v4di y);                                                                  \
  long P##vsum(int n, ...);

/* Both sets are declared for every includer, so each side can call its own copies and the other's.
   A signature changed here must change in vector_abi_body.h too, or the definition conflicts with
   its prototype. */
VECTOR_ABI_FUNCS(peer_)
VECTOR_ABI_FUNCS(vexa_)
