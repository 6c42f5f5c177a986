/* An assertion without a message among struct members; with a 4-byte int, 4 > 4 is false. */
struct header {
  int len;
  _Static_assert(sizeof(int) > 4);
};
