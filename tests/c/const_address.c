/* Static address constants through rows of arrays of arrays and array
   members, as the decayed value of an array-typed dereference: each must
   point where the same expression points at run time. */
#include "test.h"

static int grid[3][4];
static struct { int n; int arr[4]; } s;
static struct { char name[2][8]; } rec = {{"ab", "cd"}};
static long cube[2][3][4];
static int seven(void) { return 7; }

static int (*row_plus)[4] = grid + 2;
static int *s_elem = &s.arr[1];
static int *s_arr = s.arr + 3;
static const char *rec_row = rec.name[1];
static long *cube_row = cube[1][2];
static long (*cube_plane)[4] = cube[1];
static long *cube_elem = &cube[1][1][3];
static int *grid_end = *grid + 11;
static char *grid_bytes = (char *)grid[1] + 1;
static int (*fn)(void) = *seven;
/* An address as a _Bool is 1 and takes one byte, not eight. */
static _Bool has_grid = grid;
static char after_bool = 5;

int main(void) {
  int *expect[] = {grid[2], &s.arr[1], s.arr + 3, *grid + 11};
  int *got[] = {*row_plus, s_elem, s_arr, grid_end};
  for (int i = 0; i < 4; i++)
    ASSERT(0, (char *)got[i] - (char *)expect[i]);
  ASSERT(0, cube_row - cube[1][2]);
  ASSERT(0, cube_elem - &cube[1][1][3]);
  ASSERT(0, (char *)cube_plane - (char *)cube[1]);
  ASSERT(0, grid_bytes - ((char *)grid + 17));
  ASSERT('c', *rec_row);
  ASSERT(1, has_grid);
  ASSERT(5, after_bool);
  ASSERT(7, fn());
  printf("OK\n");
  return 0;
}
