/* More temporaries pending around a setjmp call than its shadow region keeps. */
typedef long jmp_buf[25];
int _setjmp(long *env);
jmp_buf env;
int f(void) {
  return (((((((((((((((((((((((((((((((((_setjmp(env) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1) + 1);
}
