/* Declaration specifiers in both languages, declarators, typedefs, enums,
   alignment, and the integer promotions and conversions of expression typing. */
#include "test.h"
#include <alloca.h>
#include <stdint.h>
#include <stdlib.h>

typedef int T;
typedef void handler(int);
handler on_signal; /* a function, declared through its typedef */
int counter, bump(void), seen_signal;

static int ignored_attrs(int x) __attribute__((__nothrow__, __leaf__, unused));
static int ignored_attrs(int x) { return x + 1; }
int renamed(void) __asm__("renamed_impl");
int renamed_impl(void) { return 77; }

enum E { A, B = 5, C };
enum Big { NEG = -3, NEXT };

uint16_t complement16(uint16_t x) { return ~x; }
uint8_t shifted8(uint8_t x) { return x << 1; }

static void specifiers(void) {
  беззнак длин длин цел a = 0;
  unsigned long long int b = 0;
  long unsigned c = 0;
  ASSERT(8, sizeof a);
  ASSERT(8, sizeof b);
  ASSERT(8, sizeof c);
  ASSERT(1, (a - 1) > 0);
  signed s = -1;
  unsigned unsigned int uu = 1;
  ASSERT(4, sizeof s);
  ASSERT(4, sizeof uu);
  корот к = -2;
  символ сим = 'x';
  двойн дв = 1.5;
  длин двойн дд = 2.5;
  ASSERT(2, sizeof к);
  ASSERT(1, sizeof сим);
  ASSERT(8, sizeof дв);
  ASSERT(16, sizeof дд);
  ASSERT(-2, к);
  ASSERT(8, sizeof(long int));
  ASSERT(1, sizeof(_Bool));
  ASSERT(1, sizeof(void));
  ASSERT(4, sizeof(enum E));
  const volatile int cv = 3;
  конст цел кц = 4;
  int *const p1 = 0;
  int *restrict p2 = 0;
  цел *огранич p3 = 0;
  ASSERT(7, cv + кц);
  ASSERT(24, sizeof p1 + sizeof p2 + sizeof p3);
  __signed__ char sc = -1;
  __const int gc = 2;
  ASSERT(-1, sc);
  ASSERT(2, gc);
}

static void declarators(void) {
  int (*fp)(int) = ignored_attrs;
  int *ap[3];
  int (*pa)[3];
  int m[2][3];
  ASSERT(5, fp(4));
  ASSERT(24, sizeof ap);
  ASSERT(8, sizeof pa);
  ASSERT(24, sizeof m);
  ASSERT(12, sizeof m[0]);
  ASSERT(12, sizeof *pa);
  ASSERT(2, sizeof(int[10 % 4]) / sizeof(int));
  ASSERT(8, sizeof(int (*)(void)));
  ASSERT(77, renamed());
  /* Deeply parenthesised declarators, named and abstract; a parameter list
     that defines a struct is parsed its own way to find the ")". */
  int ((((((((((((((((((((((((((((((((((((((((deep)))))))))))))))))))))))))))))))))))))))) = 5;
  int (*((((((((((((((((((((((((((((((((((((((((dap)))))))))))))))))))))))))))))))))))))))))[3] = 0;
  int (*(*fsp)(struct fs_arg { int a; } *))[2] = 0;
  ASSERT(5, deep);
  ASSERT(12, sizeof *dap);
  ASSERT(8, sizeof(int ((((((((((((((((((((((((((((((((((((((((*))))))))))))))))))))))))))))))))))))))))[3]));
  ASSERT(12, sizeof *(int ((((((((((((((((((((((((((((((((((((((((*))))))))))))))))))))))))))))))))))))))))[3])0);
  ASSERT(8, sizeof *fsp(0));
  ASSERT(4, sizeof **fsp(0));
  T t = 3;
  {
    int T = 4; /* a variable hides the typedef inside this block */
    ASSERT(4, T);
  }
  ASSERT(4, sizeof t);
}

/* A VLA typedef fixes its sizes where it is written; later changes of the
   bounds do not affect it, nor do they affect pointers to it. */
static void vla_typedefs(int n, int m) {
  typedef int M[n][m], Row[m];
  typedef Row Grid[n];
  typedef int (*RowPtr)[m];
  n++;
  m++;
  M a;
  Grid g;
  Row *p = a;
  RowPtr q = a;
  ASSERT(60, sizeof a);
  ASSERT(60, sizeof(M));
  ASSERT(20, sizeof a[0]);
  ASSERT(60, sizeof g);
  ASSERT(60, sizeof(Grid));
  ASSERT(20, sizeof *p);
  ASSERT(20, sizeof *q);
  ASSERT(20, (char *)(p + 1) - (char *)p);
  ASSERT(40, (char *)(q + 2) - (char *)q);
  a[2][4] = 7;
  ASSERT(7, p[2][4]);
  ASSERT(7, q[2][4]);
  ASSERT(10, &a[2][0] - &a[0][0]);
  int total = 0;
  for (int i = 1; i <= 3; i++) {
    typedef char L[i];
    i += 10;
    L x;
    total += sizeof x;
    i -= 10;
  }
  ASSERT(6, total);
}

static void enums(void) {
  ASSERT(0, A);
  ASSERT(5, B);
  ASSERT(6, C);
  ASSERT(-2, NEXT);
  /* With no negative value an enum is unsigned int, as in GCC; with one,
     int. */
  enum E e = A;
  long l = e - 5;
  ASSERT(4294967291, l);
  ASSERT(0, e - 1 < 0);
  enum Big n = NEXT;
  l = n - 3;
  ASSERT(-5, l);
  ASSERT(1, n - 1 < 0);
  enum { TRAIL, ING, } tr = ING;
  ASSERT(1, tr);
}

static void promotions(void) {
  uint8_t c = 0x81;
  ASSERT(2, (int)(uint8_t)(c << 1));
  ASSERT(0x102, c << 1);
  ASSERT(4, sizeof(c << 1));
  ASSERT(4, sizeof(~c));
  ASSERT(-0x82, ~c);
  ASSERT(65535, complement16(0));
  ASSERT(0xfff0, complement16(0xf));
  ASSERT(2, shifted8(0x81));
  unsigned short us = 0xffff;
  ASSERT(0x1fffe, us << 1);
  ASSERT(4, sizeof(1 << 40L));
  long big = 1;
  ASSERT(8, sizeof(big << 1));
  struct { unsigned u3 : 3; unsigned long w : 40; } bf = {5, 1};
  ASSERT(1, bf.u3 - 6 < 0); /* a narrow unsigned bit-field promotes to int */
  ASSERT(8, sizeof(bf.w + 0));
}

static void alignment(void) {
  _Alignas(16) int x = 1;
  _Alignas(double) char y = 2;
  _Alignas(64) char z[3];
  _Выравнивание(32) цел w = 3;
  static _Alignas(64) char sz[3];
  ASSERT(0, (uintptr_t)&x % 16);
  ASSERT(0, (uintptr_t)&y % 8);
  ASSERT(0, (uintptr_t)z % 64);
  ASSERT(0, (uintptr_t)&w % 32);
  ASSERT(0, (uintptr_t)sz % 64);
  ASSERT(6, x + y + w);
  _Atomic int at = 5;
  _Atomic(long) al = 6;
  ASSERT(11, at + al);
}

static int tls_counter(void) {
  static _Thread_local int n;
  static __thread int m = 10;
  return ++n + m++;
}

static void builtin_alloca(void) {
  char *p = alloca(32); /* <alloca.h> declared the prototype */
  for (int i = 0; i < 32; i++)
    p[i] = (char)i;
  ASSERT(31, p[31]);
  void *q = __builtin_alloca(8);
  ASSERT(1, q != 0);
}

void on_signal(int s) { seen_signal = s; }
int bump(void) { return ++counter; }

int main(void) {
  specifiers();
  declarators();
  vla_typedefs(3, 5);
  enums();
  promotions();
  alignment();
  ASSERT(11, tls_counter());
  ASSERT(13, tls_counter());
  builtin_alloca();
  handler *h = on_signal;
  h(9);
  ASSERT(9, seen_signal);
  ASSERT(1, bump());
  ASSERT(2, bump());
  return 0;
}
