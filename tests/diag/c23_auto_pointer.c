/* Combines an inferred type with a pointer declarator; C23 inference expects a plain name. */
int main(void) { auto *p = 0; return 0; }
