/* Without negative enumerators gcc bases enum e on unsigned int, so two associations name
   compatible types. */
enum e { A, B };
int f(unsigned u) {
  return _Generic(u, enum e: 1, char *: 2, unsigned int: 3);
}
