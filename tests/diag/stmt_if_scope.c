/* The enumerator declared in the condition is gone after the if. */
int f(void) {
  if (sizeof(enum { K = 1 }))
    ;
  return K;
}
