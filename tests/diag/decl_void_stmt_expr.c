/* The statement expression ends in a return statement, so it has no value. */
int main(void) { return ({ return 1; }); }
