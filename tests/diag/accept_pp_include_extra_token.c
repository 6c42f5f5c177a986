/*
 * A stray token follows the header name, while n needs the header's size_t.
 */
#include <stddef.h> junk
size_t n;
