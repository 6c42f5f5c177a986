// The strong definition that overrides the weak one in real_link_attrs.c.
int overridable(void) { return 2; }
extern int weak_counter;
int peer_reads_weak_counter(void) { return weak_counter; }
