/* Statements (selection, loops, jumps, switch with ranges, computed goto),
   recursion and function pointers. */
#include "test.h"

/* Each test relies on the ones before it having failed; 10 is the first value that gives 2. */
static int classify(int x) {
  if (x < 0)
    return -1;
  else if (x == 0)
    return 0;
  else if (x < 10)
    return 1;
  else
    return 2;
}

/* Fallthrough, a default in the middle, a range and a case after default. */
static int sw(int x) {
  int r = 0;
  /* 0 falls through into case 1 for 11. 6 takes default and falls into case 2 for 1100, while 2
     enters below default and gives 1000. */
  switch (x) {
  case 0:
    r += 1;
  case 1:
    r += 10;
    break;
  default:
    r = 100;
  case 2:
    r += 1000;
    break;
  case 3 ... 5:
    r = 3;
    break;
  case 'a' ... 'z':
    r = 26;
    break;
  case -3:
    return -3;
  }
  return r;
}

static int sw_long(long x) {
  switch (x) {
  /* The low 32 bits of this label are zero: if the switch compared as int, 0 would match here
     instead of returning 0. */
  case 0x100000000L:
    return 1;
  case -1:
    return 2;
  case 7:
    return 3;
  }
  return 0;
}

static int sw_nodefault(int x) {
  int r = 5;
  /* With no match and no default the body is skipped and r stays 5. */
  switch (x) {
  case 1:
    r = 1;
  }
  return r;
}

static int sw_nested(int a, int b) {
  switch (a) {
  case 1:
    switch (b) {
    case 1:
      return 11;
    default:
      /* Leaves the inner switch only, so control reaches the return of 10 and not case 2. */
      break;
    }
    return 10;
  case 2: {
    int y = b * 2;
    return 20 + y;
  }
  }
  return -1;
}

/* continue inside a switch continues the loop around it. */
static int odd_sum(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    /* Even i jump to the loop's i++, odd i break out of the switch and are added: for n = 10, 1 +
       3 + 5 + 7 + 9 = 25. */
    switch (i % 2) {
    case 0:
      continue;
    default:
      break;
    }
    s += i;
  }
  return s;
}

static int loops(void) {
  int i = 0, s = 0;
  /* The old value of i is added: 0 + 1 + 2 + 3 + 4 = 10. */
  while (i < 5)
    s += i++;
  ASSERT(10, s);
  do
    s--;
  while (s > 3);
  ASSERT(3, s);
  int once = 0;
  do
    once++;
  while (0);
  ASSERT(1, once);
  s = 0;
  /* The gaps are 10, 8, 6, 4 and 2, which sum to 30. */
  for (int i = 0, j = 10; i < j; i++, j--)
    s += j - i;
  ASSERT(30, s);
  ASSERT(5, i); /* the outer i is untouched by the loop's own i */
  int n = 0;
  for (;;) {
    if (++n == 7)
      break;
  }
  ASSERT(7, n);
  /* Nested break and continue only leave the innermost loop. */
  int pairs = 0;
  /* Counts b <= a with an even sum: 1, 1, 2, 2 and 3 for a = 0 to 4, so 9. */
  for (int a = 0; a < 5; a++) {
    for (int b = 0; b < 5; b++) {
      if (b > a)
        break;
      if ((a + b) % 2)
        continue;
      pairs++;
    }
  }
  ASSERT(9, pairs);
  int w = 0, k = 0;
  /* k is raised before the continue, or the loop would never end. The multiples 3, 6, 9 and 12 sum
     to 30. */
  while (1) {
    k++;
    if (k % 3)
      continue;
    w += k;
    if (k >= 12)
      break;
  }
  ASSERT(30, w);
  int dw = 0;
  do {
    dw++;
    /* continue in a do loop jumps to the condition, not to the top of the body; as that is 1, the
       body runs again until dw is 4. */
    if (dw < 4)
      continue;
    break;
  } while (1);
  ASSERT(4, dw);
  for (int t = 0; t < 3; t++)
    ;
  int cnt = 0;
  for (char c = 'a'; c <= 'e'; c++)
    cnt++;
  ASSERT(5, cnt);
  return 0;
}

static int gotos(int n) {
  int acc = 0;
  int i = 0;
again:
  /* Tested before the first addition, so n <= 0 gives 0. */
  if (i >= n)
    goto done;
  acc += i;
  i++;
  goto again;
done:
  return acc;
}

/* goto into a nested block and out of loops. */
static int goto_out(void) {
  int found = -1;
  for (int i = 0; i < 10; i++)
    for (int j = 0; j < 10; j++)
      if (i * j == 42) {
        found = i * 100 + j;
        /* One goto leaves both loops at the first hit, 6 * 7, which gives 607; 7 * 6 is never
           reached. */
        goto out;
      }
out:
  return found;
}

/* Labels as values: a tiny threaded interpreter. */
static int interpret(const char *prog) {
  void *ops[] = {&&op_inc, &&op_dbl, &&op_end};
  int acc = 0;
  const char *pc = prog;
  void *target;
next:
  /* pc moves past the character before the jump, so each handler can go straight back to next. Any
     character but + and *, the terminating zero included, ends the run: "++*+*." steps acc through
     1, 2, 4, 5, 10. */
  switch (*pc++) {
  case '+': target = ops[0]; break;
  case '*': target = ops[1]; break;
  default: target = ops[2]; break;
  }
  goto *target;
op_inc:
  acc++;
  goto next;
op_dbl:
  acc *= 2;
  goto next;
op_end:
  return acc;
}

/* A static table of label addresses, initialized once at load time. */
static const char *static_labels(int k) {
  /* k indexes the table unchecked and must be 0 to 2. The labels belong to this function, so the
     jump must stay inside it. */
  static void *table[] = {&&first, &&second, &&third};
  goto *table[k];
first:
  return "first";
second:
  return "second";
third:
  return "third";
}

static int label_diff(int k) {
  void *p = k ? &&yes : &&no;
  goto *p;
yes:
  return 1;
no:
  return 0;
}

static int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

/* m and n must not be negative, or the base cases are missed. The inner call supplies the second
   argument of the outer one and so finishes first. */
static int ack(int m, int n) {
  if (m == 0)
    return n + 1;
  if (n == 0)
    return ack(m - 1, 1);
  return ack(m - 1, ack(m, n - 1));
}

/* Declared ahead because is_even and is_odd call each other. */
static int is_odd(int n);
static int is_even(int n) { return n == 0 ? 1 : is_odd(n - 1); }
static int is_odd(int n) { return n == 0 ? 0 : is_even(n - 1); }

/* 20 is the largest n whose factorial fits a 64-bit long. */
static long fact(long n) { return n <= 1 ? 1 : n * fact(n - 1); }

static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b; }

typedef int (*binop)(int, int);

static int apply(binop f, int a, int b) { return f(a, b); }
/* A parameter of function type is adjusted to a pointer, so f is the same kind of argument as in
   apply. */
static int apply2(int f(int, int), int a, int b) { return f(a, b); }

static binop pick(char c) {
  switch (c) {
  case '+': return add;
  case '-': return sub;
  default: return mul;
  }
}

/* A function taking an int and returning a pointer to a function of two ints, spelled without the
   typedef. */
static int (*pick_raw(int i))(int, int) { return i ? sub : add; }

struct handler {
  const char *name;
  int (*fn)(int, int);
};

/* Works from left to right and returns init when n is 0; callers pass the neutral value, 0 for add
   and 1 for mul. */
static int fold(int (*f)(int, int), const int *v, int n, int init) {
  for (int i = 0; i < n; i++)
    init = f(init, v[i]);
  return init;
}

static void fnptrs(void) {
  binop table[3] = {add, sub, mul};
  ASSERT(7, table[0](3, 4));
  ASSERT(-1, table[1](3, 4));
  /* Dereferencing a function pointer gives a function that decays back to the same pointer, so the
     star changes nothing. */
  ASSERT(12, (*table[2])(3, 4));
  ASSERT(9, apply(add, 4, 5));
  ASSERT(20, apply2(mul, 4, 5));
  ASSERT(2, pick('-')(5, 3));
  ASSERT(15, pick('*')(5, 3));
  ASSERT(8, pick_raw(0)(5, 3));
  ASSERT(2, (*pick_raw(1))(5, 3));
  struct handler hs[] = {{"add", add}, {"mul", &mul}};
  /* add gives 5, mul makes it 10, plus 1 is 11. */
  ASSERT(11, hs[1].fn(hs[0].fn(2, 3), 2) + 1);
  int v[] = {1, 2, 3, 4};
  ASSERT(10, fold(add, v, 4, 0));
  ASSERT(24, fold(mul, v, 4, 1));
  int (*fp)(int) = fib;
  ASSERT(55, fp(10));
  ASSERT(1, fp == fib);
  ASSERT(1, fp == &fib);
  ASSERT(1, add != sub);
  void (*nothing)(void) = 0;
  ASSERT(1, nothing == 0);
}

/* Counts the calls of bump, so a test can tell whether an operand was evaluated. Reset it before
   each new count. */
static int side;
static int bump(int r) {
  side++;
  return r;
}

static void short_circuit(void) {
  side = 0;
  ASSERT(0, bump(0) && bump(1));
  ASSERT(1, side);
  ASSERT(1, bump(1) || bump(1));
  ASSERT(2, side);
  /* The first operand is 0, so both calls run and side goes from 2 to 4; the result is 1, not the
     2 that bump returned. */
  ASSERT(1, bump(0) || bump(2));
  ASSERT(4, side);
  ASSERT(7, 0 ? bump(5) : 7);
  ASSERT(4, side);
  int x = 3;
  ASSERT(3, x ?: 9);
  ASSERT(9, 0 ?: 9);
  side = 0;
  /* The condition doubles as the result but is evaluated once, so side is 1. */
  ASSERT(1, bump(1) ?: 5);
  ASSERT(1, side);
  /* Each comma completes the left side first: x goes from 3 to 5 before it is read. */
  int c = (x++, x++, x);
  ASSERT(5, c);
}

int main(void) {
  ASSERT(-1, classify(-5));
  ASSERT(0, classify(0));
  ASSERT(1, classify(9));
  ASSERT(2, classify(10));
  /* Pairs of input and expected result. They cover both ends of each range and values just
     outside: '{' follows 'z' in ASCII and takes the default path. */
  int sw_cases[][2] = {{0, 11}, {1, 10}, {2, 1000}, {3, 3}, {4, 3}, {5, 3},
                       {6, 1100}, {'a', 26}, {'m', 26}, {'z', 26}, {'{', 1100},
                       {-3, -3}, {-4, 1100}};
  for (unsigned i = 0; i < sizeof sw_cases / sizeof sw_cases[0]; i++)
    ASSERT(sw_cases[i][1], sw(sw_cases[i][0]));
  ASSERT(1, sw_long(0x100000000L));
  ASSERT(0, sw_long(0));
  ASSERT(2, sw_long(-1));
  ASSERT(3, sw_long(7));
  ASSERT(1, sw_nodefault(1));
  ASSERT(5, sw_nodefault(2));
  ASSERT(11, sw_nested(1, 1));
  ASSERT(10, sw_nested(1, 2));
  ASSERT(26, sw_nested(2, 3));
  ASSERT(-1, sw_nested(3, 3));
  ASSERT(25, odd_sum(10));
  loops();
  ASSERT(45, gotos(10));
  ASSERT(607, goto_out());
  ASSERT(10, interpret("++*+*."));
  ASSERT('s', *static_labels(1));
  ASSERT('h', static_labels(2)[1]);
  ASSERT('f', *static_labels(0));
  ASSERT(1, label_diff(5));
  ASSERT(0, label_diff(0));
  ASSERT(6765, fib(20));
  ASSERT(61, ack(3, 3));
  ASSERT(9, ack(2, 3));
  ASSERT(1, is_even(10));
  ASSERT(1, is_odd(7));
  ASSERT(0, is_odd(8));
  ASSERT(2432902008176640000L, fact(20));
  fnptrs();
  short_circuit();
  printf("OK\n");
  return 0;
}
