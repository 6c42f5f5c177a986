// The GNU linkage attributes: constructors run before main and destructors
// after it (also when static and called by no one), a weak definition
// yields to the strong one in the peer object, a weak reference to a symbol
// defined nowhere is null, and an alias is the address of its target.
#include "test.h"
void _exit(int status);

static int constructed;
__attribute__((constructor)) static void set_up(void) { constructed += 1; }
static void __attribute__((__constructor__(200))) set_up_again(void) { constructed += 10; }

// main returns 3; only the destructor turns that into success, so a
// destructor that never runs fails the test.
static int main_finished;
__attribute__((destructor)) static void tear_down(void) { _exit(main_finished == 1 ? 0 : 2); }

int overridable(void) __attribute__((weak));
int overridable(void) { return 1; }  // the peer's strong definition wins
__attribute__((weak)) int weak_counter = 5;
extern int defined_nowhere(void) __attribute__((weak));
extern int missing_data __attribute__((weak));

int real_answer(void) { return 42; }
int answer_alias(void) __attribute__((alias("real_answer")));
static int hidden_target(void) { return 7; }
int visible_alias(void) __attribute__((alias("hidden_target")));

int peer_reads_weak_counter(void);

int main(void) {
  ASSERT(11, constructed);
  ASSERT(2, overridable());
  ASSERT(1, defined_nowhere == 0);
  ASSERT(1, &missing_data == 0);
  ASSERT(5, weak_counter);
  ASSERT(5, peer_reads_weak_counter());
  ASSERT(42, answer_alias());
  ASSERT(1, answer_alias == real_answer);
  ASSERT(7, visible_alias());
  main_finished = 1;
  return 3;
}
