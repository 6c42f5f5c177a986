/* One array of 1099511627776 bytes, 2 to the power 40. */
char a[1L << 40];
