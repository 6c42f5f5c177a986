/* __has_include belongs in #if and #elif conditions, not in an ordinary initializer. */
int x = __has_include(<stddef.h>);
