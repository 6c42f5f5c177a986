/* #pragma pack: sizes, offsets and alignments of structs and unions laid out
   under each form of the pragma, with the constants gcc gives, and packed
   members read and written through code on both sides. */
#include "test.h"
#include "pragma_pack.h"
#include <stddef.h>
#include <string.h>

struct plain { char c; int i; };

#pragma pack(1)
struct p1 { char c; int i; short s; double d; };
struct p1_arr { char c; int a[3]; char e; };
union u1 { char c[5]; int i; double d; };
#pragma pack(2)
struct p2 { char c; int i; char e; };
struct p2_nest { char c; struct { char x; int y; } s; }; /* inner under 2 too */
struct p2_outer { char c; struct plain in; }; /* a struct made before keeps its layout */
#pragma pack(4)
struct p4 { char c; double d; long long l; };
#pragma pack(16)
struct p16 { char c; long double ld; };
#pragma pack()
struct reset { char c; double d; };

/* push saves the cap in effect, pop brings it back, to any depth. */
#pragma pack(push, 2)
#pragma pack(push, 1)
struct deep1 { char c; int i; };
#pragma pack(push)
#pragma pack(4)
struct deep4 { char c; double d; };
#pragma pack(pop)
struct deep1b { char c; long long l; };
#pragma pack(pop)
struct deep2 { char c; int i; };
#pragma pack(pop)
struct after { char c; int i; };

/* Bit-fields under a cap: units stay those of the declared type, the
   alignment they lend the struct is capped, and a zero-width field still
   moves to its unit without aligning the struct. */
#pragma pack(2)
struct bf2 { char a; int b : 20; };
struct bf_zero2 { char a : 4; int : 0; char b; };
#pragma pack(1)
struct bf1 { char a : 3; int b : 9; char c; };
struct bf_zero1 { char a : 4; int : 0; char b; };
#pragma pack(8)
struct bf8 { char a; int b : 20; char c; };
#pragma pack()

/* The cap bounds an `aligned` member too, but not the struct's own
   `aligned`; the packed attribute still packs below any cap. */
#pragma pack(2)
struct al_member { char c; int i __attribute__((aligned(8))); };
struct al_struct { char c; int i; } __attribute__((aligned(8)));
struct __attribute__((packed)) al_packed { char c; int i; };
#pragma pack(4)
struct al_small { char c; int i __attribute__((aligned(2))); };
#pragma pack()

/* The cap in effect at the closing brace is the one that counts. */
struct late { char c;
#pragma pack(1)
  int i; };
#pragma pack()

/* A struct completed later is laid out under the pragma of its body. */
struct fwd;
#pragma pack(1)
struct fwd { char c; int i; };
#pragma pack()
struct fwd_user { struct fwd f; char z; };

/* A pragma that gcc rejects is ignored: the cap of 4 stays. */
#pragma pack(4)
#pragma pack(3)
struct bad_value { char c; double d; };
#pragma pack()

int block_scope(void) {
#pragma pack(push, 1)
  struct local { char c; int i; };
#pragma pack(pop)
  struct local2 { char c; int i; };
  return (int)(sizeof(struct local) * 10 + sizeof(struct local2));
}

int main(void) {
  ASSERT(8, sizeof(struct plain));

  ASSERT(15, sizeof(struct p1));
  ASSERT(1, _Alignof(struct p1));
  ASSERT(1, offsetof(struct p1, i));
  ASSERT(5, offsetof(struct p1, s));
  ASSERT(7, offsetof(struct p1, d));
  ASSERT(14, sizeof(struct p1_arr));
  ASSERT(13, offsetof(struct p1_arr, e));
  ASSERT(8, sizeof(union u1));
  ASSERT(1, _Alignof(union u1));

  ASSERT(8, sizeof(struct p2));
  ASSERT(2, _Alignof(struct p2));
  ASSERT(2, offsetof(struct p2, i));
  ASSERT(6, offsetof(struct p2, e));
  ASSERT(8, sizeof(struct p2_nest));
  ASSERT(2, offsetof(struct p2_nest, s));
  ASSERT(4, offsetof(struct p2_nest, s.y));
  ASSERT(10, sizeof(struct p2_outer));
  ASSERT(2, offsetof(struct p2_outer, in));
  ASSERT(2, _Alignof(struct p2_outer));

  ASSERT(20, sizeof(struct p4));
  ASSERT(4, offsetof(struct p4, d));
  ASSERT(12, offsetof(struct p4, l));
  ASSERT(4, _Alignof(struct p4));
  ASSERT(32, sizeof(struct p16));
  ASSERT(16, _Alignof(struct p16));
  ASSERT(16, sizeof(struct reset));
  ASSERT(8, _Alignof(struct reset));

  ASSERT(5, sizeof(struct deep1));
  ASSERT(12, sizeof(struct deep4));
  ASSERT(4, offsetof(struct deep4, d));
  ASSERT(9, sizeof(struct deep1b));
  ASSERT(6, sizeof(struct deep2));
  ASSERT(8, sizeof(struct after));

  ASSERT(4, sizeof(struct bf2));
  ASSERT(2, _Alignof(struct bf2));
  ASSERT(5, sizeof(struct bf_zero2));
  ASSERT(4, offsetof(struct bf_zero2, b));
  ASSERT(1, _Alignof(struct bf_zero2));
  ASSERT(3, sizeof(struct bf1));
  ASSERT(2, offsetof(struct bf1, c));
  ASSERT(5, sizeof(struct bf_zero1));
  ASSERT(4, offsetof(struct bf_zero1, b));
  ASSERT(8, sizeof(struct bf8));
  ASSERT(4, offsetof(struct bf8, c));
  ASSERT(4, _Alignof(struct bf8));

  ASSERT(6, sizeof(struct al_member));
  ASSERT(2, offsetof(struct al_member, i));
  ASSERT(2, _Alignof(struct al_member));
  ASSERT(8, sizeof(struct al_struct));
  ASSERT(2, offsetof(struct al_struct, i));
  ASSERT(8, _Alignof(struct al_struct));
  ASSERT(5, sizeof(struct al_packed));
  ASSERT(8, sizeof(struct al_small));

  ASSERT(5, sizeof(struct late));
  ASSERT(1, offsetof(struct late, i));
  ASSERT(5, sizeof(struct fwd));
  ASSERT(6, sizeof(struct fwd_user));
  ASSERT(12, sizeof(struct bad_value));
  ASSERT(58, block_scope());

  ASSERT(24, sizeof(struct pp_header));
  ASSERT(1, offsetof(struct pp_header, length));
  ASSERT(16, offsetof(struct pp_header, ratio));
  ASSERT(38, sizeof(struct pp_pair));
  ASSERT(1, offsetof(struct pp_pair, h));
  ASSERT(26, offsetof(struct pp_pair, v));

  /* Members at unaligned offsets read and write as whole values. */
  struct pp_header h;
  struct pp_pair p;
  memset(&h, 0, sizeof h);
  memset(&p, 0, sizeof p);
  pp_fill(&h, &p);
  ASSERT('T', h.tag);
  ASSERT(0x12345678, h.length);
  ASSERT(-3, h.kind);
  ASSERT(0x1122334455667788LL, h.stamp);
  ASSERT(5, h.flags);
  ASSERT(19, h.level);
  ASSERT(25, (int)(h.ratio * 10));
  ASSERT(77, p.h.length);
  ASSERT(0x1122334455667788LL, p.h.stamp);
  ASSERT(30, p.v[2]);
  h.length = -1000;
  h.stamp += 1;
  ASSERT(-1000, h.length);
  ASSERT(0x1122334455667789LL, h.stamp);
  ASSERT('T', h.tag);
  ASSERT(-3, h.kind);
  unsigned char raw[24];
  memcpy(raw, &h, sizeof raw);
  ASSERT(0x18, raw[1]);  /* -1000 == 0xfffffc18, little-endian at byte 1 */
  ASSERT(0x89, raw[7]);
  return 0;
}
