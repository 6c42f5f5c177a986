/* The second parameter is a number where an identifier is required. */
#define F(a, 1) a
