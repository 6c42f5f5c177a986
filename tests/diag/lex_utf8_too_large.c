/* The bytes of this UTF-32 string encode a value above 10FFFF, the last code point. */
int z = U"ô€€";
