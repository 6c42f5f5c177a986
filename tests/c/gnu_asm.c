/* Extended asm as system code uses it: barriers, rdtsc, cpuid, atomics,
   byte swaps, a system call, operand modifiers, named operands, asm goto,
   SSE and x87 operands, register variables, flag outputs; and asm inside
   loops and nested in expressions, where the stack temporaries of the
   surrounding code must stay intact. */
#include "test.h"

int memcmp(const void *a, const void *b, unsigned long n);

// Linux takes the call number in rax (1 is write) and the arguments in rdi, rsi and rdx. The
// syscall instruction overwrites rcx and r11, hence the clobbers, and "memory" makes pending
// stores to buf happen first. A failure returns a negative error number.
static long sys_write(long fd, const void *buf, long len) {
  long ret;
  asm volatile("syscall"
               : "=a"(ret)
               : "a"(1L), "D"(fd), "S"(buf), "d"(len)
               : "rcx", "r11", "memory");
  return ret;
}

static unsigned long long rdtsc(void) {
  unsigned lo, hi;
  asm volatile("rdtsc" : "=a"(lo), "=d"(hi));
  // hi is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  return ((unsigned long long)hi << 32) | lo;
}

static void cpuid(unsigned leaf, unsigned *a, unsigned *b, unsigned *c, unsigned *d) {
  // The digit constraints tie inputs to outputs: leaf goes in through eax, and the subleaf 0
  // through ecx, the third output.
  asm volatile("cpuid" : "=a"(*a), "=b"(*b), "=c"(*c), "=d"(*d) : "0"(leaf), "2"(0));
}

static unsigned bswap32(unsigned x) {
  asm("bswap %0" : "+r"(x));
  return x;
}

static unsigned long bswap64(unsigned long x) {
  asm("bswap %q0" : "+r"(x));
  return x;
}

// xchg with a memory operand is locked by the processor without a prefix. v goes in as the new
// value and comes out as the old one.
static int xchg(int *p, int v) {
  asm volatile("xchg %0, %1" : "+r"(v), "+m"(*p) : : "memory");
  return v;
}

// cmpxchg compares rax with *p. On a match it stores new_, otherwise it loads *p into rax, so prev
// is the value found in both cases. The swap took place exactly when the result equals old.
static int cas(int *p, int old, int new_) {
  int prev;
  asm volatile("lock cmpxchg %2, %1"
               : "=a"(prev), "+m"(*p)
               : "r"(new_), "0"(old)
               : "memory", "cc");
  return prev;
}

// Stores 1 and returns the previous byte, so 0 means this call was the one that set it.
static unsigned char test_and_set(unsigned char *p) {
  unsigned char old = 1;
  asm volatile("xchgb %0, %1" : "=q"(old), "+m"(*p) : "0"(old) : "memory");
  return old;
}

// The q, k, w and b modifiers print the same register at 64, 32, 16 and 8 bits. Each copy is
// sign-extended when summed, so 0x11 gives 68 and -1 gives -4.
static long widths(long x) {
  long q;
  int k;
  short w;
  signed char b;
  asm("movq %q4, %q0\n\tmovl %k4, %k1\n\tmovw %w4, %w2\n\tmovb %b4, %b3"
      : "=r"(q), "=r"(k), "=r"(w), "=q"(b)
      : "r"(x));
  return q + k + w + b;
}

static int high_byte(int x) {
  unsigned char h;
  // %h1 names bits 8 to 15, which only the a, b, c and d registers offer; "Q" restricts x to
  // those. 0x1234 yields 0x12.
  asm("movb %h1, %0" : "=q"(h) : "Q"(x));
  return h;
}

static double addsd(double a, double b) {
  asm("addsd %1, %0" : "+x"(a) : "x"(b));
  return a;
}

static float addss(float a) {
  asm("addss %0, %0" : "+x"(a));
  return a;
}

static double fsqrt(double x) {
  double r;
  // "t" is the top of the x87 stack, and "0" loads x into that same place, where fsqrt replaces
  // it.
  asm("fsqrt" : "=t"(r) : "0"(x));
  return r;
}

static double fyl2x(double x, double y) {
  double r;
  // fyl2x computes y * log2(x), pops one register and leaves the result on top. The st(1) clobber
  // tells the compiler that the input y is gone. For 8 and 1 the result is 3.
  asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

static void fsincos(double x, double *s, double *c) {
  double cs, sn;
  // fsincos leaves the cosine on top and the sine below it, so "t" receives cs and "u" receives
  // sn.
  asm("fsincos" : "=t"(cs), "=u"(sn) : "0"(x));
  *s = sn;
  *c = cs;
}

static long double square_ld(long double x) {
  asm("fmul %%st(0), %%st(0)" : "+t"(x));
  return x;
}

static int is_zero(long x) {
  // Labels the template may jump to are listed after the clobbers, and %l[zero] prints one by
  // name. Without the jump, control falls through to return 0.
  asm goto("test %0, %0\n\tjz %l[zero]" : : "r"(x) : "cc" : zero);
  return 0;
zero:
  return 1;
}

// The second input is computed, so it sits in a stack temporary that the
// jump to the label must drop.
static int equal_plus_one(long x, long y) {
  // Labels are numbered after the operands: the inputs are %0 and %1, so %l2 is the label same.
  asm goto("cmp %1, %0\n\tje %l2" : : "r"(x), "r"(y + 1) : "cc" : same);
  return 0;
same:
  return 1;
}

static int goto_with_output(int x) {
  int r = 0;
  // The output must be stored on both ways out: x = 5 falls through and returns 5, x = 1 jumps and
  // returns 101. The cmp directly precedes the jump because je reads its flags.
  asm goto("mov %1, %0\n\tcmp $1, %1\n\tje %l[one]" : "=r"(r) : "r"(x) : "cc" : one);
  return r;
one:
  return 100 + r;
}

// An output's address is computed once, before the template.
static void evaluated_once(void) {
  int arr[4] = {0};
  int *p = arr;
  // The increment of p is a side effect of the output operand, so evaluating it twice would leave
  // p past arr + 1.
  asm("movl $7, %0" : "=r"(*p++));
  ASSERT(7, arr[0]);
  ASSERT(1, p == arr + 1);
  int i = 2;
  asm("movl %1, %0" : "=m"(arr[i + 1]) : "r"(i * 10));
  ASSERT(20, arr[3]);
  // The inner asm yields 4 while the outer one's input is being computed; the lea then adds 3.
  long n = ({
    long t;
    asm("lea 3(%1), %0" : "=r"(t) : "r"(({
          long u;
          asm("mov $4, %0" : "=r"(u));
          u;
        })));
    t;
  });
  ASSERT(7, n);
}

static long with_rbx(long x) {
  long r;
  // rbx belongs to the caller under the x86-64 System V ABI. The clobber makes this function save
  // and restore it, and keeps the operands out of it.
  asm("mov %1, %%rbx\n\tadd %%rbx, %%rbx\n\tmov %%rbx, %0" : "=r"(r) : "r"(x) : "rbx");
  return r;
}

// Called from a gcc-built loop that keeps its values in these registers.
long asm_clobbers_callee_saved(long x) {
  // All five are callee-saved, so each must be restored before returning even though x itself is
  // untouched.
  asm volatile("mov $1, %%rbx\n\tmov $2, %%r12\n\tmov $3, %%r13\n\tmov $4, %%r14\n\tmov $5, %%r15"
               :
               :
               : "rbx", "r12", "r13", "r14", "r15");
  return x;
}

long keeps_callee_saved(long n);

// The expected value for keeps_callee_saved in main. Every accumulator enters the final sum, so a
// register lost during a loop like this shows in the result.
static long keeps_callee_saved_reference(long n) {
  long a = n, b = n * 3, c = n * 5, d = n * 7, e = n * 11, s = 0;
  for (long i = 0; i < n; i++) {
    s += i;
    a += i;
    b ^= i;
    c += a;
    d -= b;
    e += c;
  }
  return s + a + b + c + d + e;
}

static long regvar(long x) {
  // The asm("r12") binding matters because the template reads %r12 by name after adding to operand
  // 0. For 7 both r and seen are 8, giving 8008.
  register long r asm("r12") = x;
  long seen;
  asm("add $1, %0\n\tmov %%r12, %1" : "+r"(r), "=r"(seen));
  return r * 1000 + seen;
}

// Eighteen register operands: more than there are registers, so the
// callee-saved ones are used (and kept for the caller), and outputs share
// the inputs' registers, which this template reads before it writes any.
static void many_registers(void) {
  long a0 = 1, a1 = 2, a2 = 3, a3 = 4, a4 = 5, a5 = 6, a6 = 7, a7 = 8, a8 = 9;
  long o0, o1, o2, o3, o4, o5, o6, o7, o8;
  // Popping reverses the push order, so o0 gets a8 = 9 and o8 gets a0 = 1, which explains the
  // digits 98765 and 4321. Pushes and pops must balance to restore the stack pointer.
  asm("push %9\n\tpush %10\n\tpush %11\n\tpush %12\n\tpush %13\n\t"
      "push %14\n\tpush %15\n\tpush %16\n\tpush %17\n\t"
      "pop %0\n\tpop %1\n\tpop %2\n\tpop %3\n\tpop %4\n\tpop %5\n\tpop %6\n\tpop %7\n\tpop %8"
      : "=r"(o0), "=r"(o1), "=r"(o2), "=r"(o3), "=r"(o4), "=r"(o5), "=r"(o6), "=r"(o7),
        "=r"(o8)
      : "r"(a0), "r"(a1), "r"(a2), "r"(a3), "r"(a4), "r"(a5), "r"(a6), "r"(a7), "r"(a8));
  ASSERT(98765, o0 * 10000 + o1 * 1000 + o2 * 100 + o3 * 10 + o4);
  ASSERT(4321, o5 * 1000 + o6 * 100 + o7 * 10 + o8);
}

static long sum_in_loop(long n) {
  long s = 0;
  // Adds the first n odd numbers, so the result is n * n: 100 for n = 10.
  for (long i = 0; i < n; i++)
    asm("add %1, %0" : "+r"(s) : "r"(i * 2 + 1));
  return s;
}

static long count_with_local_labels(int n) {
  long c = 0;
  // %= prints a number unique to each emitted asm, so the labels cannot clash if the body is
  // duplicated. The ud2 traps if the jump does not skip it.
  for (int i = 0; i < n; i++)
    asm("jmp .Lskip%=\n\tud2\n.Lskip%=:\n\tinc %0" : "+r"(c));
  return c;
}

static long f3(long a, long b, long c) {
  return a * 100 + b * 10 + c;
}

static long nested(long a) {
  long t;
  // For a = 5 the arguments are 5, 6 and 15, so f3 gives 575, and 5 * 2 adds 10. Values already
  // computed for the call and the product have to survive the asm statements that follow them.
  return f3(a, ({
              asm("lea 1(%1), %0" : "=r"(t) : "r"(a));
              t;
            }),
            ({
              long u;
              asm("imul $3, %1, %0" : "=r"(u) : "r"(a));
              u;
            })) +
         a * ({
           long v;
           asm("mov %1, %0" : "=r"(v) : "g"(2L));
           v;
         });
}

static int bit_set(unsigned long x, int bit) {
  _Bool c;
  // bt copies the selected bit into the carry flag, and "=@ccc" turns that flag into c. The bit
  // number is widened so both register operands are 64 bits.
  asm("bt %2, %1" : "=@ccc"(c) : "r"(x), "r"((unsigned long)bit));
  return c;
}

static int compare(long a, long b, int *lt, int *eq) {
  // AT&T order puts the subtrahend first, so the flags describe a - b: l is set for a < b, signed.
  // One cmp serves both outputs.
  asm("cmp %3, %2" : "=@ccl"(*lt), "=@cce"(*eq) : "r"(a), "r"(b));
  return *lt * 2 + *eq;
}

long g = 100;
int garr[4] = {1, 2, 3, 4};
struct S {
  int a;
  long b;
} gs = {1, 2};

// Changes the globals in place, so the expected values hold for one run: a second would start with
// g at 105.
static void memory_operands(void) {
  asm("addq $5, %0" : "+m"(g));
  ASSERT(105, g);
  asm("addl $5, %0" : "+m"(garr[2]));
  ASSERT(8, garr[2]);
  asm("addq %1, %0" : "+m"(gs.b) : "ri"(3L));
  ASSERT(5, gs.b);
  long pair[2] = {10, 20}, hi;
  // %H1 prints the address 8 bytes past the operand, so naming pair[0] reads pair[1].
  asm("mov %H1, %0" : "=r"(hi) : "m"(pair[0]));
  ASSERT(20, hi);
  long addr;
  // "p" accepts an address and %a1 prints it as a memory reference; lea only computes it and loads
  // nothing.
  asm("lea %a1, %0" : "=r"(addr) : "p"(&pair[1]));
  ASSERT(20, *(long *)addr);
  unsigned char byte = 200;
  int wide;
  // Zero extension keeps 200; a sign-extending move would give -56.
  asm("movzbl %1, %0" : "=r"(wide) : "qm"(byte));
  ASSERT(200, wide);
  int e = 1;
  asm("incl %0" : "+g"(e));
  asm("incl %0" : "=X"(e) : "0"(e));
  ASSERT(3, e);
  long m = 7;
  asm("movq %1, %%rax\n\taddq %%rax, %%rax\n\tmovq %%rax, %0" : "=m"(m) : "m"(m) : "rax");
  ASSERT(14, m);
}

static void constants(void) {
  int v;
  asm("mov %1, %0" : "=r"(v) : "i"(42));
  ASSERT(42, v);
  // %c1 prints the constant without its $, which the template supplies itself. %n1 below does the
  // same with the value negated.
  asm("mov $%c1, %0" : "=r"(v) : "i"(43));
  ASSERT(43, v);
  long neg;
  asm("mov $%n1, %0" : "=r"(neg) : "i"(7));
  ASSERT(-7, neg);
  long local = 1;
  // "J" takes a constant from 0 to 63, the valid counts for a 64-bit shift.
  asm("shlq %1, %0" : "+rm"(local) : "J"(40));
  ASSERT(1L << 40, local);
  // %z0 prints the size suffix that fits the operand, l for an int.
  asm("mov%z0 $3, %0" : "=r"(v));
  ASSERT(3, v);
  long *p;
  // %P1 prints the bare symbol, without the $ of an immediate, so that it can be addressed
  // relative to rip.
  asm("lea %P1(%%rip), %0" : "=r"(p) : "i"(&g));
  ASSERT(1, p == &g);
  asm("mov %[in], %[out]" : [out] "=r"(v) : [in] "g"(44));
  ASSERT(44, v);
  // "[r]" ties the input to the output of that name. The operand starts at 5, not at the old value
  // of local, and ends at 15.
  asm("add $10, %[r]" : [r] "=r"(local) : "[r]"(5L));
  ASSERT(15, local);
  // %% becomes a single %, leaving 1%10 for the assembler, which evaluates it as a remainder: 1.
  asm("mov $1%%10, %0" : "=r"(v));
  ASSERT(1 % 10, v);
  // Alternatives: the first that suits every operand (x is no constant).
  int x = 5, y = 0;
  asm("movl %1, %0" : "=r,m"(y) : "i,r"(x));
  ASSERT(5, y);
  asm("addq $1, %0" : "+m,r"(local));
  ASSERT(16, local);
}

// "A" with an __int128: the pair %rdx:%rax, for inputs, outputs (also
// through a pointer and into a global) and in-out operands.
static unsigned __int128 wide_global;

static void register_pairs(void) {
  unsigned __int128 product;
  // mulq leaves the 128-bit product in rdx:rax: 2^63 * 6 = 3 * 2^64, so the high half is 3 and the
  // low half 0.
  asm("mulq %2" : "=A"(product) : "a"(0x8000000000000000UL), "rm"(6UL) : "cc");
  ASSERT(3, (long)(product >> 64));
  ASSERT(0, (long)product);
  unsigned __int128 x = ((unsigned __int128)1 << 64) - 1;
  // Adding 1 to 2^64 - 1 empties the low half and carries into rdx, so both registers must be
  // loaded and stored as one value.
  asm("addq $1, %%rax\n\tadcq $0, %%rdx" : "+A"(x) : : "cc");
  ASSERT(1, (long)(x >> 64));
  ASSERT(0, (long)x);
  unsigned __int128 cells[2], *p = &cells[1];
  // Writing a 32-bit register clears the upper half of its 64-bit one, so these short moves define
  // the whole pair: low 5, high 6.
  asm("mov $5, %%eax\n\tmov $6, %%edx" : "=A"(*p));
  asm("mov $7, %%eax\n\tmov $8, %%edx" : "=A"(wide_global));
  ASSERT(6, (long)(cells[1] >> 64) + (long)cells[1] - 5);
  ASSERT(15, (long)(wide_global >> 64) + (long)wide_global);
  long high;
  asm("mov %%rdx, %0" : "=r"(high) : "A"(wide_global + 1));
  ASSERT(8, high);
}

// A bit-field output goes through a local of the field's type; "+" reads
// the field first, and its neighbours keep their bits.
static struct {
  int pad;
  int bf : 5;
  unsigned u : 3;
  long after;
} fields = {1, 0, 0, 77}, *fields_p = &fields;

static void bitfield_outputs(void) {
  asm("mov $3, %0" : "=r"(fields.bf));
  // 3 + 20 = 23 is 10111 in five bits, which a signed field reads as 23 - 32 = -9.
  asm("addl $20, %0" : "+r"(fields_p->bf));
  fields_p->u = 6;
  asm("incl %0" : "+rm"(fields_p->u));
  ASSERT(-9, fields.bf);
  ASSERT(7, fields.u);
  ASSERT(1, fields.pad);
  ASSERT(77, fields.after);
}

int main(void) {
  register_pairs();
  bitfield_outputs();
  ASSERT(3, sys_write(1, "ok\n", 3));
  unsigned long long t1 = rdtsc(), t2 = rdtsc();
  ASSERT(1, t2 >= t1);
  unsigned a, b, c, d;
  cpuid(0, &a, &b, &c, &d);
  ASSERT(1, a >= 1);
  // Leaf 0 returns the vendor string in ebx, edx, ecx order, hence the copies from b, d and then
  // c. The last alternative of the check accepts other vendors.
  char vendor[12];
  __builtin_memcpy(vendor, &b, 4);
  __builtin_memcpy(vendor + 4, &d, 4);
  __builtin_memcpy(vendor + 8, &c, 4);
  ASSERT(1, !memcmp(vendor, "GenuineIntel", 12) || !memcmp(vendor, "AuthenticAMD", 12) ||
                vendor[0] != 0);
  ASSERT(0x78563412, bswap32(0x12345678));
  ASSERT(0x0807060504030201, bswap64(0x0102030405060708));
  int m = 5;
  ASSERT(5, xchg(&m, 9));
  ASSERT(9, m);
  ASSERT(9, cas(&m, 9, 11));
  ASSERT(11, m);
  // m is 11, not 9, so this exchange fails: it reports 11 and leaves m alone.
  ASSERT(11, cas(&m, 9, 12));
  ASSERT(11, m);
  unsigned char lock = 0;
  ASSERT(0, test_and_set(&lock));
  ASSERT(1, test_and_set(&lock));
  ASSERT(0x11 * 4, widths(0x11));
  ASSERT(-1 * 4, widths(-1));
  ASSERT(0x12, high_byte(0x1234));
  ASSERT(7, (long)addsd(3.5, 3.5));
  ASSERT(3, (long)addss(1.5f));
  ASSERT(3, (long)fsqrt(9.0));
  ASSERT(3, (long)fyl2x(8.0, 1.0));
  double s, co;
  fsincos(0.0, &s, &co);
  ASSERT(0, (long)s);
  ASSERT(1, (long)co);
  ASSERT(4, (long)square_ld(2.0L));
  ASSERT(1, is_zero(0));
  ASSERT(0, is_zero(5));
  ASSERT(1, equal_plus_one(4, 3));
  ASSERT(0, equal_plus_one(4, 4));
  ASSERT(14, with_rbx(7));
  ASSERT(keeps_callee_saved_reference(50), keeps_callee_saved(50));
  ASSERT(8008, regvar(7));
  ASSERT(100, sum_in_loop(10));
  ASSERT(5, count_with_local_labels(5));
  ASSERT(500 + 60 + 15 + 10, nested(5));
  ASSERT(1, bit_set(5, 0));
  ASSERT(0, bit_set(5, 1));
  int lt, eq;
  ASSERT(2, compare(1, 2, &lt, &eq));
  ASSERT(1, compare(2, 2, &lt, &eq));
  ASSERT(0, compare(3, 2, &lt, &eq));
  ASSERT(5, goto_with_output(5));
  ASSERT(101, goto_with_output(1));
  evaluated_once();
  many_registers();
  memory_operands();
  constants();
  // An empty template emits no instruction; the "memory" clobber alone stops the compiler from
  // moving memory accesses across it.
  asm volatile("" ::: "memory");
  return 0;
}
