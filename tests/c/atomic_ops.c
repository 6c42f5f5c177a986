/* <stdatomic.h> as real programs use it: typed atomics, fetch-and-op,
   compare-exchange and flags, checked under several threads. */
#include "test.h"
#include <pthread.h>
#include <stdatomic.h>

/* First checks each operation's returned and stored values on a local atomic, then starts the
   workers, which update shared counters in different ways. The totals are compared only after
   every thread is joined. */
#define THREADS 4
#define ROUNDS 10000

atomic_int hits;
atomic_long total;
_Atomic unsigned ticket;
atomic_flag flag = ATOMIC_FLAG_INIT;
/* A plain long: the spin on flag is what keeps its increments from being lost. */
long guarded;

static void *worker(void *arg) {
  long id = (long)arg;
  for (int i = 0; i < ROUNDS; i++) {
    atomic_fetch_add(&hits, 1);
    atomic_fetch_add_explicit(&total, id, memory_order_relaxed);
    unsigned t = atomic_load(&ticket);
    /* A failed exchange, which the weak form may also report spuriously, reloads t, so each retry
       computes t + 1 from the current ticket. */
    while (!atomic_compare_exchange_weak(&ticket, &t, t + 1))
      ;
    while (atomic_flag_test_and_set(&flag))
      ;
    guarded++;
    atomic_flag_clear(&flag);
  }
  return 0;
}

int main(void) {
  atomic_int a = 5;
  ASSERT(5, atomic_load(&a));
  atomic_store(&a, 8);
  ASSERT(8, a);
  ASSERT(8, atomic_fetch_add(&a, 2));
  ASSERT(10, atomic_fetch_sub(&a, 3));
  ASSERT(7, atomic_exchange(&a, 1));
  ASSERT(1, atomic_fetch_or(&a, 6));
  ASSERT(7, atomic_fetch_and(&a, 5));
  ASSERT(5, atomic_fetch_xor(&a, 1));
  ASSERT(4, a);
  int expected = 4;
  ASSERT(1, atomic_compare_exchange_strong(&a, &expected, 40));
  ASSERT(40, a);
  expected = 0;
  ASSERT(0, atomic_compare_exchange_strong(&a, &expected, 1));
  ASSERT(40, expected);
  pthread_t th[THREADS];
  /* Ids run from 1 to 4, so total gains 1 + 2 + 3 + 4 = 10 per round. */
  for (long i = 0; i < THREADS; i++)
    ASSERT(0, pthread_create(&th[i], 0, worker, (void *)(i + 1)));
  for (int i = 0; i < THREADS; i++)
    ASSERT(0, pthread_join(th[i], 0));
  ASSERT(THREADS * ROUNDS, atomic_load(&hits));
  ASSERT(10L * ROUNDS, atomic_load(&total));
  ASSERT(THREADS * ROUNDS, ticket);
  ASSERT(THREADS * ROUNDS, guarded);
  printf("OK\n");
  return 0;
}
