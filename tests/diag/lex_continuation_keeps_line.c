/* The macro body spans two physical lines, and both count towards later line numbers. */
#define LONG 1 + \
  2
int c = '';
