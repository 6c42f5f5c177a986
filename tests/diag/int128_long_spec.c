/* __int128 names a complete type alone, as here, and does not combine with long. */
typedef __int128 wide;
long __int128 bad;
