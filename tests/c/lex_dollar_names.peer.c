/* gcc's half of lex_dollar_names.c: symbols with '$' in both directions. */
int $peer_value = 41;
int $from_vexa(int x);
int $peer_twice(int x) { return x == 5 ? $from_vexa(5) : 2 * x; }
