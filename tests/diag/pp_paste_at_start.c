/* ## begins the replacement list, so there is no left operand to paste. */
#define P(x) ## x
int y = P(1);
