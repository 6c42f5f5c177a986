/* Built by gcc: reads the objects and calls the external inline definitions
   that decl_unit.c must emit exactly once. */
extern int tent;
int idiom(void);
int plain_idiom(void);
int peer_tent(void) { return tent; }
int peer_idiom(void) { return idiom() + plain_idiom(); }
