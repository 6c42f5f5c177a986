/* F takes one argument, and the comma in the call makes two. */
#define F(a) a
int x = F(1, 2);
