// flags: -fPIC
/* lex_dollar_names.c again, with the position-independent address forms. */
#include "lex_dollar_names.c"
