/* The variable e needs a complete type, and enum Nowhere is only declared. */
enum Nowhere;
void f(void) { enum Nowhere e; }
