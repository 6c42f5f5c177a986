// printf's format checks under -Wall: each line one rule, beside lines that
// must stay silent (signedness, promotions, %m, %%, positional operands).
#include <stddef.h>
#include <stdio.h>
struct pair { int x, y; };
// The widths decide the promotions: narrow becomes int, full becomes unsigned int, and the 40 bits
// of wide fit neither.
struct bits { long narrow : 5; unsigned full : 32; unsigned long wide : 40; } bits;
void f(int i, long l, long long ll, unsigned u, char c, short s, float fl, double d, long double ld,
       char *str, unsigned char *us, int *ip, void *vp, size_t z, FILE *fp, struct pair st) {
  printf("%d %u %x %c %hd %hhx %lu %zd %f %s %s %p %p %m %%\n", u, i, u, c, s, c, l, z, fl, str,
         us, ip, str);
  // Numbered operands pick by position, so str is printed before i although it is passed after it.
  printf("%2$s %1$d\n", i, str);
  printf("%d\n", l);
  printf("%ld %lld %Ld\n", i, l, i);
  printf("%zu %jd %td\n", i, i, i);
  printf("%f %Lf %f\n", i, d, ld);
  printf("%s %s %p\n", i, vp, i);
  printf("%hhn %n\n", ip, (const int *)ip);
  printf("%d\n", st);
  printf("%d %s\n", i);
  // Each * takes an int from the list before its value, so l serves once as a width and once as a
  // precision.
  printf("%*d %.*f\n", l, i, l, d);
  printf("%*d\n");
  printf("%d\n", i, i);
  printf("");
  // The format ends at its embedded null, so %d is not read and i has no conversion.
  printf("a\0b %d\n", i);
  printf("%y %d\n", i, l);
  printf("%l\n", i);
  printf("50%");
  printf("%-%\n");
  printf("%--d %#d %+s %0-d %+ d %08.3x\n", i, i, str, i, i, i);
  printf("%.3c %5n %hs %Lc\n", i, ip, str, i);
  fprintf(fp, "%d\n", l);
  snprintf(str, 3, "%d\n", l);
  // Each arm is checked as a format of its own: i suits %d but not %s.
  printf(i ? "%d\n" : "%s\n", i);
  printf("%d %u %lu %ld\n", bits.narrow, bits.full, bits.wide, bits.narrow);
  printf("%n", (int *)0);
}
