/* Bit-fields of __int128 type wider than 64 bits, in plain, packed and
   union layouts, straddling bytes (up to 17 of them): sizes, the bytes
   around each field kept on stores, sign extension, compound assignment,
   static initializers, all printed to compare with gcc's build. */
#include <stdio.h>
#include <string.h>
typedef unsigned __int128 u128; typedef __int128 s128;
struct A { u128 a : 100; u128 b : 28; };
struct B { char c; s128 x : 90; unsigned y : 5; u128 z : 127; };
struct __attribute__((packed)) C { char c; u128 w : 120; char d; s128 v : 65; };
struct D { int i : 3; u128 m : 128; short s; };
union U { u128 a : 70; char c; };
static struct B gb = { 1, -12345678901234567, 3, ((u128)1 << 126) + 77 };
static void dump(const void *p, size_t n) { const unsigned char *q = p; for (size_t i = 0; i < n; i++) printf("%02x", q[i]); printf("\n"); }
static void p128(const char *tag, u128 v) { printf("%s %016llx%016llx\n", tag, (unsigned long long)(v >> 64), (unsigned long long)v); }
int main(void) {
  printf("%zu %zu %zu %zu %zu\n", sizeof(struct A), sizeof(struct B), sizeof(struct C), sizeof(struct D), sizeof(union U));
  struct A a; memset(&a, 0xa5, sizeof a);
  a.a = ((u128)0x123456789abcdefULL << 40) | 0xfedcba9876ULL; a.b = 0x1234567;
  dump(&a, sizeof a); p128("a.a", a.a); p128("a.b", a.b);
  a.a += 5; a.a *= 3; p128("a.a2", a.a);
  struct B b; memset(&b, 0x5a, sizeof b);
  b.x = -((s128)1 << 88); b.y = 31; b.z = ~(u128)0 >> 1;
  dump(&b, sizeof b); p128("b.x", (u128)b.x); p128("b.z", b.z); printf("y %u\n", b.y);
  b.x++; p128("b.x+1", (u128)b.x); p128("assign", (u128)(b.x = (s128)-3)); p128("z=", b.z = (u128)1 << 126 | 9);
  struct C c; memset(&c, 0x33, sizeof c);
  c.w = ((u128)0xabcdef0123456789ULL << 56) | 0x11; c.v = -2; c.d = 7;
  dump(&c, sizeof c); p128("c.w", c.w); p128("c.v", (u128)c.v);
  struct D d; memset(&d, 0, sizeof d); d.m = ~(u128)0 - 1; d.i = -1; d.s = 9; dump(&d, sizeof d); p128("d.m", d.m);
  union U u; memset(&u, 0xff, sizeof u); u.a = 0; dump(&u, sizeof u);
  dump(&gb, sizeof gb); p128("gb.x", (u128)gb.x); p128("gb.z", gb.z);
  return 0;
}
