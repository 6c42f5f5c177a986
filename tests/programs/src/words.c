/* Word statistics over generated text: a chained hash table with resizing,
   singly and doubly linked lists, and a sorted report. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counts 20,000 pseudo-random words in a chained hash table, then prints figures on the table, the
   words and two linked lists. table_add does the counting and calls table_grow when the load
   passes three quarters. main then removes a few words, sorts pointers to the remaining entries
   and re-threads those same entries through their next fields. That breaks up the bucket chains,
   so table lookups have to come before it. */
typedef struct Entry {
  char *word;
  int count;
  unsigned hash;
  struct Entry *next;
} Entry;

typedef struct {
  Entry **buckets;
  /* size must stay a power of two, because slots are picked with hash & (size - 1); main starts at
     8 and table_grow doubles it. */
  unsigned size, used, resizes;
} Table;

typedef struct DNode {
  int value;
  struct DNode *prev, *next;
} DNode;

static unsigned fnv1a(const char *s) {
  unsigned h = 2166136261u;
  for (; *s; s++) {
    h ^= (unsigned char)*s;
    h *= 16777619u;
  }
  return h;
}

static void table_init(Table *t, unsigned size) {
  t->size = size;
  t->used = 0;
  t->resizes = 0;
  t->buckets = calloc(size, sizeof(Entry *));
}

static void table_grow(Table *t) {
  unsigned size = t->size * 2;
  Entry **nb = calloc(size, sizeof(Entry *));
  for (unsigned i = 0; i < t->size; i++) {
    Entry *e = t->buckets[i];
    while (e) {
      Entry *next = e->next;
      /* One more hash bit counts now: hash 13 sits in slot 5 of 8 but in slot 13 of 16. The stored
         hash saves reading the word again. */
      unsigned slot = e->hash & (size - 1);
      e->next = nb[slot];
      nb[slot] = e;
      e = next;
    }
  }
  free(t->buckets);
  t->buckets = nb;
  t->size = size;
  t->resizes++;
}

static Entry *table_add(Table *t, const char *word) {
  unsigned h = fnv1a(word);
  Entry **slot = &t->buckets[h & (t->size - 1)];
  for (Entry *e = *slot; e; e = e->next)
    if (e->hash == h && !strcmp(e->word, word)) {
      e->count++;
      return e;
    }
  Entry *e = malloc(sizeof *e);
  e->word = strdup(word);
  e->count = 1;
  e->hash = h;
  e->next = *slot;
  *slot = e;
  /* With 8 buckets the sixth word gives 24 > 24, which is false, and the seventh 28 > 24, so the
     table grows to 16. Growing relinks entries without reallocating them, so e stays valid to
     return. */
  if (++t->used * 4 > t->size * 3)
    table_grow(t);
  return e;
}

static int table_remove(Table *t, const char *word) {
  unsigned h = fnv1a(word);
  /* p points at the link leading to an entry, so the first entry of a chain is unlinked like a
     later one. */
  for (Entry **p = &t->buckets[h & (t->size - 1)]; *p; p = &(*p)->next) {
    if (!strcmp((*p)->word, word)) {
      Entry *dead = *p;
      *p = dead->next;
      free(dead->word);
      free(dead);
      t->used--;
      return 1;
    }
  }
  return 0;
}

/* Higher counts come first and ties follow strcmp. Words in the table are distinct, so the order
   does not depend on how qsort places equal elements. */
static int by_count(const void *a, const void *b) {
  const Entry *x = *(Entry *const *)a, *y = *(Entry *const *)b;
  if (x->count != y->count)
    return y->count - x->count;
  return strcmp(x->word, y->word);
}

static const char *syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "ze", "qu"};

/* Must not be zero, or the shifts and XORs would yield zero forever. */
static unsigned state = 2024;
static unsigned next_rand(void) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

static void make_word(char *buf) {
  /* One to three two-letter syllables need at most seven bytes with the NUL. Successive parts
     choose among 4, 7 and 10 syllables, which allows at most 4 + 28 + 280 = 312 distinct words. */
  int parts = 1 + next_rand() % 3;
  buf[0] = 0;
  for (int i = 0; i < parts; i++)
    strcat(buf, syllables[next_rand() % 10 % (4 + i * 3)]);
}

static DNode *dlist_insert_sorted(DNode *head, int value) {
  DNode *n = calloc(1, sizeof *n);
  n->value = value;
  if (!head || value < head->value) {
    n->next = head;
    if (head)
      head->prev = n;
    return n;
  }
  /* Stops at the last node not above value, so equal values keep their insertion order. */
  DNode *p = head;
  while (p->next && p->next->value <= value)
    p = p->next;
  n->next = p->next;
  n->prev = p;
  if (p->next)
    p->next->prev = n;
  p->next = n;
  return head;
}

static Entry *reverse(Entry *list) {
  Entry *prev = 0;
  while (list) {
    Entry *next = list->next;
    list->next = prev;
    prev = list;
    list = next;
  }
  return prev;
}

int main(void) {
  Table t;
  table_init(&t, 8);
  char word[32];
  long total_len = 0;
  for (int i = 0; i < 20000; i++) {
    make_word(word);
    total_len += strlen(word);
    table_add(&t, word);
  }
  printf("distinct %u, buckets %u, resizes %u, letters %ld\n", t.used, t.size, t.resizes,
         total_len);
  unsigned longest = 0, empty = 0;
  for (unsigned i = 0; i < t.size; i++) {
    unsigned len = 0;
    for (Entry *e = t.buckets[i]; e; e = e->next)
      len++;
    if (len > longest)
      longest = len;
    empty += len == 0;
  }
  printf("longest chain %u, empty buckets %u\n", longest, empty);
  const char *gone[] = {"ka", "lolo", "zzz", "mi"};
  for (int i = 0; i < 4; i++)
    printf("remove %s: %d\n", gone[i], table_remove(&t, gone[i]));
  Entry **all = malloc(t.used * sizeof *all);
  unsigned n = 0;
  for (unsigned i = 0; i < t.size; i++)
    for (Entry *e = t.buckets[i]; e; e = e->next)
      all[n++] = e;
  qsort(all, n, sizeof *all, by_count);
  for (unsigned i = 0; i < 12 && i < n; i++)
    printf("%2u. %-10s %5d  %08x\n", i + 1, all[i]->word, all[i]->count, all[i]->hash);
  printf("rarest: %s (%d)\n", all[n - 1]->word, all[n - 1]->count);
  /* Re-thread the sorted entries into one list, reverse it and walk it. */
  for (unsigned i = 0; i + 1 < n; i++)
    all[i]->next = all[i + 1];
  /* The last entry still holds its old bucket link, which could lead back into the list, so it is
     cut before reverse walks it. */
  all[n - 1]->next = 0;
  Entry *rev = reverse(all[0]);
  int shown = 0;
  for (Entry *e = rev; e && shown < 5; e = e->next, shown++)
    printf("reversed %d: %s %d\n", shown, e->word, e->count);
  DNode *head = 0;
  for (int i = 0; i < 200; i++)
    head = dlist_insert_sorted(head, (int)(next_rand() % 1000) - 500);
  long checksum = 0;
  int count = 0;
  DNode *tail = head;
  for (DNode *p = head; p; p = p->next, count++) {
    checksum = checksum * 31 + p->value;
    checksum %= 1000000007;
    tail = p;
  }
  int backwards = 0;
  for (DNode *p = tail; p; p = p->prev)
    backwards++;
  printf("dlist: %d nodes (%d backwards), min %d, max %d, checksum %ld\n", count, backwards,
         head->value, tail->value, checksum);
  return 0;
}
