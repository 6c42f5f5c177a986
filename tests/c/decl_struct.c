/* Struct and union layout: padding, packed and aligned attributes, bit-field
   placement, flexible members, anonymous members, tags and completion. */
#include "test.h"
#include <stddef.h>

struct CI { char c; int i; };
struct __attribute__((packed)) PCI { char c; int i; };
struct CD { char c; double d; } __attribute__((aligned(16)));
struct BF { int a : 3; int b : 5; int c : 30; };
struct ZW { char a : 4; int : 0; char b; };
struct FL { int n; int data[]; };
union UCDI { char c; double d; int i; };
union UA { char a[5]; int i; };
struct AN { int k; struct { int x; int y; }; union { char u; long v; }; };
struct L { struct L *next; int v; };
struct MA { char c; int x __attribute__((aligned(16))); };
struct PK { char c; long l; short s; } __attribute__((__packed__));
struct UNB { int a : 4; int : 4; int b : 4; };
/* Empty (a GNU extension): size 0, yet each defined object has an address
   of its own. */
struct EMPTY {} empty1 = {}, empty2 = {};
union UEMPTY {} uempty = {};

struct S *forward;
struct S { int x; long y; };

static int inner_struct(void) {
  struct S { char c; } s = {7};
  return sizeof s * 10 + s.c;
}

int main(void) {
  ASSERT(4, offsetof(struct CI, i));
  ASSERT(8, sizeof(struct CI));
  ASSERT(4, _Alignof(struct CI));
  ASSERT(1, offsetof(struct PCI, i));
  ASSERT(5, sizeof(struct PCI));
  ASSERT(1, _Alignof(struct PCI));
  ASSERT(16, _Alignof(struct CD));
  ASSERT(16, sizeof(struct CD));
  ASSERT(8, sizeof(struct BF));
  /* An unnamed bit-field, zero-width or not, lends the struct no alignment. */
  ASSERT(5, sizeof(struct ZW));
  ASSERT(1, _Alignof(struct ZW));
  ASSERT(4, offsetof(struct ZW, b));
  ASSERT(4, sizeof(struct FL));
  ASSERT(4, offsetof(struct FL, data));
  ASSERT(8, sizeof(union UCDI));
  ASSERT(8, _Alignof(union UCDI));
  ASSERT(8, sizeof(union UA));
  ASSERT(24, sizeof(struct AN));
  ASSERT(4, offsetof(struct AN, x));
  ASSERT(16, offsetof(struct AN, v));
  ASSERT(16, sizeof(struct L));
  ASSERT(16, offsetof(struct MA, x));
  ASSERT(32, sizeof(struct MA));
  ASSERT(11, sizeof(struct PK));
  ASSERT(9, offsetof(struct PK, s));
  ASSERT(0, sizeof(struct EMPTY));
  ASSERT(0, sizeof uempty);
  ASSERT(1, &empty1 != &empty2 && (void *)&empty1 != (void *)&uempty);
  ASSERT(16, sizeof *forward); /* completed after the pointer was declared */
  ASSERT(17, inner_struct()); /* a new, one-byte S inside the block */

  struct BF bf = {0};
  bf.a = -1;
  bf.b = 15;
  bf.c = -5;
  ASSERT(-1, bf.a);
  ASSERT(15, bf.b);
  ASSERT(-5, bf.c);
  unsigned char *raw = (unsigned char *)&bf;
  ASSERT(0x7f, raw[0]); /* a in bits 0-2, b in bits 3-7 */

  struct AN an = {1, {2, 3}, {.v = 4}};
  ASSERT(2, an.x);
  ASSERT(3, an.y);
  ASSERT(4, an.v);
  struct L l2 = {0, 2}, l1 = {&l2, 1};
  ASSERT(2, l1.next->v);
  struct UNB u = {1, 2}; /* the unnamed bit-field takes no initializer */
  ASSERT(1, u.a);
  ASSERT(2, u.b);
  struct PK pk = {1, 0x1122334455667788, 3};
  ASSERT(0x1122334455667788, pk.l);
  ASSERT(3, pk.s);
  структ CI ру = {1, 2};
  объед UA уа;
  уа.i = 0x01020304;
  ASSERT(3, ру.c + ру.i);
  ASSERT(4, уа.a[0]);
  return 0;
}
