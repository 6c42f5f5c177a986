/* An asm goto that leaves a scope runs the scope's exits on the way, as a
   goto does: the cleanup functions, and the stack of a variable-length
   array comes back (a million jumps out of a 1000-byte array would
   otherwise exhaust the stack). gcc -O0 does neither on an asm goto. */
#include "test.h"

static int cleaned;

static void cleanup_add(int *p) {
  cleaned += *p;
}

static int leave_cleanup_scope(int x) {
  {
    int v __attribute__((cleanup(cleanup_add))) = 5;
    asm goto("cmp $0, %0\n\tje %l[out]" : : "r"(x) : "cc" : out);
    cleaned += 100;
  }
  return 0;
out:
  return 1;
}

static long leave_vla_scope(int n) {
  long s = 0;
  for (int i = 0; i < n; i++) {
    {
      char buf[i % 7 + 1000];
      buf[0] = (char)(i % 5);
      asm goto("cmpb $3, %0\n\tje %l[next]" : : "m"(buf[0]) : "cc" : next);
      s += buf[0];
    }
  next:;
  }
  return s;
}

int main(void) {
  ASSERT(1, leave_cleanup_scope(0));
  ASSERT(5, cleaned);
  ASSERT(0, leave_cleanup_scope(1));
  ASSERT(110, cleaned);
  ASSERT(1000000 / 5 * 7, leave_vla_scope(1000000));
  return 0;
}
