/* Alongside "memory", the clobber list has "rqx", no x86-64 register. */
void f(void) {
  asm volatile("" : : : "memory", "rqx");
}
