/* Asks for a hardened boolean stored as 0 and 1. */
typedef int flag __attribute__((__hardbool__(0, 1)));
