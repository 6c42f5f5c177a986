/* The second argument of __builtin_longjmp has to be 1, not 2. */
void *buf[5];
void f(void) {
  __builtin_longjmp(buf, 2);
}
