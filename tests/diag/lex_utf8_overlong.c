/* Read as bytes C0 AF, the characters after x spell 2F in two bytes where one is enough. */
int xÀ¯ = 1;
