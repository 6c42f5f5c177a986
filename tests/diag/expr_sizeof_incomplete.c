/* struct later is only declared, so sizeof has no size to give. */
struct later;
unsigned long f(void) { return sizeof(struct later); }
