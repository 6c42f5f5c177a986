/* An expression calculator: a recursive-descent parser builds an AST, a
   compiler turns it into stack-machine code that a switch-driven VM runs;
   plus integer workloads (CRC-32, bit tricks, a sieve). */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Parses each expression into a tree and evaluates it twice, by walking the tree and by compiling
   it for a stack machine, then flags any difference. Parser, compiler and machine share file-level
   state, so one expression is handled at a time: set src, parse, reset ncode, compile, append the
   halt, run. The rest of main exercises a table-driven CRC, a bit mixer, a prime sieve and integer
   wraparound. */
typedef enum { N_NUM, N_VAR, N_NEG, N_BIN, N_CALL, N_COND } NodeKind;

/* Which fields count depends on kind: value for N_NUM, var for N_VAR, a for negation, a and b for
   binary nodes and calls, and c only for the else branch of N_COND. For calls, op is the
   function's first letter, 'g' or 'p'. */
typedef struct Node {
  NodeKind kind;
  char op;
  long value;
  int var;
  struct Node *a, *b, *c;
} Node;

typedef enum { OP_PUSH, OP_LOAD, OP_NEG, OP_ADD, OP_SUB, OP_MUL, OP_DIV, OP_MOD, OP_LT, OP_EQ,
               OP_JZ, OP_JMP, OP_CALL, OP_HALT } Op;

/* arg is a literal for OP_PUSH, a variable index for OP_LOAD, an absolute instruction index for
   jumps and the function letter for OP_CALL; other instructions ignore it. */
typedef struct { Op op; long arg; } Insn;

/* Parse position, moved forward by every parsing function. */
static const char *src;
static long vars[26];

static Node *mk(NodeKind k, char op, Node *a, Node *b) {
  Node *n = calloc(1, sizeof *n);
  n->kind = k;
  n->op = op;
  n->a = a;
  n->b = b;
  return n;
}

static void skip(void) {
  while (*src == ' ')
    src++;
}

static Node *expr(void);

/* Expects well-formed input, as closing parentheses and commas are stepped over without being
   compared. Minus recurses here, so it binds tighter than any binary operator. */
static Node *primary(void) {
  skip();
  if (*src == '(') {
    src++;
    Node *n = expr();
    skip();
    src++; /* ')' */
    return n;
  }
  if (*src == '-') {
    src++;
    return mk(N_NEG, '-', primary(), 0);
  }
  if (*src >= 'a' && *src <= 'z') {
    /* Must come before the variable case, which would take the 'g' of "gcd(" as a variable. */
    if (!strncmp(src, "gcd(", 4) || !strncmp(src, "pow(", 4)) {
      char which = *src;
      src += 4;
      Node *a = expr();
      skip();
      src++; /* ',' */
      Node *b = expr();
      skip();
      src++;
      Node *n = mk(N_CALL, which, a, b);
      return n;
    }
    Node *n = mk(N_VAR, 0, 0, 0);
    n->var = *src++ - 'a';
    return n;
  }
  Node *n = mk(N_NUM, 0, 0, 0);
  /* Base 0 also accepts 0x hexadecimal and leading-zero octal; strtol itself moves src past the
     number. */
  n->value = strtol(src, (char **)&src, 0);
  return n;
}

static Node *term(void) {
  Node *n = primary();
  for (;;) {
    skip();
    char c = *src;
    if (c != '*' && c != '/' && c != '%')
      return n;
    src++;
    n = mk(N_BIN, c, n, primary());
  }
}

static Node *sum(void) {
  Node *n = term();
  for (;;) {
    skip();
    char c = *src;
    if (c != '+' && c != '-')
      return n;
    src++;
    /* Wrapping the tree so far as the left operand makes the operators left-associative: 8 - 3 - 2
       is (8 - 3) - 2. */
    n = mk(N_BIN, c, n, term());
  }
}

static Node *compare(void) {
  Node *n = sum();
  skip();
  if (*src == '<') {
    src++;
    return mk(N_BIN, '<', n, sum());
  }
  if (*src == '=' && src[1] == '=') {
    src += 2;
    return mk(N_BIN, '=', n, sum());
  }
  return n;
}

static Node *expr(void) {
  Node *n = compare();
  skip();
  if (*src == '?') {
    src++;
    Node *c = mk(N_COND, '?', n, expr());
    skip();
    src++; /* ':' */
    /* Parsing the else part as a full expression groups chained conditionals to the right. */
    c->c = expr();
    return c;
  }
  return n;
}

/* gcd(1071, 462) goes through (462, 147), (147, 21) and (21, 0) to 21. */
static long gcd(long a, long b) { return b ? gcd(b, a % b) : (a < 0 ? -a : a); }
/* A zero or negative exponent gives 1. */
static long ipow(long a, long b) {
  long r = 1;
  while (b-- > 0)
    r *= a;
  return r;
}

static long eval(const Node *n) {
  switch (n->kind) {
  case N_NUM: return n->value;
  case N_VAR: return vars[n->var];
  case N_NEG: return -eval(n->a);
  case N_CALL: return n->op == 'g' ? gcd(eval(n->a), eval(n->b)) : ipow(eval(n->a), eval(n->b));
  case N_COND: return eval(n->a) ? eval(n->b) : eval(n->c);
  case N_BIN: {
    long x = eval(n->a), y = eval(n->b);
    switch (n->op) {
    case '+': return x + y;
    case '-': return x - y;
    case '*': return x * y;
    /* A zero divisor yields 0 here and in run(); the two must agree or main reports a mismatch. */
    case '/': return y ? x / y : 0;
    case '%': return y ? x % y : 0;
    case '<': return x < y;
    case '=': return x == y;
    }
  }
  }
  return 0;
}

static Insn code[1024];
static int ncode;

/* Returns the index of the new instruction so that jumps can be patched later. */
static int emit(Op op, long arg) {
  code[ncode].op = op;
  code[ncode].arg = arg;
  return ncode++;
}

static void compile(const Node *n) {
  static const Op binops[128] = {['+'] = OP_ADD, ['-'] = OP_SUB, ['*'] = OP_MUL, ['/'] = OP_DIV,
                                 ['%'] = OP_MOD, ['<'] = OP_LT, ['='] = OP_EQ};
  switch (n->kind) {
  case N_NUM: emit(OP_PUSH, n->value); break;
  case N_VAR: emit(OP_LOAD, n->var); break;
  case N_NEG: compile(n->a); emit(OP_NEG, 0); break;
  case N_BIN: compile(n->a); compile(n->b); emit(binops[(int)n->op], 0); break;
  case N_CALL: compile(n->a); compile(n->b); emit(OP_CALL, n->op); break;
  case N_COND: {
    compile(n->a);
    /* Jump targets are unknown until the branches are emitted, so both start at 0 and are filled
       in. For "a < b ? a - b : b - a" the JZ at 3 gets 8 and the JMP at 7 gets 11, where the halt
       lands. */
    int jz = emit(OP_JZ, 0);
    compile(n->b);
    int jmp = emit(OP_JMP, 0);
    code[jz].arg = ncode;
    compile(n->c);
    code[jmp].arg = ncode;
    break;
  }
  }
}

/* Leaves the loop only at OP_HALT, so the code must end with one. */
static long run(void) {
  long stack[256];
  int sp = 0;
  for (int pc = 0;; pc++) {
    Insn in = code[pc];
    long y;
    switch (in.op) {
    case OP_PUSH: stack[sp++] = in.arg; break;
    case OP_LOAD: stack[sp++] = vars[in.arg]; break;
    case OP_NEG: stack[sp - 1] = -stack[sp - 1]; break;
    case OP_ADD: y = stack[--sp]; stack[sp - 1] += y; break;
    /* The right operand was pushed last, so it is popped first; the result replaces the left one. */
    case OP_SUB: y = stack[--sp]; stack[sp - 1] -= y; break;
    case OP_MUL: y = stack[--sp]; stack[sp - 1] *= y; break;
    case OP_DIV: y = stack[--sp]; stack[sp - 1] = y ? stack[sp - 1] / y : 0; break;
    case OP_MOD: y = stack[--sp]; stack[sp - 1] = y ? stack[sp - 1] % y : 0; break;
    case OP_LT: y = stack[--sp]; stack[sp - 1] = stack[sp - 1] < y; break;
    case OP_EQ: y = stack[--sp]; stack[sp - 1] = stack[sp - 1] == y; break;
    /* One less than the target, because the loop increments pc after the switch. */
    case OP_JZ: if (!stack[--sp]) pc = in.arg - 1; break;
    case OP_JMP: pc = in.arg - 1; break;
    case OP_CALL:
      y = stack[--sp];
      stack[sp - 1] = in.arg == 'g' ? gcd(stack[sp - 1], y) : ipow(stack[sp - 1], y);
      break;
    case OP_HALT: return stack[sp - 1];
    }
  }
}

static uint32_t crc_table[256];
static uint32_t crc32(const void *data, size_t n) {
  /* Entry 1 is nonzero once the table is built; entry 0 is always 0 and could not serve as the
     marker. */
  if (!crc_table[1])
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t c = i;
      for (int k = 0; k < 8; k++)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      crc_table[i] = c;
    }
  uint32_t c = 0xFFFFFFFFu;
  const unsigned char *p = data;
  while (n--)
    c = crc_table[(c ^ *p++) & 0xFF] ^ (c >> 8);
  /* Undoes the initial all-ones value for empty input, which therefore gives 0. */
  return c ^ 0xFFFFFFFFu;
}

static int popcount(uint64_t x) {
  int n = 0;
  /* Each step clears the lowest set bit: 12, 8, 0 counts 2. */
  for (; x; x &= x - 1)
    n++;
  return n;
}

/* r must be 1 to 31, since a shift by 32 is undefined. */
static uint32_t rotl(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

int main(void) {
  const char *programs[] = {
      "1 + 2 * 3",
      "(1 + 2) * 3 - -4",
      "a * a + b * b",
      "100 / 7 + 100 % 7",
      "gcd(1071, 462) * pow(2, 10)",
      "a < b ? a - b : b - a",
      "x == 3 ? 1000 : y < 0 ? -1 : 1",
      "0x7fffffff * 4 + -9223372036854775807 / 2",
      "((((((1))))))+(2*(3+(4*(5+6))))",
      "z / 0 + 17 % 0 + 5",
  };
  /* Variables not set here, such as z, stay 0. */
  vars['a' - 'a'] = 12;
  vars['b' - 'a'] = -5;
  vars['x' - 'a'] = 3;
  vars['y' - 'a'] = -8;
  for (unsigned i = 0; i < sizeof programs / sizeof programs[0]; i++) {
    src = programs[i];
    Node *n = expr();
    ncode = 0;
    compile(n);
    emit(OP_HALT, 0);
    long direct = eval(n), vm = run();
    printf("%-45s = %ld (vm %ld, %d insns)%s\n", programs[i], direct, vm, ncode,
           direct == vm ? "" : "  MISMATCH");
  }
  const char *text = "The quick brown fox jumps over the lazy dog";
  printf("crc32 %08x %08x\n", crc32(text, strlen(text)), crc32("", 0));
  uint64_t h = 0x9E3779B97F4A7C15ull;
  int bits = 0;
  for (int i = 0; i < 1000; i++) {
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    bits += popcount(h);
  }
  printf("mix %016llx bits %d rotl %08x %08x\n", (unsigned long long)h, bits, rotl(0x80000001u, 1),
         rotl(0x12345678u, 12));
  static char composite[100001];
  int primes = 0;
  long prime_sum = 0;
  for (int i = 2; i <= 100000; i++) {
    if (composite[i])
      continue;
    primes++;
    prime_sum += i;
    /* Smaller multiples were marked by smaller primes. The square needs long, as it exceeds int
       from i = 46341 on. */
    for (long j = (long)i * i; j <= 100000; j += i)
      composite[j] = 1;
  }
  printf("primes below 100000: %d, sum %ld\n", primes, prime_sum);
  int8_t c8 = 127;
  c8++;
  uint8_t u8 = 0;
  u8--;
  int16_t s16 = -32768;
  unsigned u = 1;
  /* Narrow types promote to int before arithmetic, so the wrap happens on conversion back: s16 - 1
     is -32769 and becomes 32767. Division truncates toward zero, giving -6 + -1 = -7. */
  printf("wrap %d %u %d %u %d %ld\n", c8, u8, (int16_t)(s16 - 1), u - 2, -7 / 2 * 2 + -7 % 2,
         (long)(-1 >> 1) + (long)(0x80000000u >> 31));
  return 0;
}
