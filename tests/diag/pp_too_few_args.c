/* F takes two arguments and the call passes one. */
#define F(a, b) a
int x = F(1);
