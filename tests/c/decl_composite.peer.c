/* Built by gcc: the object decl_composite.c defines has four elements. */
extern int merged[4];
int peer_merged_sum(void) { return merged[0] + merged[1] + merged[2] + merged[3]; }
