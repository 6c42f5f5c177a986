/* H expands to a bare word, neither a quoted name nor one in angle brackets. */
#define H nothing
#include H
