// Unit tests of HashMap: FNV-1 slot placement, the 70 % rebuild trigger,
// tombstones in probe sequences, keys given by pointer and length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexa.h"

// An all-ones address that no real key can have. It marks a removed slot and is compared as a
// pointer; passing it to strcmp would read unmapped memory, so the helpers below test for it
// first.
static char *const TOMBSTONE = reinterpret_cast<char *>(~uintptr_t(0));

// FNV-1 as the map must compute it: multiply first, then xor the byte.
static uint64_t fnv1(const std::string &s) {
  uint64_t h = 0xCBF29CE484222325ull;
  // The byte type must be unsigned: a signed char of 0x80 or more would sign-extend in the xor and
  // flip the upper 56 bits of the hash.
  for (unsigned char c : s) {
    // The product wraps modulo 2^64, which is defined for unsigned types and is part of the hash.
    h *= 0x100000001B3ull;
    h ^= c;
  }
  return h;
}

// Makes a recognisable value out of a small number; the pointer is compared and not dereferenced.
// val(0) is nullptr, the same answer as a lookup that finds nothing.
static void *val(intptr_t n) {
  return (void *)n;
}

// Keys live as long as the test: the map keeps the caller's pointers.
struct Keys {
  std::vector<std::string> store;
  // Growth of the vector would move the strings, and short ones keep their characters inside the
  // object, so pointers already handed out would dangle. The largest test makes 900 keys, below
  // the 1000 reserved here.
  Keys() { store.reserve(1000); }
  const char *make(const std::string &s) {
    store.push_back(s);
    return store.back().c_str();
  }
};

// Scans the slots from 0 upwards instead of hashing, so it shows where the map really put a key.
// The key in the slot must be NUL-terminated because strcmp reads it. A map without storage has
// capacity 0 and gives -1.
static int slot_of(HashMap *map, const char *key) {
  for (int i = 0; i < map->capacity; i++) {
    HashEntry *e = &map->buckets[i];
    if (e->key && e->key != TOMBSTONE && strcmp(e->key, key) == 0) return i;
  }
  return -1;
}

static int count_slots(HashMap *map, bool tombstones) {
  int n = 0;
  for (int i = 0; i < map->capacity; i++) {
    char *key = map->buckets[i].key;
    // A slot is empty (null key), a tombstone or live; the flag picks which of the last two is
    // counted, and empty slots count for neither.
    if (tombstones ? key == TOMBSTONE : key && key != TOMBSTONE) n++;
  }
  return n;
}

TEST(HashMap, KeyLandsInItsFnv1Slot) {
  HashMap map = {};
  хеш_вставить(&map, "alpha", val(1));
  // Fatal on failure, because the slot expected below is computed modulo 16.
  ASSERT_EQ(map.capacity, 16);
  EXPECT_EQ(slot_of(&map, "alpha"), (int)(fnv1("alpha") % 16));
  EXPECT_EQ(map.использовано, 1);
  // Only the slot array is released: the keys are literals and the values are plain numbers.
  free(map.buckets);
}

TEST(HashMap, LengthKeyInsideALongerBufferMatchesTheCString) {
  HashMap map = {};
  const char *buffer = "int main_loop";
  // The key is followed by "_loop" and not by a terminator, so the map has to keep the length and
  // compare by it.
  хеш_вставить2(&map, buffer + 4, 4, val(7)); // "main"
  EXPECT_EQ(хеш_получить(&map, "main"), val(7));
  EXPECT_EQ(хеш_получить(&map, "main_loop"), nullptr);
  EXPECT_EQ(хеш_получить2(&map, "mainly", 4), val(7));
  EXPECT_EQ(хеш_получить2(&map, "mai", 3), nullptr);
  хеш_удалить2(&map, "main!", 4);
  EXPECT_EQ(хеш_получить(&map, "main"), nullptr);
  free(map.buckets);
}

TEST(HashMap, ReplacingAPresentKeyKeepsTheUsedCount) {
  HashMap map = {};
  хеш_вставить(&map, "k", val(1));
  хеш_вставить(&map, "k", val(2));
  EXPECT_EQ(хеш_получить(&map, "k"), val(2));
  EXPECT_EQ(map.использовано, 1);
  free(map.buckets);
}

// The load is measured before an insertion, in whole percent: 11 * 100 / 16 is 68 and passes, 12 *
// 100 / 16 is 75 and reaches the limit of 70. So the twelfth key still fits into 16 slots and the
// thirteenth moves all entries first.
TEST(HashMap, ThirteenthInsertionRebuildsToThirtyTwoSlots) {
  HashMap map = {};
  Keys keys;
  for (int i = 0; i < 12; i++)
    хеш_вставить(&map, keys.make("key" + std::to_string(i)), val(i));
  EXPECT_EQ(map.capacity, 16); // the 12th saw 11 used: 68 %
  EXPECT_EQ(map.использовано, 12);
  хеш_вставить(&map, keys.make("key12"), val(12));
  EXPECT_EQ(map.capacity, 32); // the 13th saw 12 used: 75 %
  EXPECT_EQ(map.использовано, 13);
  for (int i = 0; i < 13; i++) {
    std::string k = "key" + std::to_string(i);
    EXPECT_EQ(хеш_получить(&map, k.c_str()), val(i)) << k;
    // Needed for key0, whose value val(0) is nullptr: the lookup above would pass even if the
    // rebuild had lost it.
    EXPECT_EQ(slot_of(&map, k.c_str()) >= 0, true);
  }
  free(map.buckets);
}

TEST(HashMap, RemoveThenReinsertHoldsOneEntry) {
  HashMap map = {};
  хеш_вставить(&map, "x", val(1));
  хеш_удалить(&map, "x");
  EXPECT_EQ(хеш_получить(&map, "x"), nullptr);
  хеш_вставить(&map, "x", val(2));
  EXPECT_EQ(хеш_получить(&map, "x"), val(2));
  EXPECT_EQ(count_slots(&map, false), 1);
  EXPECT_EQ(map.использовано, 1); // the tombstone was reused
  хеш_удалить(&map, "x");
  EXPECT_EQ(хеш_получить(&map, "x"), nullptr);
  free(map.buckets);
}

TEST(HashMap, KeyBehindATombstoneIsFoundReplacedInPlaceAndRemoved) {
  // Two keys that start probing at the same slot of a 16-slot map.
  Keys keys;
  const char *first = nullptr, *second = nullptr;
  uint64_t want = fnv1("c0") % 16;
  first = keys.make("c0");
  // Tries c1, c2 and so on until one hashes to the same start slot, which about one key in sixteen
  // does. The names are searched for, so the test needs no precomputed collision.
  for (int i = 1; !second; i++) {
    std::string k = "c" + std::to_string(i);
    if (fnv1(k) % 16 == want) second = keys.make(k);
  }
  HashMap map = {};
  хеш_вставить(&map, first, val(1));
  хеш_вставить(&map, second, val(2));
  int behind = slot_of(&map, second);
  // Probing goes one slot at a time and wraps round: a start slot of 15 would put the second key
  // in slot 0.
  EXPECT_EQ(behind, (int)((want + 1) % 16));
  хеш_удалить(&map, first);
  // The slot must not become empty, since an empty slot ends a probe and the second key behind it
  // would be lost.
  EXPECT_EQ(map.buckets[want].key, TOMBSTONE);
  EXPECT_EQ(хеш_получить(&map, second), val(2));

  хеш_вставить(&map, second, val(3)); // present: replaced where it is
  EXPECT_EQ(slot_of(&map, second), behind);
  // An insertion may not settle in the first tombstone before it has probed on for the key.
  // Otherwise the second key would stand in two slots, and removing one would bring the old value
  // back.
  EXPECT_EQ(map.buckets[want].key, TOMBSTONE);
  EXPECT_EQ(хеш_получить(&map, second), val(3));
  хеш_удалить(&map, second);
  EXPECT_EQ(хеш_получить(&map, second), nullptr);

  // A new key of the same start slot goes into the first tombstone.
  хеш_вставить(&map, first, val(4));
  EXPECT_EQ(slot_of(&map, first), (int)want);
  // Both slots stay counted: the start slot is live again and the one behind it is a tombstone.
  EXPECT_EQ(map.использовано, 2);
  free(map.buckets);
}

TEST(HashMap, RebuildAfterManyRemovalsKeepsCapacityAndDropsTombstones) {
  HashMap map = {};
  Keys keys;
  // Eleven keys leave the load at 68 %, so the next insertion still does not rebuild.
  for (int i = 0; i < 11; i++)
    хеш_вставить(&map, keys.make("r" + std::to_string(i)), val(i));
  for (int i = 0; i < 10; i++)
    хеш_удалить(&map, ("r" + std::to_string(i)).c_str());
  EXPECT_EQ(map.использовано, 11); // removals leave tombstones counted
  EXPECT_EQ(count_slots(&map, true), 10);

  // A key whose first probe is an empty slot takes that slot: 12 used.
  const char *fresh = nullptr;
  // The search ends because at least five of the 16 slots are empty. A key that met a tombstone
  // first would reuse it and leave the count at 11.
  for (int i = 0; !fresh; i++) {
    std::string k = "s" + std::to_string(i);
    if (!map.buckets[fnv1(k) % 16].key) fresh = keys.make(k);
  }
  хеш_вставить(&map, fresh, val(100));
  EXPECT_EQ(map.использовано, 12);
  EXPECT_EQ(map.capacity, 16);

  // 12 used is 75 %: this insertion rebuilds, with only two live entries.
  хеш_вставить(&map, keys.make("last"), val(101));
  // The new size follows from the live entries, not the used slots: 2 live of 16 need no growth,
  // while 12 live ones doubled the map in the test above.
  EXPECT_EQ(map.capacity, 16);
  EXPECT_EQ(count_slots(&map, true), 0);
  // The live entries are r10, the fresh key and "last".
  EXPECT_EQ(map.использовано, 3);
  EXPECT_EQ(хеш_получить(&map, "r10"), val(10));
  EXPECT_EQ(хеш_получить(&map, fresh), val(100));
  EXPECT_EQ(хеш_получить(&map, "last"), val(101));
  EXPECT_EQ(хеш_получить(&map, "r3"), nullptr);
  free(map.buckets);
}

TEST(HashMap, GrowsAndKeepsEveryValueUnderManyInsertions) {
  HashMap map = {};
  Keys keys;
  // Values start at 1 so that no stored value equals the nullptr of a missing key.
  for (int i = 0; i < 900; i++)
    хеш_вставить(&map, keys.make("n" + std::to_string(i)), val(i + 1));
  // With 900 entries a capacity of 1024 would give 87 and 2048 gives 43. The bound is not true
  // after every insertion, as the load is checked beforehand: 12 keys in 16 slots stand at 75.
  EXPECT_LT((int64_t)map.использовано * 100 / map.capacity, 70);
  for (int i = 0; i < 900; i++)
    ASSERT_EQ(хеш_получить(&map, ("n" + std::to_string(i)).c_str()), val(i + 1));
  free(map.buckets);
}

TEST(HashMap, NullMapsNullKeysAndEmptyKeysAreIgnored) {
  HashMap map = {};
  EXPECT_EQ(хеш_получить(&map, "absent"), nullptr); // no storage yet
  хеш_вставить(&map, "", val(1));
  хеш_вставить2(&map, "abc", 0, val(1));
  хеш_вставить2(&map, "abc", -1, val(1));
  хеш_вставить(&map, nullptr, val(1));
  EXPECT_EQ(map.buckets, nullptr); // nothing was stored
  хеш_вставить(nullptr, "k", val(1));
  EXPECT_EQ(хеш_получить(nullptr, "k"), nullptr);
  EXPECT_EQ(хеш_получить(&map, nullptr), nullptr);
  EXPECT_EQ(хеш_получить2(&map, "k", 0), nullptr);
  хеш_удалить(nullptr, "k");
  хеш_удалить(&map, nullptr);
  хеш_вставить(&map, "k", val(5));
  EXPECT_EQ(хеш_получить(&map, ""), nullptr);
  // A zero length must not act as a prefix that matches everything; the lookup below shows that
  // "k" survived.
  хеш_удалить2(&map, "k", 0);
  EXPECT_EQ(хеш_получить(&map, "k"), val(5));
  free(map.buckets);
}

TEST(HashMap, SelfTestPrintsItsTwoLines) {
  testing::internal::CaptureStdout();
  хеш_тест();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Testing hashmap...\nAll hashmap tests passed!\n");
}
