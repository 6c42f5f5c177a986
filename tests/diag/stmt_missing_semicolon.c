/* The closing brace arrives before the semicolon that ends the return statement. */
int f(int x) {
  return x
}
