/* void is an incomplete type, so no variable can have it. */
int main(void) { void v; return 0; }
