/* Requests an alignment of 3, which is not a power of two. */
int a;
_Alignas(3) int x;
