/* Two parameter names follow each other without the comma that must part them. */
#define F(a b) a
