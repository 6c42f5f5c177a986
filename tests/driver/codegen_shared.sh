#!/usr/bin/env bash
# -fPIC -shared: a library compiled by vexa, thread-local variables included
# (general-dynamic accesses), is loaded and called by a gcc-built program
# from two threads; each thread sees its own copies.
set -euo pipefail
vexa=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
cat > lib.c <<'SRC'
_Thread_local int tls_counter = 100;
_Thread_local long tls_zero;
int shared_global = 7;
static int hidden = 3;
static const char *names[] = {"zero", "one", "two"};

int lib_bump(int by) {
  static _Thread_local int calls;   /* block-scope thread-local */
  calls++;
  tls_counter += by;
  tls_zero += calls;
  return tls_counter;
}
long lib_zero(void) { return tls_zero; }
int *lib_counter_addr(void) { return &tls_counter; }
int lib_globals(void) { return shared_global * 10 + hidden; }
const char *lib_name(int i) { return names[i]; }
int lib_apply(int (*f)(int), int v) { return f(v) + lib_globals(); }
SRC
cat > main.c <<'SRC'
#include <pthread.h>
#include <stdio.h>
#include <string.h>
int lib_bump(int by);
long lib_zero(void);
int *lib_counter_addr(void);
int lib_globals(void);
const char *lib_name(int i);
int lib_apply(int (*f)(int), int v);
extern int shared_global;
static int square(int v) { return v * v; }
static int fails;
static void *worker(void *arg) {
  int by = (int)(long)arg;
  for (int i = 0; i < 1000; i++)
    lib_bump(by);
  if (*lib_counter_addr() != 100 + 1000 * by) fails++;
  if (lib_zero() != 1000L * 1001 / 2) fails++;
  return 0;
}
int main(void) {
  pthread_t a, b;
  pthread_create(&a, 0, worker, (void *)1L);
  pthread_create(&b, 0, worker, (void *)2L);
  pthread_join(a, 0);
  pthread_join(b, 0);
  if (lib_bump(5) != 105) fails++;
  if (lib_globals() != 73) fails++;
  shared_global = 8;
  if (lib_globals() != 83) fails++;
  if (strcmp(lib_name(2), "two")) fails++;
  if (lib_apply(square, 9) != 81 + 83) fails++;
  printf("failures: %d\n", fails);
  return fails != 0;
}
SRC
"$vexa" -fPIC -shared -o libv.so lib.c
cc -o main main.c -L. -lv -Wl,-rpath,"$tmp" -lpthread
./main
