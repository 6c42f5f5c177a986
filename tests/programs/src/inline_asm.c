/* Inline assembly of the kinds system code is written with, built by gcc
   and by vexa (also with -fPIC, where globals are reached through the GOT)
   and compared by output: a CRC-32C through the SSE4.2 instruction when the
   CPU has it (cpuid) and a bitwise loop otherwise, byte swaps, atomics on
   shared counters, a compiler barrier, an x87 and an SSE operand, a
   system call, the time-stamp counter (its readings only compared), and a
   128-bit product in %rdx:%rax through the "A" constraint's pair. */
#include <stdio.h>
#include <string.h>

static unsigned cpuid_ecx(unsigned leaf) {
  unsigned a, b, c, d;
  asm volatile("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "0"(leaf), "2"(0));
  (void)a;
  (void)b;
  (void)d;
  return c;
}

static unsigned crc32c_soft(unsigned crc, const unsigned char *p, size_t n) {
  while (n--) {
    crc ^= *p++;
    for (int k = 0; k < 8; k++)
      crc = crc & 1 ? (crc >> 1) ^ 0x82f63b78 : crc >> 1;
  }
  return crc;
}

static unsigned crc32c_hw(unsigned crc, const unsigned char *p, size_t n) {
  unsigned long c = crc;
  for (; n >= 8; n -= 8, p += 8) {
    unsigned long w;
    memcpy(&w, p, 8);
    asm("crc32q %1, %0" : "+r"(c) : "rm"(w));
  }
  for (; n; n--, p++)
    asm("crc32b %1, %k0" : "+r"(c) : "qm"(*p));
  return (unsigned)c;
}

long counter;
int spin;

static long fetch_add(long *p, long v) {
  asm volatile("lock xaddq %0, %1" : "+r"(v), "+m"(*p) : : "memory", "cc");
  return v;
}

static void lock(int *l) {
  int one = 1;
  for (;;) {
    int old = one;
    asm volatile("xchgl %0, %1" : "+r"(old), "+m"(*l) : : "memory");
    if (!old) return;
    asm volatile("pause");
  }
}

static void unlock(int *l) {
  asm volatile("" : : : "memory");
  *l = 0;
}

static unsigned long bswap64(unsigned long x) {
  asm("bswapq %0" : "+r"(x));
  return x;
}

static unsigned short rol8(unsigned short x) {
  asm("rolw $8, %w0" : "+r"(x));
  return x;
}

static double hypot_x87(double a, double b) {
  double r;
  asm("fmul %%st(0), %%st(0)\n\tfxch\n\tfmul %%st(0), %%st(0)\n\tfaddp\n\tfsqrt"
      : "=t"(r)
      : "0"(a), "u"(b)
      : "st(1)");
  return r;
}

static double max_sse(double a, double b) {
  asm("maxsd %1, %0" : "+x"(a) : "xm"(b));
  return a;
}

static long sys_write(int fd, const void *buf, unsigned long n) {
  long ret;
  asm volatile("syscall"
               : "=a"(ret)
               : "0"(1L), "D"((long)fd), "S"(buf), "d"(n)
               : "rcx", "r11", "memory");
  return ret;
}

static unsigned long long rdtsc(void) {
  unsigned lo, hi;
  asm volatile("lfence\n\trdtsc" : "=a"(lo), "=d"(hi) : : "memory");
  return (unsigned long long)hi << 32 | lo;
}

static unsigned __int128 mul_wide(unsigned long a, unsigned long b) {
  unsigned __int128 r;
  asm("mulq %2" : "=A"(r) : "a"(a), "rm"(b) : "cc");
  return r;
}

static unsigned __int128 add_one(unsigned __int128 x) {
  asm("addq $1, %%rax\n\tadcq $0, %%rdx" : "+A"(x) : : "cc");
  return x;
}

int main(void) {
  unsigned long long t0 = rdtsc();
  static const char text[] = "The quick brown fox jumps over the lazy dog";
  unsigned soft = ~crc32c_soft(~0u, (const unsigned char *)text, strlen(text));
  unsigned hw = soft;
  if (cpuid_ecx(1) & (1u << 20)) hw = ~crc32c_hw(~0u, (const unsigned char *)text, strlen(text));
  printf("crc32c %08x %s\n", soft, hw == soft ? "agrees" : "DIFFERS");
  for (long i = 1; i <= 1000; i++) {
    lock(&spin);
    fetch_add(&counter, i);
    unlock(&spin);
  }
  printf("counter %ld\n", counter);
  printf("bswap %016lx rol %04x\n", bswap64(0x0123456789abcdefUL), rol8(0x1234));
  printf("hypot %.6f max %.1f\n", hypot_x87(3.0, 4.0), max_sse(-1.5, 2.5));
  fflush(stdout);
  long n = sys_write(1, "written by a system call\n", 25);
  printf("wrote %ld\n", n);
  unsigned __int128 p = mul_wide(0xfedcba9876543210UL, 0x123456789UL);
  unsigned __int128 q = add_one(((unsigned __int128)5 << 64) | ~0UL);
  printf("mul %016lx%016lx carry %016lx%016lx\n", (unsigned long)(p >> 64), (unsigned long)p,
         (unsigned long)(q >> 64), (unsigned long)q);
  printf("tsc %s\n", rdtsc() >= t0 ? "advances" : "GOES BACK");
  return 0;
}
