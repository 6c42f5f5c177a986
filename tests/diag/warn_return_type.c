// Control reaching the closing brace of a non-void function; the paths
// that never get there are silent.
#include <stdlib.h>
void fatal(void) __attribute__((noreturn));
_Noreturn void fatal2(void);
int may_fall(int x) { if (x) return 1; }
int both_arms(int x) { if (x) return 1; else return 2; }
int const_true(int x) { if (1) return x; }
// The break makes the endless loop finite, so the closing brace can be reached.
int loop_break(int x) { while (1) { if (x) break; } }
int forever(void) { for (;;) ; }
int dies(int x) { if (x) return 1; exit(1); }
int aborts(void) { abort(); }
int attr_noreturn(void) { fatal(); }
int kw_noreturn(void) { fatal2(); }
int unreachable(void) { __builtin_unreachable(); }
int sw_default(int x) { switch (x) { case 1: return 1; default: return 2; } }
// With x = 3 no label matches and control runs on to the brace.
int sw_no_default(int x) { switch (x) { case 1: return 1; case 2: return 2; } }
int sw_break(int x) { switch (x) { case 1: return 1; default: break; } }
// continue jumps to the test while (0), which ends the loop, so a nonzero x reaches the brace.
int do_continue(int x) { do { if (x) continue; return 1; } while (0); }
// The break stands after a return and cannot run, so the loop has no exit.
int dead_break(void) { for (;;) { return 1; break; } }
int goto_label(int x) { if (x) goto out; return 1; out: ; }
int both_noreturn(int x) { x ? exit(1) : abort(); }
int empty(void) {}
// Same body as inline_called, but nothing calls this one.
static inline int inline_unused(int x) { if (x) return 1; }
static inline int inline_called(int x) { if (x) return 1; }
int call_it(void) { return inline_called(1); }
void no_value(void) {}
// Since C99, reaching the end of main returns 0.
int main(void) {}
