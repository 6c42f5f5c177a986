/* D800 is a surrogate, which a universal character name may not denote. */
int c = '\uD800';
