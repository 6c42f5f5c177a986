/*
 * The number is one above 2147483647, the largest that #line may set.
 */
#line 2147483648 "big.c"
int x;
