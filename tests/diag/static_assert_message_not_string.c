/* The condition holds, but the message must be a string literal, and 42 is a number. */
_Static_assert(1, 42);
