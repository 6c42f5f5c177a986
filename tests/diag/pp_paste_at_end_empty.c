/* ## ends the replacement list without a right operand, whatever argument the call passes. */
#define P(x) x ##
int y = P();
