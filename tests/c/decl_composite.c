/* Every declaration of an object or function with linkage adds to its type
   (the composite type): an array length given once holds for all of them,
   a prototype given once holds for the calls that follow. The peer, built
   by gcc, reads the objects with the full type. */
#include "test.h"

extern int merged[4];
int merged[] = {1, 2}; /* a definition of four ints, the last two zero */
int sized_later[];
int sized_later[3];
int known_first[5] = {7};
extern int known_first[];
extern int (*row_ptr)[];
int (*row_ptr)[4];

double half();
double half(double x) { return x / 2; }
double third(double);
double third(); /* the prototype stays */
double third(double x) { return x / 3; }
int triple(int);
int triple(x) int x; { return x * 3; }
int row_size(int (*p)[]);
int row_size(int (*p)[3]) { return sizeof *p; }

int peer_merged_sum(void);

int main(void) {
  ASSERT(16, sizeof merged);
  ASSERT(0, merged[2] + merged[3]);
  ASSERT(12, sizeof sized_later);
  ASSERT(20, sizeof known_first);
  ASSERT(16, sizeof *row_ptr);
  merged[3] = 40;
  ASSERT(43, peer_merged_sum());
  ASSERT(15, (int)(half(3) * 10));
  ASSERT(3, (int)third(9));
  ASSERT(12, triple(4));
  int r[3];
  ASSERT(12, row_size(&r));
  {
    extern int merged[];
    ASSERT(16, sizeof merged);
  }
  return 0;
}
