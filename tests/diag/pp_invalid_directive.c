/* foo is no directive name, and no skipped group surrounds it. */
int x;
#foo bar
