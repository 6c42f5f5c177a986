int main(void) { void *p = 0; *p; return 0; }
