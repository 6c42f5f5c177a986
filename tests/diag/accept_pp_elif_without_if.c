/* An #elif follows the declaration with no conditional open. */
int x;
#elif 1
