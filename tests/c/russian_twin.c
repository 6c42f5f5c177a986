/* English twin of russian.си: the same program with English keywords and
   names; both must print the same text. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <stdarg.h>

/* CHECK hands an expected and an actual value to check, which prints a mismatch and adds to
   failures, so a run goes on past a wrong result. main works through macros, types, structs, calls
   and control flow, checking each as it goes, then prints some computed values. It reads failures
   only after that: if it is nonzero, fail ends the process with status 1. */
#define SIZE 8
#define SQUARE(x) ((x) * (x))
#define PASTE(a, b) a##b
#define STRINGIFY(x) #x
/* Both sides become long, so a fractional result has to be scaled before it gets here. The #
   operator takes the argument unexpanded: a mismatch in SQUARE(SIZE) is reported under that
   spelling, not as 64. */
#define CHECK(expected, expression) check((long)(expected), (long)(expression), #expression)

#if SIZE > 4 && defined(SQUARE)
/* SIZE is 8 and SQUARE is defined above, so this branch wins and the #elif is skipped although 8 >
   2 holds too. */
#define MODE 2
#elif SIZE > 2
#define MODE 1
#else
#error "эта ветвь пропускается"
#endif

#ifdef NOT_DEFINED
#define MODE 99
#endif

#ifndef MODE
#error "РЕЖИМ должен быть определён"
#endif

#define TEMPORARY 1
#undef TEMPORARY
#if defined TEMPORARY
#error "отменённый макрос остался"
#endif

#if 0
#unknown_directive in skipped branch does not_matter
#else
#define ELSE_BRANCH 1
#endif

#pragma what-thing_unknown ignored

static int failures;

_Noreturn static void fail(const char *what) {
  printf("провал: %s\n", what);
  exit(1);
}

static void check(long expected, long actual, const char *text) {
  if (expected != actual) {
    printf("%s => ожидалось %ld, получено %ld\n", text, expected, actual);
    failures++;
  }
}

struct Point {
  int x;
  int y;
};
typedef struct Point Point;

typedef union Number {
  int integer;
  float real;
  unsigned char bytes[4];
} Number;

enum Color { RED, GREEN = 5, BLUE };

struct Node {
  int value;
  struct Node *next;
};

extern int shared_count;
int shared_count = 10;

static volatile int flag;
static _Alignas(16) char aligned_buf[4];

/* The recursive result is long, so n is widened before multiplying and 13! and above do not
   overflow int. Any n of 1 or less gives 1. */
static long factorial(int n) {
  return n <= 1 ? 1 : n * factorial(n - 1);
}

/* Declared ahead because is_odd calls it before its definition. The pair counts down to 0, so n
   must not be negative. */
static int is_even(int n);
static int is_odd(int n) { return n == 0 ? 0 : is_even(n - 1); }
static int is_even(int n) { return n == 0 ? 1 : is_odd(n - 1); }

static inline int add(int a, int b) { return a + b; }
static int mul(int a, int b) { return a * b; }

static Point shift(Point t, int dx, int dy) {
  t.x += dx;
  t.y += dy;
  return t;
}

/* count must equal the number of int arguments that follow, since nothing else marks their end. */
static int sum(int count, ...) {
  va_list list;
  va_start(list, count);
  int total = 0;
  for (int i = 0; i < count; i++)
    total += va_arg(list, int);
  va_end(list);
  return total;
}

/* Copies exactly len bytes and adds no terminator, so len has to include it. The two ranges must
   not overlap, as restrict promises. */
static void copy(char *restrict dst, const char *restrict src, int len) {
  for (register int i = 0; i < len; i++)
    dst[i] = src[i];
}

static int classify(int value) {
  switch (value) {
  case 0:
    return 100;
  case 1 ... 3:
    return 200;
  /* A constant expression serves as a label: RED is 0, so this is case -1. */
  case RED - 1:
    return -1;
  default:
    break;
  }
  return 300;
}

/* The even numbers give 20, adding 1 to 5 makes 35, and doubling until at least 1000 gives 1120.
   The goto loop leaves n at 3, so the result is 1123. */
static int loops(void) {
  int total = 0;
  for (int i = 0; i < 10; i++) {
    if (i % 2)
      continue;
    total += i;
  }
  int k = 0;
  while (1) {
    if (++k > 5)
      break;
    total += k;
  }
  do {
    total *= 2;
  } while (total < 1000);
  int n = 0;
again:
  n++;
  if (n < 3)
    goto again;
  return total + n;
}

static int function_names(void) {
  int good = 0;
  good += strcmp(__func__, "function_names") == 0;
  good += strcmp(__FUNCTION__, "function_names") == 0;
  good += strcmp(__func__, "function_names") == 0;
  good += strcmp(__FUNCTION__, "function_names") == 0;
  /* sizeof sees an array, not a pointer, so both sides count the terminating null. */
  good += sizeof(__func__) == sizeof("function_names");
  return good;
}

static const char *kind(double d) {
  return _Generic(d, int: "цел", double: "двойн", default: "другое");
}

int main(void) {
  auto int local = 3;
  short sh = -2;
  signed char sc = -5;
  unsigned long ul = 1UL << 40;
  long long ll = -1;
  float f = 1.5f;
  double d = 2.25;
  typeof(d) copy_d = d * 2;
  const int constant = 7;

  CHECK(64, SQUARE(SIZE));
  CHECK(2, MODE);
  CHECK(1, ELSE_BRANCH);
  int PASTE(pasted, _name) = 12;
  CHECK(12, pasted_name);
  CHECK(0, strcmp(STRINGIFY(int while), "int while"));
  CHECK(4, sizeof(int));
  CHECK(2, sizeof sh);
  CHECK(8, sizeof(long));
  CHECK(8, _Alignof(double));
  CHECK(0, (long)aligned_buf % 16);
  CHECK(-7, sh + sc);
  CHECK(1, ul >> 40);
  CHECK(-1, ll);
  /* 1.5 + 2.25 + 4.5 is 8.25, times 5 is 41.25, and the cast drops the fraction. */
  CHECK(41, (int)((f + d + copy_d) * 5));
  CHECK(10, local + constant);
  CHECK(5, GREEN);
  CHECK(6, BLUE);

  Point t = {1, 2};
  Point s = shift(t, 10, 20);
  CHECK(11, s.x);
  CHECK(22, s.y);
  struct Point *ptr = &s;
  ptr->y = 5;
  CHECK(5, s.y);

  Number num;
  num.real = 1.0f;
  CHECK(0x3f800000, num.integer);
  CHECK(0x3f, num.bytes[3]);

  struct Node n3 = {3, 0}, n2 = {2, &n3}, n1 = {1, &n2};
  int by_list = 0;
  for (struct Node *y = &n1; y; y = y->next)
    by_list = by_list * 10 + y->value;
  CHECK(123, by_list);

  CHECK(3628800, factorial(10));
  CHECK(1, is_even(10));
  CHECK(1, is_odd(7));
  int (*ops[2])(int, int) = {add, mul};
  CHECK(7, ops[0](3, 4));
  CHECK(12, ops[1](3, 4));
  CHECK(15, sum(5, 1, 2, 3, 4, 5));

  char buffer[16];
  /* Six Cyrillic letters take two bytes each in UTF-8, and the thirteenth byte is the terminator
     strcmp and strlen need. */
  copy(buffer, "привет", 13);
  CHECK(0, strcmp(buffer, "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"));
  CHECK(12, strlen(buffer));

  CHECK(100, classify(0));
  CHECK(200, classify(2));
  CHECK(-1, classify(-1));
  CHECK(300, classify(9));
  CHECK(1123, loops());
  CHECK(5, function_names());
  CHECK(0, strcmp(__func__, "main"));
  CHECK(sizeof("main"), sizeof(__FUNCTION__));
  CHECK(0, strcmp(kind(d), "двойн"));
  CHECK(0, strcmp(_Generic(local, int: "цел", default: "другое"), "цел"));

  flag = 1;
  asm volatile("nop");
  asm("nop");
  _Atomic int atomic_v = 4;
  atomic_v += 3;
  CHECK(7, atomic_v);
  CHECK(11, shared_count + flag);
  CHECK(__LINE__, __LINE__);
  CHECK(0, strcmp(__FILE__, __FILE__));
  CHECK(0, strcmp(__DATE__, __DATE__));
  CHECK(0, strcmp(__BASE_FILE__, __BASE_FILE__));
  /* Each expansion yields the next number, so only the difference is fixed, not the starting
     value. */
  int c1 = __COUNTER__, c2 = __COUNTER__;
  CHECK(1, c2 - c1);

  printf("точка: %d %d\n", s.x, s.y);
  printf("факториал: %ld\n", factorial(12));
  printf("циклы: %d, сумма: %d\n", loops(), sum(3, 10, 20, 30));
  printf("число: %.3f, вид: %s\n", copy_d, kind(d));
  printf("список: %d, классы: %d %d %d\n", by_list, classify(1),
         classify(0), classify(50));
  if (failures)
    fail("есть несовпадения");
  else
    printf("всё верно\n");
  return 0;
}
