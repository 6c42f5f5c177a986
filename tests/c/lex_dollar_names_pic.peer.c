#include "lex_dollar_names.peer.c"
