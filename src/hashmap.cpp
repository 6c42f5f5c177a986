// hashmap.cpp: the string-keyed map used by the whole compiler: open
// addressing, linear probing, tombstones, FNV-1 hashing. Keys are never
// copied, so a token's text can be looked up in place by pointer and length.
#include "vexa.h"

// The self-test and the rebuild checks must stay active in every build type,
// including the ones that define NDEBUG.
#undef NDEBUG
#include <assert.h>

// Rebuild when 70 % of the slots are used (live or tombstone); grow so that
// the live entries fill less than half of the new array.
static const int64_t ПРЕДЕЛ_ЗАГРУЗКИ = 70;
static const int64_t ЗАГРУЗКА_ПОСЛЕ = 50;
// Rebuilding only ever doubles this, so capacities stay powers of two.
static const int НАЧАЛЬНАЯ_ВМЕСТИМОСТЬ = 16;

// Marks a removed entry with a non-null address that no real key has. It is compared but never
// dereferenced.
static char *const НАДГРОБИЕ = reinterpret_cast<char *>(~uintptr_t(0));

static uint64_t хеш_fnv(const char *s, int len) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (int i = 0; i < len; i++) {
    hash *= 0x100000001B3ull;
    // Without the cast, bytes from 0x80 up could sign-extend and flip the upper bits of the hash.
    hash ^= (unsigned char)s[i];
  }
  return hash;
}

// The tombstone test must come before memcmp, which would otherwise read from that address. Equal
// lengths are required first, so "ab" does not match "abc".
static bool ключ_совпадает(HashEntry *entry, const char *key, int keylen) {
  return entry->key && entry->key != НАДГРОБИЕ && entry->key_length == keylen &&
         memcmp(entry->key, key, (size_t)keylen) == 0;
}

static bool запись_жива(HashEntry *entry) {
  return entry->key && entry->key != НАДГРОБИЕ;
}

// The i-th slot of a key's probe sequence, wrapping at the end of the array: with 16 slots and a
// hash that lands on 14, the order is 14, 15, 0, 1.
static HashEntry *слот(HashMap *map, uint64_t hash, int i) {
  return &map->buckets[(hash + (uint64_t)i) % (uint64_t)map->capacity];
}

static HashEntry *найти_запись(HashMap *map, const char *key, int keylen) {
  if (!map->buckets) return nullptr;
  uint64_t hash = хеш_fnv(key, keylen);
  for (int i = 0; i < map->capacity; i++) {
    HashEntry *entry = слот(map, hash, i);
    // An empty slot ends the chain, because an insertion would have used it. Tombstones are not
    // null, so the search goes on past them.
    if (!entry->key) return nullptr;
    if (ключ_совпадает(entry, key, keylen)) return entry;
  }
  // Reached only when no slot is empty and none matches; the load limit normally keeps some slots
  // empty.
  error("internal error at %s:%d", "hashmap", 120);
}

static HashEntry *найти_или_создать(HashMap *map, const char *key, int keylen);

// Moves the live entries to a fresh array, which drops the tombstones. Pointers to entries taken
// before this are invalid afterwards.
static void перестроить(HashMap *map) {
  int активных = 0;
  for (int i = 0; i < map->capacity; i++)
    if (запись_жива(&map->buckets[i])) активных++;

  int64_t новая_вместимость = map->capacity;
  // With 12 live entries in 16 slots the load is 75, so the capacity becomes 32 (load 37). With 5
  // live and 7 tombstones the load is 31, so it stays 16 and only the tombstones go.
  while ((int64_t)активных * 100 / новая_вместимость >= ЗАГРУЗКА_ПОСЛЕ)
    новая_вместимость *= 2;
  assert(новая_вместимость > 0);

  HashMap новая = {};
  новая.buckets = (HashEntry *)выделить((size_t)новая_вместимость, sizeof(HashEntry));
  // On failure the old array stays in place and the map remains usable.
  if (!новая.buckets) return;
  новая.capacity = (int)новая_вместимость;
  for (int i = 0; i < map->capacity; i++) {
    HashEntry *old = &map->buckets[i];
    if (!запись_жива(old)) continue;
    // This cannot start a nested rebuild: the new array was sized to stay under half full.
    HashEntry *entry = найти_или_создать(&новая, old->key, old->key_length);
    entry->value = old->value;
  }
  // Live keys are distinct and the new array has no tombstones, so each one must have taken a new
  // slot.
  assert(новая.использовано == активных);

  free(map->buckets);
  *map = новая;
}

// Returns the entry for the key, claiming a slot if there is none; the caller sets the value. Null
// means the first array could not be allocated.
static HashEntry *найти_или_создать(HashMap *map, const char *key, int keylen) {
  // A zeroed HashMap is a valid empty map; its array is made on first insertion, before the load
  // check divides by the capacity.
  if (!map->buckets) {
    map->buckets = (HashEntry *)выделить(НАЧАЛЬНАЯ_ВМЕСТИМОСТЬ, sizeof(HashEntry));
    if (!map->buckets) return nullptr;
    map->capacity = НАЧАЛЬНАЯ_ВМЕСТИМОСТЬ;
    map->использовано = 0;
  }
  // Must precede probing, since a rebuild moves every entry. In 16 slots, 11 used give 68 and
  // pass, while 12 give 75 and rebuild.
  if ((int64_t)map->использовано * 100 / map->capacity >= ПРЕДЕЛ_ЗАГРУЗКИ) перестроить(map);

  uint64_t hash = хеш_fnv(key, keylen);
  HashEntry *надгробие = nullptr;
  for (int i = 0; i < map->capacity; i++) {
    HashEntry *entry = слот(map, hash, i);
    if (ключ_совпадает(entry, key, keylen)) return entry;
    if (entry->key == НАДГРОБИЕ) {
      // Only remembered for now: the key may still sit further along the chain, and taking this
      // slot at once could store it twice.
      if (!надгробие) надгробие = entry;
      continue;
    }
    if (!entry->key) {
      if (надгробие) {
        entry = надгробие;
      } else {
        // Counts live entries and tombstones together, so reusing a tombstone, which is already
        // counted, adds nothing.
        map->использовано++;
      }
      // The caller's pointer itself is stored, so the text must stay valid and unchanged while the
      // entry is live. Inserting an equal key later keeps this first pointer.
      entry->key = const_cast<char *>(key);
      entry->key_length = keylen;
      return entry;
    }
  }
  if (!надгробие) error("internal error at %s:%d", "hashmap", 170);
  надгробие->key = const_cast<char *>(key);
  надгробие->key_length = keylen;
  return надгробие;
}

// Null means either a missing key or a stored null value.
void *хеш_получить2(HashMap *map, const char *key, int keylen) {
  if (!map || !key || keylen <= 0) return nullptr;
  HashEntry *entry = найти_запись(map, key, keylen);
  return entry ? entry->value : nullptr;
}

void *хеш_получить(HashMap *map, const char *key) {
  if (!map || !key) return nullptr;
  return хеш_получить2(map, key, (int)strlen(key));
}

// Replaces the value of an existing key. Empty keys are ignored, and so is the insertion if the
// first array cannot be allocated.
void хеш_вставить2(HashMap *map, const char *key, int keylen, void *val) {
  if (!map || !key || keylen <= 0) return;
  HashEntry *entry = найти_или_создать(map, key, keylen);
  if (entry) entry->value = val;
}

void хеш_вставить(HashMap *map, const char *key, void *val) {
  if (!map || !key) return;
  хеш_вставить2(map, key, (int)strlen(key), val);
}

void хеш_удалить2(HashMap *map, const char *key, int keylen) {
  if (!map || !key || keylen <= 0) return;
  HashEntry *entry = найти_запись(map, key, keylen);
  // A null key here would cut the chain: if A sits in slot 3 and B, with the same hash slot, in 4,
  // clearing 3 would hide B. The used count stays as it is until a rebuild.
  if (entry) entry->key = НАДГРОБИЕ;
}

void хеш_удалить(HashMap *map, const char *key) {
  if (!map || !key) return;
  хеш_удалить2(map, key, (int)strlen(key));
}

// Calls `visit` on every live entry, in slot order.
void хеш_обойти(HashMap *map, void (*visit)(char *key, void *value, void *ctx), void *ctx) {
  // A visitor may remove entries, but an insertion can rebuild the array and change the slot order
  // mid-walk.
  for (int i = 0; map->buckets && i < map->capacity; i++)
    if (запись_жива(&map->buckets[i])) visit(map->buckets[i].key, map->buckets[i].value, ctx);
}

// The self-test's key strings: the map does not own its keys, so the test
// keeps them here and releases them when it is done.
static StringArray тестовые_ключи;

// Makes a new string on every call, so lookups in the test must match by content rather than by
// pointer.
static char *тестовый_ключ(int ш) {
  char *key = формат("key %d", ш);
  массив_строк_добавить(&тестовые_ключи, key);
  return key;
}

static void вставить_диапазон(HashMap *таблица, int от, int до, int множитель) {
  for (int ш = от; ш < до; ш++)
    хеш_вставить(таблица, тестовый_ключ(ш), (void *)((intptr_t)ш * множитель));
}

// Any multiplier other than 1 is checked as 2.
static void проверить_присутствие(HashMap *таблица, int от, int до, int множитель) {
  for (int ш = от; ш < до; ш++) {
    void *значение = хеш_получить(таблица, тестовый_ключ(ш));
    if (множитель == 1)
      assert((intptr_t)значение == ш);
    else
      assert((intptr_t)значение == ш * 2);
  }
}

static void проверить_отсутствие(HashMap *таблица, int от, int до) {
  for (int ш = от; ш < до; ш++) {
    void *значение = хеш_получить(таблица, тестовый_ключ(ш));
    assert(значение == ((void *)0));
  }
}

void хеш_тест(void) {
  HashMap *таблица = (HashMap *)выделить(1, sizeof(HashMap));
  if (!таблица) {
    fprintf(stderr, "Failed to allocate hashmap for testing\n");
    return;
  }
  printf("Testing hashmap...\n");

  вставить_диапазон(таблица, 0, 5000, 1);
  for (int ш = 1000; ш < 2000; ш++)
    хеш_удалить(таблица, тестовый_ключ(ш));
  // Puts back part of the removed range, so insertion has to work among tombstones.
  вставить_диапазон(таблица, 1500, 1600, 1);
  вставить_диапазон(таблица, 6000, 7000, 1);

  проверить_присутствие(таблица, 0, 1000, 1);
  проверить_отсутствие(таблица, 1000, 1500);
  проверить_присутствие(таблица, 1500, 1600, 1);
  проверить_отсутствие(таблица, 1600, 2000);
  проверить_присутствие(таблица, 2000, 5000, 1);
  проверить_отсутствие(таблица, 5000, 6000);

  // The same keys again with doubled values: insertion must update the existing entries.
  вставить_диапазон(таблица, 6000, 7000, 2);
  проверить_присутствие(таблица, 6000, 7000, 2);
  assert(хеш_получить(таблица, "no such key") == ((void *)0));

  free(таблица->buckets);
  free(таблица);
  массив_строк_освободить(&тестовые_ключи);
  printf("All hashmap tests passed!\n");
}
