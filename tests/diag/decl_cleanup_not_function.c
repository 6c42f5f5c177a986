/* The cleanup attribute must name a function, and done is an int. */
int done;
void f(void) {
  int x __attribute__((cleanup(done))) = 1;
}
