/* glibc header paths that depend on preprocessor details: features.h issues
   #warning for _BSD_SOURCE and compilation goes on; sys/ttydefaults.h has
   code after its guard's #endif, so a second inclusion still reads it. */
#define _BSD_SOURCE
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>
#include <sys/ttydefaults.h>
#define TTYDEFCHARS
#include <sys/ttydefaults.h>
#include "test.h"

int main(void) {
  char buf[16];
  ASSERT(5, snprintf(buf, sizeof buf, "%s", "vexa!"));
  ASSERT(0, strcmp(buf, "vexa!"));
  ASSERT(NCCS, sizeof ttydefchars / sizeof ttydefchars[0]);
  ASSERT(CTRL('d'), ttydefchars[0]);
  ASSERT(CINTR, ttydefchars[8]);
#ifdef TTYDEFCHARS
  ASSERT(0, 1); /* the header's tail undefines it */
#endif
  return 0;
}
