/* struct S has no definition, so the size of s is unknown. */
int main(void) { struct S s; return 0; }
