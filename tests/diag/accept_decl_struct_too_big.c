/* The members add up to 2147483649 bytes, just beyond the range of int. */
struct s {
  char a[0x7fffffff];
  char b[2];
};
int n = sizeof(struct s);
