// flags: -std=c23
/* C23's keywords: bool, true, false, nullptr, static_assert with and without
   a message, alignas, alignof, thread_local, typeof_unqual, and their
   Russian spellings. */
#include <stddef.h>
#include "test.h"

static_assert(sizeof(bool) == 1);
static_assert(true, "true is 1");
// The constants have type bool, not int.
static_assert(_Generic(true, bool : 1, default : 0) && _Generic(false, bool : 1, default : 0));
static_assert(_Generic(nullptr, nullptr_t : 1, default : 0));
// nullptr_t is a type of its own, the size of a pointer.
static_assert(_Generic((void *)0, nullptr_t : 1, void * : 2, default : 0) == 2);
static_assert(_Generic(nullptr, void * : 2, default : 0) == 0);
static_assert(sizeof(nullptr_t) == sizeof(void *) && alignof(nullptr_t) == alignof(void *));
static nullptr_t global_null;
// The constant 0 is a null pointer constant, so it may initialize a nullptr_t.
static nullptr_t from_zero = 0;
стат_утверждение(истина && !ложь);

// alignas moves x to offset 16 and raises the alignment of the whole struct to 16, so the 20 bytes
// used are rounded up to 32.
struct S {
  static_assert(1);
  char c;
  alignas(16) int x;
};
static_assert(alignof(struct S) == 16 && sizeof(struct S) == 32);

thread_local int per_thread = 3;
поточн int per_thread_ru = 4;
// Three chars need no alignment of their own, so the 32 checked in main can be relied on only
// through alignas.
alignas(32) static char aligned[3];
выравнивание(8) static char aligned_ru;

static int takes_pointer(int *p) {
  return p == nullptr ? -1 : *p;
}

int main(void) {
  // Conversion to bool turns any nonzero value into 1, not into its low bits.
  bool b = 5;
  лог л = истина;
  ASSERT(1, b);
  ASSERT(1, л == true);
  ASSERT(0, false);
  ASSERT(1, sizeof(true) == sizeof(bool));

  int *p = nullptr;
  void (*fp)(void) = nullptr;
  char *q = пустой_указатель;
  ASSERT(1, p == nullptr && !fp && q == NULL);
  ASSERT(-1, takes_pointer(nullptr));
  ASSERT(8, sizeof(nullptr));
  ASSERT(1, !nullptr);
  nullptr_t n = nullptr;
  ASSERT(1, _Generic(n, nullptr_t : 1, default : 0));
  ASSERT(1, n == nullptr && global_null == n && from_zero == nullptr && p == n);
  ASSERT(0, (bool)n);
  // A pointer paired with nullptr gives the pointer's type; two nullptr operands, as in the next
  // check, stay nullptr_t.
  ASSERT(1, _Generic(b ? p : nullptr, int * : 1, default : 0));
  ASSERT(1, _Generic(b ? nullptr : nullptr, nullptr_t : 1, default : 0));
  ASSERT(-1, takes_pointer(n));

  ASSERT(8, alignof(double));
  ASSERT(4, выравнивание_типа(int));
  ASSERT(0, (unsigned long)aligned % 32);
  ASSERT(0, (unsigned long)&aligned_ru % 8);
  ASSERT(7, per_thread + per_thread_ru);

  const volatile int cv = 7;
  // Both qualifiers are dropped, otherwise the assignment to m below would not compile.
  typeof_unqual(cv) m = 1;
  m = cv;
  ASSERT(7, m);
  ASSERT(1, _Generic(&m, int * : 1, default : 0));
  // The type is tested behind a pointer because _Generic drops the top-level qualifiers of its
  // operand, which would hide the difference between typeof and typeof_unqual.
  ASSERT(1, _Generic((типоф_неквал(cv) *)0, int * : 1, default : 0));
  ASSERT(1, _Generic((typeof(cv) *)0, const volatile int * : 1, default : 0));
  return 0;
}
