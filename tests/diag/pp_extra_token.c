/* Words trail after #ifdef X and #endif, while X itself still expands to 1. */
#define X 1
#ifdef X junk
#endif trailing
int x = X;
