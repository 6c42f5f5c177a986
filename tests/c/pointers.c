/* Pointers and pointer arithmetic, arrays of arrays, pointers to arrays,
   string literals of every prefix and the string functions over them. */
#include "test.h"
#include <stddef.h>
#include <string.h>
#include <wchar.h>

/* Checks pointer and array behaviour in four groups that main calls in turn, each on its own local
   data, so none depends on another having run. The helpers at the top take arrays as the pointers
   they decay to, which is why lengths and row widths have to come from a parameter or its type.
   The expected sizes assume 8-byte pointers, 4-byte int and 4-byte wchar_t, and some values assume
   little-endian order and signed char. */
static int sum(int *p, int n) {
  int s = 0;
  for (int *e = p + n; p < e; p++)
    s += *p;
  return s;
}

/* Takes the address of a whole row, so dereferencing gives the array of four and not a single int. */
static int row_sum(int (*row)[4]) {
  return (*row)[0] + (*row)[1] + (*row)[2] + (*row)[3];
}

/* The parameter is really int (*)[4]; the 4 supplies the stride, so g[1][3] lies 1 * 4 + 3 = 7
   ints from the start. */
static int grid_at(int g[][4], int i, int j) { return g[i][j]; }

/* Exchanges where the two pointers point; the ints themselves stay in place. */
static void swap(int **a, int **b) {
  int *t = *a;
  *a = *b;
  *b = t;
}

static void arithmetic(void) {
  int a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  int *p = a, *q = &a[5];
  ASSERT(5, q - p);
  ASSERT(-5, p - q);
  ASSERT(6, *(p + 5));
  ASSERT(6, *(5 + p));
  /* Subscripting is defined as *(5 + a), so the operands may be swapped. */
  ASSERT(6, 5 [a]);
  ASSERT(4, q[-2]);
  ASSERT(1, p < q);
  ASSERT(0, p > q);
  ASSERT(1, q >= p + 5);
  ASSERT(1, p + 5 == q);
  ASSERT(36, sum(a, 8));
  ASSERT(15, sum(a + 3, 3));
  ASSERT(8, sizeof(ptrdiff_t));
  ptrdiff_t d = &a[7] - &a[0];
  ASSERT(7, d);
  /* Element size scales the byte distance. */
  ASSERT(20, (char *)q - (char *)p);
  long la[4];
  ASSERT(24, (char *)&la[3] - (char *)&la[0]);
  double da[3];
  ASSERT(2, &da[2] - da);
  char s[] = "hello";
  char *c = s;
  c += 4;
  ASSERT('o', *c);
  c -= 2;
  /* c is at index 2 here; the postfix step reads that l and moves to index 3, and the prefix step
     below returns to 2. */
  ASSERT('l', *c++);
  ASSERT('l', *c);
  ASSERT('l', *--c);
  ASSERT(2, c - s);
  int *pa = a, *pb = &a[1];
  swap(&pa, &pb);
  ASSERT(2, *pa);
  ASSERT(1, *pb);
  int *np = 0;
  ASSERT(1, !np);
  ASSERT(0, np != NULL);
  /* void pointer arithmetic steps by one byte (GNU). */
  void *v = a;
  v = v + 4;
  /* Four bytes on is one int on, hence a[1]. */
  ASSERT(2, *(int *)v);
  unsigned char bytes[4] = {0x78, 0x56, 0x34, 0x12};
  /* The lowest address holds the least significant byte, so 0x78 comes last in the number. */
  ASSERT(0x12345678, *(unsigned *)bytes);
  int x = 10;
  int *px = &x, **ppx = &px, ***pppx = &ppx;
  ***pppx = 42;
  ASSERT(42, x);
  ASSERT(1, *ppx == px);
  (*px)++;
  ASSERT(43, x);
}

static void arrays_of_arrays(void) {
  int g[3][4];
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 4; j++)
      g[i][j] = i * 10 + j;
  ASSERT(48, sizeof g);
  ASSERT(16, sizeof g[0]);
  ASSERT(4, sizeof g[0][0]);
  ASSERT(3, sizeof g / sizeof g[0]);
  ASSERT(23, g[2][3]);
  ASSERT(12, *(*(g + 1) + 2));
  ASSERT(6, &g[1][2] - &g[0][0]);
  ASSERT(1, (void *)g == (void *)g[0]);
  int (*row)[4] = g;
  ASSERT(8, sizeof row);
  ASSERT(16, sizeof *row);
  ASSERT(1, (row + 1) - row);
  ASSERT(16, (char *)(row + 1) - (char *)row);
  ASSERT(21, row[2][1]);
  /* Moves to row 1, so row_sum(row) below adds 10 + 11 + 12 + 13 = 46. */
  row++;
  ASSERT(10, (*row)[0]);
  ASSERT(46, row_sum(row));
  ASSERT(6, row_sum(g));
  ASSERT(13, grid_at(g, 1, 3));
  int (*whole)[3][4] = &g;
  ASSERT(48, sizeof *whole);
  ASSERT(22, (*whole)[2][2]);
  /* The pointer covers the whole grid, so adding one steps over all 48 bytes. */
  ASSERT(48, (char *)(whole + 1) - (char *)whole);
  int cube[2][3][4] = {0};
  cube[1][2][3] = 7;
  /* The flat index is 1 * 12 + 2 * 4 + 3 = 23, the last of the 24 ints. */
  ASSERT(7, ((int *)cube)[23]);
  ASSERT(96, sizeof cube);
  /* sizeof binds tighter than the multiplication: 16 bytes for one row, times 2. */
  ASSERT(32, sizeof cube[1][0] * 2);
  char names[3][6] = {"one", "two", "three"};
  ASSERT(0, strcmp(names[2], "three"));
  ASSERT('w', names[1][1]);
  const char *words[] = {"alpha", "beta", "gamma", 0};
  int n = 0;
  /* The null entry at the end of words stops the loop, so no count is needed. */
  for (const char **w = words; *w; w++)
    n += strlen(*w);
  ASSERT(14, n);
  ASSERT('m', words[2][2]);
  ASSERT('e', *(*(words + 1) + 1));
}

static void string_prefixes(void) {
  ASSERT(6, sizeof("hello"));
  ASSERT(6, sizeof(u8"hello"));
  ASSERT(12, sizeof(u"hello"));
  ASSERT(24, sizeof(U"hello"));
  ASSERT(24, sizeof(L"hello"));
  ASSERT(2, sizeof(u"x"[0]));
  ASSERT(4, sizeof(U"x"[0]));
  ASSERT(4, sizeof(L"x"[0]));
  ASSERT(4, sizeof(wchar_t));
  /* Cyrillic is two bytes per letter in UTF-8, one unit in UTF-16/32. */
  ASSERT(13, sizeof("привет"));
  ASSERT(13, sizeof(u8"привет"));
  ASSERT(14, sizeof(u"привет"));
  ASSERT(28, sizeof(U"привет"));
  ASSERT(0x43F, u"привет"[0]);
  ASSERT(0x442, U"привет"[5]);
  ASSERT(0x440, L"привет"[1]);
  /* The cast is needed because plain char is signed here and 0xD0 would read as negative. */
  ASSERT(0xD0, (unsigned char)"привет"[0]);
  ASSERT(0xBF, (unsigned char)u8"привет"[1]);
  /* Outside the BMP: a surrogate pair in UTF-16, one unit in UTF-32. */
  ASSERT(6, sizeof(u"\U0001F600"));
  /* 0x1F600 - 0x10000 is 0xF600; its upper ten bits, 0x3D, are added to 0xD800 and its lower ten,
     0x200, to 0xDC00. */
  ASSERT(0xD83D, u"\U0001F600"[0]);
  ASSERT(0xDE00, u"\U0001F600"[1]);
  ASSERT(0x1F600, U"\U0001F600"[0]);
  ASSERT(5, sizeof("\U0001F600"));
  ASSERT(0x20AC, L'\u20ac');
  ASSERT(0x44F, u'я');
  ASSERT(0x44F, U'я');
  ASSERT('a', u8"abc"[0]);
  ASSERT(0, U"ab"[2]);
  ASSERT(-1, (int)"\xff"[0]);
  ASSERT(0xFFFF, u"\xffff"[0]);
  /* A null inside the literal does not end the array: a, null, b and the terminator make 4. */
  ASSERT(4, sizeof("a\0b"));
  ASSERT(1, "a\0b"[2] == 'b');
  /* Adjacent literals join, a prefix on either side widens the whole. */
  ASSERT(7, sizeof("abc" "def"));
  ASSERT(28, sizeof(L"abc" "def"));
  ASSERT(14, sizeof("abc" u"def"));
  ASSERT('d', U"abc" "def"[3]);
  const wchar_t *w = L"wide строка";
  ASSERT(11, wcslen(w));
  ASSERT(0x441, w[5]);
  ASSERT(0, wcscmp(L"abc", L"abc"));
  ASSERT(1, wcscmp(L"abd", L"abc") > 0);
  wchar_t wb[16];
  wcscpy(wb, L"xy");
  wcscat(wb, L"z");
  ASSERT(3, wcslen(wb));
  ASSERT('z', wb[2]);
  ASSERT(1, wcschr(w, L'т') == w + 6);
}

static void string_functions(void) {
  char buf[32];
  ASSERT(5, strlen("hello"));
  ASSERT(0, strlen(""));
  ASSERT(12, strlen("привет"));
  strcpy(buf, "foo");
  strcat(buf, "bar");
  ASSERT(0, strcmp(buf, "foobar"));
  ASSERT(1, strcmp("b", "a") > 0);
  ASSERT(1, strcmp("a", "b") < 0);
  ASSERT(0, strncmp("abcdef", "abcxyz", 3));
  ASSERT(1, strchr(buf, 'b') == buf + 3);
  const char *path = "a/b/c";
  ASSERT(3, strrchr(path, '/') - path);
  ASSERT(1, strstr(buf, "oba") == buf + 2);
  ASSERT(1, strstr(buf, "zz") == NULL);
  ASSERT(3, strspn("aaab", "a"));
  ASSERT(2, strcspn("xy;z", ";"));
  strncpy(buf, "abcdefgh", 4);
  /* strncpy adds no terminator when the source fills the count; without this line the old tail
     would remain and buf would read "abcdar". */
  buf[4] = 0;
  ASSERT(0, strcmp(buf, "abcd"));
  char *dup = strdup("copy me");
  ASSERT(0, strcmp(dup, "copy me"));
  ASSERT(1, dup != (char *)"copy me");
  /* strtok writes nulls into its input, so this must be a writable array. It also treats adjacent
     separators as one, which is why ",," adds no empty field and the count is 3. */
  char text[] = "a,b,,c";
  int fields = 0;
  for (char *t = strtok(text, ","); t; t = strtok(NULL, ","))
    fields++;
  ASSERT(3, fields);
  /* Identical literals may or may not share storage; contents are equal. */
  const char *s1 = "same", *s2 = "same";
  ASSERT(0, strcmp(s1, s2));
  char mut[] = "literal";
  mut[0] = 'L';
  ASSERT('L', mut[0]);
  ASSERT(8, sizeof mut);
}

int main(void) {
  arithmetic();
  arrays_of_arrays();
  string_prefixes();
  string_functions();
  printf("OK\n");
  return 0;
}
