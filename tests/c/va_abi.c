/* va_list is the System V one: lists made by vexa code are read by gcc code
   and by the C library's v*printf, lists made by gcc code are read by vexa's
   va_arg, and structs with floating members come from the right register
   class (va_abi.h has the shared reader, va_abi.peer.c the gcc side). */
#include "test.h"
#include "va_abi.h"
#include <string.h>

static void same_text(const char *expected, const char *actual, int line) {
  if (!strcmp(expected, actual)) return;
  printf("line %d:\n  expected \"%s\"\n  got      \"%s\"\n", line, expected, actual);
  exit(1);
}
#define SAME(x, y) same_text(x, y, __LINE__)

int vexa_describe(char *out, int size, const char *fmt, va_list ap) {
  return describe(out, size, fmt, ap);
}

/* A va_list made by vexa, read by vexa and by gcc. */
int vexa_collect(char *out, char *peer_out, const char *fmt, ...) {
  va_list ap, cp;
  va_start(ap, fmt);
  va_copy(cp, ap);
  int n = describe(out, 512, fmt, ap);
  peer_describe(peer_out, 512, fmt, cp);
  va_end(cp);
  va_end(ap);
  return n;
}

static char text[512];
static int print(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  return n;
}

/* Reads the first two arguments itself, then hands the rest, copied, to
   the C library twice. */
static int print_tail(char *a, char *b, const char *fmt, ...) {
  va_list ap, rest;
  va_start(ap, fmt);
  int head = va_arg(ap, int);
  double scale = va_arg(ap, double);
  va_copy(rest, ap);
  vsprintf(a, fmt, ap);
  vsprintf(b, fmt, rest);
  va_end(rest);
  va_end(ap);
  return head * (int)scale;
}

/* Named parameters of both classes use up registers before the "...". */
static int after_named(double x, struct mix m, struct ff f, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = describe(text, sizeof text, fmt, ap);
  va_end(ap);
  return n + (int)(x + m.a + m.b + f.x + f.y);
}

int main(void) {
  char mine[512], theirs[512], expect[512];

  /* Many ints and doubles mixed, more than the registers hold. */
  const char *fmt = "%d %g %d %g %d %g %d %g %d %g %d %g %d %g %d %g %d %g %d %g %s %ld %Lg";
#define MIXED 1, 0.5, 2, 1.5, 3, 2.5, 4, 3.5, 5, 4.5, 6, 5.5, 7, 6.5, 8, 7.5, 9, 8.5, 10, 9.5, \
              "str", -123456789012L, 2.5L
  snprintf(expect, sizeof expect, fmt, MIXED);
  ASSERT(strlen(expect), print(fmt, MIXED));
  SAME("1 0.5 2 1.5 3 2.5 4 3.5 5 4.5 6 5.5 7 6.5 8 7.5 9 8.5 10 9.5 str -123456789012 2.5", text);

  ASSERT(21, print_tail(mine, theirs, "%d %.1f %s %g %g %g %g %g %g %g %g %g", 7, 3.0, 11,
                        1.5, "x", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0));
  SAME("11 1.5 x 1 2 3 4 5 6 7 8 9", mine);
  SAME(mine, theirs);

  /* vexa makes the list: vexa and gcc read it. */
  memset(mine, 0, sizeof mine);
  memset(theirs, 0, sizeof theirs);
  ASSERT(strlen(SAMPLE_TEXT), vexa_collect(mine, theirs, SAMPLE_FMT, SAMPLE_ARGS));
  SAME(SAMPLE_TEXT, mine);
  SAME(SAMPLE_TEXT, theirs);

  /* gcc passes the arguments to vexa's variadic function. */
  memset(mine, 0, sizeof mine);
  memset(theirs, 0, sizeof theirs);
  peer_calls_vexa(mine, theirs);
  SAME(SAMPLE_TEXT, mine);
  SAME(SAMPLE_TEXT, theirs);

  /* gcc makes the list from vexa's arguments: gcc and vexa read it. */
  memset(mine, 0, sizeof mine);
  memset(theirs, 0, sizeof theirs);
  peer_collect(theirs, mine, SAMPLE_FMT, SAMPLE_ARGS);
  SAME(SAMPLE_TEXT, theirs);
  SAME(SAMPLE_TEXT, mine);

  /* Register-class edges one at a time: the struct that no longer fits
     goes to the stack, the next scalar still takes a register. */
  struct { const char *fmt, *text; } edges[] = {
    {"iiiiip", "i1 i2 i3 i4 i5 p6,7.5 "},
    {"iiiiiipd", "i1 i2 i3 i4 i5 i6 p7,8.5 d9 "},
    {"ddddddddfDi", "d1 d2 d3 d4 d5 d6 d7 d8 f9,10 D11,12 i13 "},
    {"dddddddtd", "d1 d2 d3 d4 d5 d6 d7 t8,9,10 d11 "},
  };
  vexa_collect(mine, theirs, edges[0].fmt, 1, 2, 3, 4, 5, (struct mix){6, 7.5});
  SAME(edges[0].text, mine);
  SAME(edges[0].text, theirs);
  vexa_collect(mine, theirs, edges[1].fmt, 1, 2, 3, 4, 5, 6, (struct mix){7, 8.5}, 9.0);
  SAME(edges[1].text, mine);
  SAME(edges[1].text, theirs);
  vexa_collect(mine, theirs, edges[2].fmt, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0,
               (struct ff){9, 10}, (struct dd){{11, 12}}, 13);
  SAME(edges[2].text, mine);
  SAME(edges[2].text, theirs);
  vexa_collect(mine, theirs, edges[3].fmt, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0,
               (struct f3){8, 9, 10}, 11.0);
  SAME(edges[3].text, mine);
  SAME(edges[3].text, theirs);
  peer_collect(theirs, mine, edges[3].fmt, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0,
               (struct f3){8, 9, 10}, 11.0);
  SAME(edges[3].text, mine);
  SAME(edges[3].text, theirs);

  ASSERT(strlen("q1.5,-2 i3 d4.5 ") + 11,
         after_named(1.0, (struct mix){2, 3.0}, (struct ff){2.0f, 3.0f}, "qid",
                     (struct xim){1.5, -2}, 3, 4.5));
  SAME("q1.5,-2 i3 d4.5 ", text);
  printf("OK\n");
  return 0;
}
