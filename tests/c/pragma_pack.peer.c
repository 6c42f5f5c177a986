/* Built by gcc and linked into pragma_pack.c: gcc writes the packed records
   that vexa code reads back. */
#include "pragma_pack.h"

void pp_fill(struct pp_header *h, struct pp_pair *p) {
  h->tag = 'T';
  h->length = 0x12345678;
  h->kind = -3;
  h->stamp = 0x1122334455667788LL;
  h->flags = 5;
  h->level = 19;
  h->ratio = 2.5;
  p->c = 'p';
  p->h = *h;
  p->h.length = 77;
  p->v[0] = 10;
  p->v[1] = 20;
  p->v[2] = 30;
}
