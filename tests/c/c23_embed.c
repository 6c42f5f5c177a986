// flags: -std=c23
/* #embed with limit, prefix, suffix and if_empty, and __has_embed; the
   resource is this very file, whose first line is known, and /dev/null. */
#include <string.h>
#include "test.h"

#if __has_embed("c23_embed.c") != __STDC_EMBED_FOUND__ || \
    __has_embed("/dev/null") != __STDC_EMBED_EMPTY__ ||   \
    __has_embed("c23_embed.c" limit(0)) != __STDC_EMBED_EMPTY__ || __has_embed("no such file") != 0
#error __has_embed
#endif
#if __has_embed("c23_embed.c" vendor::param) != __STDC_EMBED_NOT_FOUND__
#error an unknown parameter
#endif

static const char first_line[] = {
#embed "c23_embed.c" limit(9) suffix(, 0)
};
static const int framed[] = {
#embed "c23_embed.c" prefix(-1, ) suffix(, -2) limit(2)
};
static const int empty[] = {
#embed "/dev/null" if_empty(42) prefix(1, ) suffix(, 2)
};
#define SELF "c23_embed.c"
static const unsigned char through_macro[] = {
#внедрить SELF limit(3 + 1)
};

int main(void) {
  ASSERT(0, strcmp(first_line, "// flags:"));
  ASSERT(4, sizeof framed / sizeof *framed);
  ASSERT(-1, framed[0]);
  ASSERT('/', framed[1]);
  ASSERT(-2, framed[3]);
  ASSERT(1, sizeof empty / sizeof *empty);
  ASSERT(42, empty[0]);
  ASSERT(4, sizeof through_macro);
  ASSERT(' ', through_macro[2]);
  int sum = 0 +
#embed "c23_embed.c" limit(1)
      ;
  ASSERT('/', sum);
  return 0;
}
