// Constant conversions and comparisons gcc warns of by default, beside the
// forms that stay silent: a value that fits the width as signed or as
// unsigned, a cast, an expression not evaluated, a null pointer constant.
enum E { A };
signed char narrow(int *p, int i, long l, char c, enum E e) {
  signed char s = 300;
  unsigned char u = -129;
  unsigned char fits = -1;
  char byte = 0xff;
  short h = 1 ? 70000 : 0;
  int cast = (char)300 + (short)70000;
  int wide = 4294967296L;
  int sum = 2147483647 + 1;
  int product = 65536 * 65536 + (2147483647 + 1);
  int skipped = sizeof(2147483647 + 1) + (0 && 2147483647 + 1) + (1 ? 0 : 2147483647 + 1);
  long big = 9223372036854775807L + 1;
  int negated = -(-2147483647 - 1) + -2147483647;
  unsigned wraps = 4294967295u + 1;
  int cmp = (p == 5) + (5 != p) + (p < 3) + (p == 0) + (p == (void *)0) + (p == '\0');
  int ptr = (int)p + (char)p + (long)p + (_Bool)p + (enum E)p;
  char *q = (char *)i + (long)(char *)c + (long)(char *)l + (long)(char *)e + (long)(char *)5;
  (void)q;
  return 200 + s + u + fits + byte + h + cast + wide + sum + product + skipped + big + negated + wraps + cmp +
         ptr;
}
signed char back(void) { return 300; }
