/* Names a zero-width bit-field, though C allows that width only without a name. */
struct s {
  int a : 0;
};
