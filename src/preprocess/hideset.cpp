// hideset.cpp: the sets of macro names a token may no longer expand. Sets
// are shared, never copied: a set is a list built only through `cons`, which
// returns the one node for a given (name, rest) pair, and unions and
// intersections are remembered, so every token of an expansion points at the
// same set and a token costs no hideset memory of its own. Chains of macros
// make sets of thousands of names; membership and the common union (a set
// with names added in front) stay logarithmic in the size of the set.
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
// Every set by its id, so a token holds a 32-bit number for its set; id 0
// is the empty set.
static Hideset **sets_by_id;
static uint32_t set_count = 1, set_capacity;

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

// An interned name: the nodes made for it, newest first, and how many; the
// text follows the record, so the record is found from the text pointer.
struct NameRecord {
  Hideset *nodes;
  int64_t count;
};

static NameRecord *record_of(char *name) {
  return (NameRecord *)name - 1;
}

static char *intern_name(const char *text, int len) {
  char *found = (char *)хеш_получить2(&interned_names, text, len);
  if (found) return found;
  NameRecord *rec = (NameRecord *)pp_alloc(sizeof(NameRecord) + (size_t)len + 1);
  char *copy = (char *)(rec + 1);
  memcpy(copy, text, (size_t)len);
  хеш_вставить2(&interned_names, copy, len, copy);
  return copy;
}

static int64_t size_of(Hideset *hs) {
  return hs ? hs->size : 0;
}

static Hideset *jump_of(Hideset *hs) {
  return hs ? hs->jump : nullptr;
}

// The node made for `name` before `rest`; `name` is interned. The jump
// pointers follow the skew-binary scheme: a node jumps twice as far as its
// parent when the parent's two jumps are of equal length.
static Hideset *cons(char *name, Hideset *rest) {
  Hideset *hs = (Hideset *)pair_get(&cons_table, name, rest);
  if (hs) return hs;
  hs = (Hideset *)pp_alloc(sizeof(Hideset));
  hs->name = name;
  hs->next = rest;
  hs->size = size_of(rest) + 1;
  Hideset *j = jump_of(rest);
  if (rest && size_of(rest) - size_of(j) == size_of(j) - size_of(jump_of(j)))
    hs->jump = jump_of(j);
  else
    hs->jump = rest;
  NameRecord *rec = record_of(name);
  hs->same_name = rec->nodes;
  rec->nodes = hs;
  if (set_count >= set_capacity) {
    if (set_capacity > UINT32_MAX / 2) нехватка_памяти();
    set_capacity = set_capacity ? set_capacity * 2 : 256;
    sets_by_id = (Hideset **)перевыделить(sets_by_id, set_capacity, sizeof(Hideset *));
  }
  hs->id = set_count;
  sets_by_id[set_count++] = hs;
  rec->count++;
  pair_put(&cons_table, name, rest, hs);
  return hs;
}

// The node of `hs` that has `size` nodes from it to the end.
static Hideset *node_of_size(Hideset *hs, int64_t size) {
  while (hs && hs->size > size)
    hs = size_of(hs->jump) >= size ? hs->jump : hs->next;
  return hs;
}

// True when the list `part` is the tail of `whole`, so every name of `part`
// is in `whole`: one expansion inside another adds names in front of the
// outer set, and this spares walking the outer set name by name.
static bool is_tail(Hideset *part, Hideset *whole) {
  return part && whole && part->size <= whole->size && node_of_size(whole, part->size) == part;
}

// A short set is walked; in a long one each node made for the name is
// looked for at its place, when the name has fewer nodes than the set.
static bool has_name(Hideset *hs, char *name) {
  if (!hs) return false;
  NameRecord *rec = record_of(name);
  if (hs->size <= 16 || rec->count * 16 >= hs->size) {
    for (; hs; hs = hs->next)
      if (hs->name == name) return true;
    return false;
  }
  for (Hideset *n = rec->nodes; n; n = n->same_name)
    if (n->size <= hs->size && node_of_size(hs, n->size) == n) return true;
  return false;
}

Hideset *create_hideset(char *name) {
  return cons(intern_name(name, (int)strlen(name)), nullptr);
}

// The names of the smaller set that the larger lacks go in front of the
// larger one, so adding one name to a set of any size makes one node.
Hideset *merge_hidesets(Hideset *a, Hideset *b) {
  if (!a) return b;
  if (!b || a == b) return a;
  Hideset *hs = (Hideset *)pair_get(&union_table, a, b);
  if (hs) return hs;
  Hideset *small = a, *large = b;
  if (a->size > b->size) small = b, large = a;
  hs = large;
  if (!is_tail(small, large))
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
  if (is_tail(a, b)) return a;
  if (is_tail(b, a)) return b;
  for (Hideset *s = a; s; s = s->next)
    if (has_name(b, s->name)) hs = cons(s->name, hs);
  // An empty result cannot be told from a missing entry; it is cheap to
  // compute again.
  if (hs) pair_put(&intersect_table, a, b, hs);
  return hs;
}

// A name never interned is in no set.
bool hideset_has_element(Hideset *hs, char *text, int len) {
  if (!hs) return false;
  char *name = (char *)хеш_получить2(&interned_names, text, len);
  return name && has_name(hs, name);
}

Token *attach_hideset(Token *list, Hideset *hs) {
  Token head = {};
  Token *cur = &head;
  for (; list; list = list->next) {
    Token *t = duplicate_token(list);
    set_hideset(t, merge_hidesets(hideset_of(t), hs));
    cur = cur->next = t;
  }
  return head.next;
}

Hideset *hideset_of(Token *tok) {
  return tok->hideset ? sets_by_id[tok->hideset] : nullptr;
}

void set_hideset(Token *tok, Hideset *hs) {
  tok->hideset = hs ? hs->id : 0;
}

void reset_hidesets(void) {
  free(sets_by_id);
  sets_by_id = nullptr;
  set_count = 1;
  set_capacity = 0;
  pair_reset(&cons_table);
  pair_reset(&union_table);
  pair_reset(&intersect_table);
  reset_map(&interned_names);
}
