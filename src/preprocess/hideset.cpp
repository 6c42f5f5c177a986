// hideset.cpp: the sets of macro names a token may no longer expand. Sets
// are shared, never copied: a set is a list built only through `cons`, which
// returns the one node for a given (name, rest) pair, and unions and
// intersections are remembered, so every token of an expansion points at the
// same set and a token costs no hideset memory of its own.
#include "preprocess/preprocess.h"

// An open-addressing map from a pair of pointers to a pointer.
struct PairSlot {
  const void *a;
  const void *b;
  void *value;
};

struct PairTable {
  PairSlot *slots;
  uint64_t capacity;
  uint64_t count;
};

static PairTable cons_table;
static PairTable union_table;
static PairTable intersect_table;
// Macro name text -> the one copy that hidesets hold, so that membership of
// a name already in hand is a pointer comparison.
static HashMap interned_names;

static uint64_t pair_hash(const void *a, const void *b) {
  uint64_t h = (uint64_t)(uintptr_t)a * 0x9E3779B97F4A7C15ull;
  h ^= (uint64_t)(uintptr_t)b + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  return h ^ (h >> 29);
}

static PairSlot *pair_slot(PairTable *t, const void *a, const void *b) {
  uint64_t mask = t->capacity - 1;
  for (uint64_t i = pair_hash(a, b) & mask;; i = (i + 1) & mask) {
    PairSlot *s = &t->slots[i];
    if (!s->value || (s->a == a && s->b == b)) return s;
  }
}

static void pair_grow(PairTable *t) {
  PairTable bigger = {};
  bigger.capacity = t->capacity ? t->capacity * 2 : 256;
  bigger.slots = (PairSlot *)выделить(bigger.capacity, sizeof(PairSlot));
  for (uint64_t i = 0; i < t->capacity; i++)
    if (t->slots[i].value) *pair_slot(&bigger, t->slots[i].a, t->slots[i].b) = t->slots[i];
  bigger.count = t->count;
  free(t->slots);
  *t = bigger;
}

static void *pair_get(PairTable *t, const void *a, const void *b) {
  return t->capacity ? pair_slot(t, a, b)->value : nullptr;
}

static void pair_put(PairTable *t, const void *a, const void *b, void *value) {
  if ((t->count + 1) * 2 > t->capacity) pair_grow(t);
  PairSlot *s = pair_slot(t, a, b);
  if (!s->value) t->count++;
  *s = PairSlot{a, b, value};
}

static void pair_reset(PairTable *t) {
  free(t->slots);
  *t = PairTable{};
}

static char *intern_name(char *name) {
  char *found = (char *)хеш_получить(&interned_names, name);
  if (found) return found;
  char *copy = pp_strndup(name, strlen(name));
  хеш_вставить(&interned_names, copy, copy);
  return copy;
}

// The node `name` before `rest`; `name` is interned.
static Hideset *cons(char *name, Hideset *rest) {
  Hideset *hs = (Hideset *)pair_get(&cons_table, name, rest);
  if (hs) return hs;
  hs = (Hideset *)pp_alloc(sizeof(Hideset));
  hs->name = name;
  hs->next = rest;
  pair_put(&cons_table, name, rest, hs);
  return hs;
}

static bool has_name(Hideset *hs, char *name) {
  for (; hs; hs = hs->next)
    if (hs->name == name) return true;
  return false;
}

static int set_size(Hideset *hs) {
  int n = 0;
  for (; hs; hs = hs->next)
    n++;
  return n;
}

Hideset *create_hideset(char *name) {
  return cons(intern_name(name), nullptr);
}

// The names of the smaller set that the larger lacks go in front of the
// larger one, so adding one name to a set of any size makes one node.
Hideset *merge_hidesets(Hideset *a, Hideset *b) {
  if (!a) return b;
  if (!b || a == b) return a;
  Hideset *hs = (Hideset *)pair_get(&union_table, a, b);
  if (hs) return hs;
  Hideset *small = a, *large = b;
  if (set_size(a) > set_size(b)) small = b, large = a;
  hs = large;
  for (Hideset *s = small; s; s = s->next)
    if (!has_name(large, s->name)) hs = cons(s->name, hs);
  pair_put(&union_table, a, b, hs);
  return hs;
}

Hideset *intersect_hidesets(Hideset *a, Hideset *b) {
  if (!a || !b) return nullptr;
  if (a == b) return a;
  Hideset *hs = (Hideset *)pair_get(&intersect_table, a, b);
  if (hs) return hs;
  for (Hideset *s = a; s; s = s->next)
    if (has_name(b, s->name)) hs = cons(s->name, hs);
  // An empty result cannot be told from a missing entry; it is cheap to
  // compute again.
  if (hs) pair_put(&intersect_table, a, b, hs);
  return hs;
}

bool hideset_has_element(Hideset *hs, char *text, int len) {
  for (; hs; hs = hs->next)
    if (!strncmp(hs->name, text, len) && hs->name[len] == '\0') return true;
  return false;
}

Token *attach_hideset(Token *list, Hideset *hs) {
  Token head = {};
  Token *cur = &head;
  for (; list; list = list->next) {
    Token *t = duplicate_token(list);
    t->hideset = merge_hidesets(t->hideset, hs);
    cur = cur->next = t;
  }
  return head.next;
}

void reset_hidesets(void) {
  pair_reset(&cons_table);
  pair_reset(&union_table);
  pair_reset(&intersect_table);
  reset_map(&interned_names);
}
