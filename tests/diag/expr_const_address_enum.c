/* An enumerator needs an integer constant, and an address is none. */
int x;
enum { E = (long)&x };
