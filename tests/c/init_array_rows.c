/* Static address constants that point into arrays of arrays: a row of a
   2D array decays to the address of its first element, and &m[i][j] is
   the array's address plus an offset. */
#include "test.h"

static int m[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
static char words[3][6] = {"zero", "one", "two"};
struct cell { int v[2]; };
static struct cell cells[2][2] = {{{{1, 2}}, {{3, 4}}}, {{{5, 6}}, {{7, 8}}}};

static int *row1 = m[1];
static int *elem = &m[2][3];
static int *past_row = m[1] + 2;
static int *first = *m;
static int (*row_ptr)[4] = &m[2];
static const char *word = words[2];
static const char *letter = &words[1][1];
static int *cell_v = cells[1][0].v;
static int *cell_elem = &cells[0][1].v[1];
static const char *table[] = {words[0], words[1], &words[2][1]};

int main(void) {
  ASSERT(5, *row1);
  ASSERT(8, row1[3]);
  ASSERT(12, *elem);
  ASSERT(7, *past_row);
  ASSERT(1, *first);
  ASSERT(9, (*row_ptr)[0]);
  ASSERT('t', word[0]);
  ASSERT('n', *letter);
  ASSERT(6, cell_v[1]);
  ASSERT(4, *cell_elem);
  ASSERT('o', table[1][0]);
  ASSERT('w', table[2][0]);
  printf("OK\n");
  return 0;
}
