/* 128-bit objects have no atomic operations: refused, not miscompiled. */
_Atomic __int128 counter;
void bump(void) { counter += 1; }
