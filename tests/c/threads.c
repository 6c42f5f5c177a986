/* Thread-local storage and atomic updates under real threads: each thread
   sees its own copy of a thread-local; atomic increments are never lost. */
#include "test.h"
#include <pthread.h>

#ifndef __vexa__
/* Outside vexa both names map to GCC's __atomic builtins. The weak argument is 0, so the swap
   fails only when the values really differ. */
#define __builtin_compare_and_swap(p, e, d) \
  __atomic_compare_exchange_n(p, e, d, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)
#define __builtin_atomic_exchange(p, v) __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST)
#endif

#define THREADS 4
#define ROUNDS 20000

_Thread_local int tls_value = 100;
__thread long tls_array[4] = {1, 2, 3, 4};
static _Thread_local char tls_name[16];
extern _Thread_local int tls_value;

_Atomic int atomic_counter;
_Atomic long atomic_long_counter;
int cas_counter;
int spin_lock;
long locked_counter;

/* main fills in id before the thread starts and reads the other members after joining it, so they
   need no lock. */
struct result {
  int id;
  int seen;
  long sum;
  void *address;
};

static int *tls_address(void) { return &tls_value; }

static int bump_static_tls(void) {
  static __thread int calls;
  return ++calls;
}

/* A failed swap stores the current value of *p in old, so the next try adds one to a fresh value
   without another load. */
static void cas_increment(int *p) {
  int old = *p;
  while (!__builtin_compare_and_swap(p, &old, old + 1))
    ;
}

static void *worker(void *arg) {
  struct result *r = arg;
  ASSERT(100, tls_value);
  ASSERT(4, tls_array[3]);
  ASSERT(0, tls_name[0]);
  /* For id 2 this gives tls_value 2000, tls_name[0] 'c' and an array of 3, 6, 9, 12, whose sum is
     30. */
  tls_value = r->id * 1000;
  tls_name[0] = 'a' + r->id;
  for (int i = 0; i < 4; i++)
    tls_array[i] *= r->id + 1;
  for (int i = 0; i < ROUNDS; i++) {
    atomic_counter++;
    atomic_long_counter += 2;
    cas_increment(&cas_counter);
    /* The exchange returns the previous value: 0 means the lock was free and is now held.
       locked_counter is a plain long and relies on it. */
    while (__builtin_atomic_exchange(&spin_lock, 1))
      ;
    locked_counter++;
    __builtin_atomic_exchange(&spin_lock, 0);
    bump_static_tls();
  }
  r->seen = tls_value + (tls_name[0] - 'a');
  r->sum = tls_array[0] + tls_array[1] + tls_array[2] + tls_array[3];
  r->address = tls_address();
  /* The loop made ROUNDS calls, so this one returns 20001 only if the counter belongs to this
     thread alone. */
  ASSERT(ROUNDS + 1, bump_static_tls());
  return r;
}

int main(void) {
  pthread_t th[THREADS];
  struct result res[THREADS];
  /* Set before any thread starts: the workers must still see the initializer 100, not this 7. */
  tls_value = 7;
  for (int i = 0; i < THREADS; i++) {
    res[i].id = i + 1;
    ASSERT(0, pthread_create(&th[i], 0, worker, &res[i]));
  }
  for (int i = 0; i < THREADS; i++) {
    void *ret;
    ASSERT(0, pthread_join(th[i], &ret));
    ASSERT(1, ret == &res[i]);
  }
  for (int i = 0; i < THREADS; i++) {
    int id = i + 1;
    ASSERT(id * 1000 + id, res[i].seen);
    ASSERT(10 * (id + 1), res[i].sum);
    ASSERT(1, res[i].address != (void *)&tls_value);
    for (int j = 0; j < i; j++)
      ASSERT(1, res[i].address != res[j].address);
  }
  /* The main thread's copies were never touched by the workers. */
  ASSERT(7, tls_value);
  ASSERT(10, tls_array[0] + tls_array[1] + tls_array[2] + tls_array[3]);
  ASSERT(0, tls_name[0]);
  ASSERT(1, bump_static_tls());
  ASSERT(THREADS * ROUNDS, atomic_counter);
  ASSERT(2L * THREADS * ROUNDS, atomic_long_counter);
  ASSERT(THREADS * ROUNDS, cas_counter);
  ASSERT(THREADS * ROUNDS, locked_counter);
  printf("OK\n");
  return 0;
}
