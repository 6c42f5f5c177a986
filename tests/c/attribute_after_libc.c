/* Struct attributes must keep working after a C library header has been
   included: glibc's headers must not be able to erase __attribute__. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "test.h"

struct __attribute__((packed)) wire { char tag; int value; short port; };
struct block { char c; } __attribute__((aligned(32)));

int main(void) {
  ASSERT(7, sizeof(struct wire));
  ASSERT(1, _Alignof(struct wire));
  ASSERT(32, _Alignof(struct block));
  ASSERT(32, sizeof(struct block));
  unsigned char raw[7] = {'t', 0x78, 0x56, 0x34, 0x12, 0x50, 0x00};
  struct wire w;
  memcpy(&w, raw, sizeof raw);
  ASSERT(0x12345678, w.value);
  ASSERT(0x50, w.port);
  printf("OK\n");
  return 0;
}
