/* Read as bytes ED A0 80, the wide constant encodes D800, a surrogate. */
long y = L'í €';
