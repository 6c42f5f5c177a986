// Unit tests of the string helpers and StringArray: growth, insertion and
// removal at the edges, ownership of removed strings, null handling.
#include <gtest/gtest.h>

#include "vexa.h"

// The array frees the strings it holds, so what it is to keep must come from the heap. Bare
// literals are passed where a call has to refuse them, or where the test releases the storage by
// hand.
static char *dup(const char *s) {
  return строка_дублировать(s);
}

TEST(StringArray, GrowsFromEightByDoublingAndNullsNewSlots) {
  StringArray arr = {};
  массив_строк_добавить(&arr, dup("0"));
  EXPECT_EQ(arr.capacity, 8);
  EXPECT_EQ(arr.count, 1);
  // Fills the eight slots exactly; the append after the loop is the one that must grow the array.
  for (int i = 1; i < 8; i++)
    массив_строк_добавить(&arr, dup("x"));
  EXPECT_EQ(arr.capacity, 8);
  массив_строк_добавить(&arr, dup("8"));
  EXPECT_EQ(arr.capacity, 16);
  EXPECT_EQ(arr.count, 9);
  EXPECT_STREQ(arr.items[8], "8");
  // Slots beyond the count must read as null even after the storage was enlarged, where realloc
  // alone would leave them undefined.
  for (int i = 9; i < 16; i++)
    EXPECT_EQ(arr.items[i], nullptr) << "slot " << i;
  EXPECT_EQ(массив_строк_освободить(&arr), 0);
  EXPECT_EQ(arr.items, nullptr);
  EXPECT_EQ(arr.count, 0);
  EXPECT_EQ(arr.capacity, 0);
}

TEST(StringArray, AppendAcceptsNullStringAndIgnoresNullArray) {
  StringArray arr = {};
  массив_строк_добавить(&arr, nullptr);
  EXPECT_EQ(arr.count, 1);
  // A stored null counts as an element, so the getter's answer looks the same as for an index out
  // of range; the count tells them apart.
  EXPECT_EQ(массив_строк_получить(&arr, 0), nullptr);
  массив_строк_добавить(nullptr, (char *)"ignored");
  массив_строк_освободить(&arr);
}

TEST(StringArray, InsertAtEdgesAndInTheMiddle) {
  StringArray arr = {};
  EXPECT_TRUE(массив_строк_вставить(&arr, 0, dup("b"))); // index == count appends
  EXPECT_TRUE(массив_строк_вставить(&arr, 1, dup("d")));
  // Refused calls do not take the string over, which is why literals can be passed here.
  EXPECT_FALSE(массив_строк_вставить(&arr, 3, (char *)"never")); // count + 1
  EXPECT_FALSE(массив_строк_вставить(&arr, -1, (char *)"never"));
  // Unlike appending, insertion rejects a null string.
  EXPECT_FALSE(массив_строк_вставить(&arr, 0, nullptr));
  EXPECT_FALSE(массив_строк_вставить(nullptr, 0, (char *)"never"));
  EXPECT_EQ(arr.count, 2);
  EXPECT_TRUE(массив_строк_вставить(&arr, 0, dup("a")));
  EXPECT_TRUE(массив_строк_вставить(&arr, 2, dup("c")));
  ASSERT_EQ(arr.count, 4);
  const char *want[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; i++)
    EXPECT_STREQ(arr.items[i], want[i]);

  // Inserting into a full array grows it and keeps every element.
  for (int i = 0; i < 4; i++)
    массив_строк_добавить(&arr, dup("z"));
  // Four elements and four more fill the capacity of 8; without this the next insertion would not
  // have to grow.
  ASSERT_EQ(arr.count, arr.capacity);
  EXPECT_TRUE(массив_строк_вставить(&arr, 1, dup("new")));
  EXPECT_EQ(arr.capacity, 16);
  EXPECT_EQ(arr.count, 9);
  EXPECT_STREQ(arr.items[1], "new");
  // Everything from index 1 moves up by one: "b" goes from 1 to 2, and the last "z" from 7 to 8.
  EXPECT_STREQ(arr.items[2], "b");
  EXPECT_STREQ(arr.items[8], "z");
  EXPECT_EQ(arr.items[9], nullptr);
  массив_строк_освободить(&arr);
}

TEST(StringArray, RemoveShiftsDownAndNullsTheFreedLastSlot) {
  StringArray arr = {};
  // Removal wants an index below the count, so an empty array refuses even 0.
  EXPECT_FALSE(массив_строк_удалить(&arr, 0)); // no storage yet
  for (const char *s : {"a", "b", "c"})
    массив_строк_добавить(&arr, dup(s));
  EXPECT_FALSE(массив_строк_удалить(&arr, 3));
  EXPECT_FALSE(массив_строк_удалить(&arr, -1));
  EXPECT_TRUE(массив_строк_удалить(&arr, 0));
  ASSERT_EQ(arr.count, 2);
  EXPECT_STREQ(arr.items[0], "b");
  EXPECT_STREQ(arr.items[1], "c");
  // After the shift "c" belongs to slot 1; a stale copy of the pointer here would name the same
  // string twice.
  EXPECT_EQ(arr.items[2], nullptr);
  // Removing the last element shifts nothing, but its slot has to be nulled all the same.
  EXPECT_TRUE(массив_строк_удалить(&arr, 1));
  EXPECT_EQ(arr.count, 1);
  EXPECT_EQ(arr.items[1], nullptr);
  массив_строк_освободить(&arr);
}

TEST(StringArray, SetReplacesAndGetChecksBounds) {
  StringArray arr = {};
  // Setting replaces and does not append, so an index equal to the count is refused, while
  // insertion accepts it.
  EXPECT_FALSE(массив_строк_установить(&arr, 0, (char *)"x"));
  EXPECT_EQ(массив_строк_получить(&arr, 0), nullptr);
  массив_строк_добавить(&arr, dup("old"));
  // The test keeps no pointer to "old", so releasing it is left to the array.
  EXPECT_TRUE(массив_строк_установить(&arr, 0, dup("new")));
  EXPECT_FALSE(массив_строк_установить(&arr, 1, (char *)"x"));
  EXPECT_STREQ(массив_строк_получить(&arr, 0), "new");
  EXPECT_EQ(массив_строк_получить(&arr, 1), nullptr);
  EXPECT_EQ(массив_строк_получить(&arr, -1), nullptr);
  EXPECT_EQ(массив_строк_получить(nullptr, 0), nullptr);
  массив_строк_освободить(&arr);
}

// The null in slot 0 has to be skipped before any comparison. Searching for null gives -1 and not
// 0, so it does not match the stored null either.
TEST(StringArray, FindSkipsNullsAndReturnsTheFirstMatch) {
  StringArray arr = {};
  EXPECT_EQ(массив_строк_найти(&arr, "a"), -1);
  массив_строк_добавить(&arr, nullptr);
  массив_строк_добавить(&arr, (char *)"b");
  массив_строк_добавить(&arr, (char *)"a");
  массив_строк_добавить(&arr, (char *)"a");
  EXPECT_EQ(массив_строк_найти(&arr, "a"), 2);
  EXPECT_EQ(массив_строк_найти(&arr, "b"), 1);
  EXPECT_EQ(массив_строк_найти(&arr, "c"), -1);
  EXPECT_EQ(массив_строк_найти(&arr, nullptr), -1);
  EXPECT_EQ(массив_строк_найти(nullptr, "a"), -1);
  EXPECT_TRUE(массив_строк_содержит(&arr, "b"));
  EXPECT_FALSE(массив_строк_содержит(&arr, "c"));
  free(arr.items); // the array does not own these strings
}

TEST(StringArray, ClearKeepsStorageAndFreeReleasesIt) {
  StringArray arr = {};
  // Clearing returns 1 when there is nothing to work on, a null array or one without storage, and
  // 0 when it has cleared.
  EXPECT_EQ(массив_строк_очистить(&arr), 1);
  EXPECT_EQ(массив_строк_очистить(nullptr), 1);
  EXPECT_EQ(массив_строк_освободить(nullptr), 1);
  массив_строк_добавить(&arr, dup("a"));
  массив_строк_добавить(&arr, nullptr);
  массив_строк_добавить(&arr, dup("c"));
  char **storage = arr.items;
  EXPECT_EQ(массив_строк_очистить(&arr), 0);
  // The same block stays in use, so refilling a cleared array needs no new allocation for the
  // slots.
  EXPECT_EQ(arr.items, storage);
  EXPECT_EQ(arr.count, 0);
  EXPECT_EQ(arr.capacity, 8);
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(arr.items[i], nullptr);
  массив_строк_добавить(&arr, dup("again"));
  EXPECT_STREQ(arr.items[0], "again");
  EXPECT_EQ(массив_строк_освободить(&arr), 0);
  // Freeing an array without storage counts as success, unlike clearing one, and only a null array
  // gives 1.
  EXPECT_EQ(массив_строк_освободить(&arr), 0); // an empty array frees again
}

TEST(Strings, DuplicateAndJoinHandleNulls) {
  EXPECT_EQ(строка_дублировать(nullptr), nullptr);
  const char *src = "abc";
  char *copy = строка_дублировать(src);
  EXPECT_STREQ(copy, "abc");
  EXPECT_NE(copy, src);
  free(copy);

  // A null part is left out as if it were empty, but three nulls give null and not an empty
  // string.
  struct Case {
    const char *a, *b, *c, *want;
  } cases[] = {
      {"ab", "cd", "ef", "abcdef"},         {"ab", nullptr, "ef", "abef"},
      {nullptr, "cd", nullptr, "cd"},       {"", "", "x", "x"},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case &k : cases) {
    char *got = строка_склеить3(k.a, k.b, k.c);
    if (k.want)
      EXPECT_STREQ(got, k.want);
    else
      EXPECT_EQ(got, nullptr);
    // The last case passes null, which free accepts.
    free(got);
  }

  char *joined = строка_склеить("foo", "bar");
  EXPECT_STREQ(joined, "foobar");
  free(joined);
  char *only = строка_склеить(nullptr, src);
  EXPECT_STREQ(only, "abc");
  // Even with a single part the result is a new string, so the caller can free it without asking
  // where it came from.
  EXPECT_NE(only, src);
  free(only);
  EXPECT_EQ(строка_склеить(nullptr, nullptr), nullptr);
}

TEST(Strings, FormatPrintsIntoANewString) {
  char *s = формат("%s%s", "ключ", "-1");
  EXPECT_STREQ(s, "ключ-1");
  free(s);
  // %5.2f rounds to 3.14 and pads to five columns, hence the blank after the bar.
  s = формат("%d|%5.2f|%%", -42, 3.14159);
  EXPECT_STREQ(s, "-42| 3.14|%");
  free(s);
  s = формат("%s", "");
  // An empty result is still an allocated string; null is the answer to a null format.
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "");
  free(s);
  EXPECT_EQ(формат(nullptr), nullptr);
}

// The driver's file-name helpers, which build on the string functions.
TEST(FileNames, ChangeExtensionDropsTheDirectoryAndTheLastSuffix) {
  // The directory goes before the suffix is looked for: in "dir.x/a" the dot belongs to the
  // directory, and cutting there first would lose the name. A name without a dot just gets the new
  // suffix.
  struct Case {
    const char *path, *ext, *want;
  } cases[] = {
      {"dir/a.c", ".o", "a.o"},
      {"a", ".o", "a.o"},
      {"a.b.c", ".s", "a.b.s"},
      {"dir.x/a", ".d", "a.d"},
      {"x/y/привет.си", ".o", "привет.o"},
      {"out/x.o", ".d", "x.d"},
  };
  for (const Case &k : cases) {
    // The cast hides a string literal, so the helper must not write into the path it is given.
    char *got = change_extension((char *)k.path, k.ext);
    EXPECT_STREQ(got, k.want) << k.path;
    free(got);
  }
}

TEST(FileNames, StringEndsWithComparesBytes) {
  EXPECT_TRUE(string_ends_with("x.си", ".си"));
  // Both suffixes take five bytes, so the lengths agree and the bytes themselves have to decide.
  EXPECT_FALSE(string_ends_with("x.си", ".рс"));
  // The suffix is longer than the string; without a length check first, the comparison would start
  // before the string's beginning.
  EXPECT_FALSE(string_ends_with("c", ".c"));
  EXPECT_TRUE(string_ends_with(".c", ".c"));
  EXPECT_TRUE(string_ends_with("", ""));
  EXPECT_FALSE(string_ends_with("a.so", ".s"));
}

// Make reads $ as the start of a variable, # as a comment and a blank as a separator between
// names, so $ is doubled and the others get a backslash. Backslashes directly before a blank would
// be taken for escapes and must be doubled as well: n of them become 2n + 1.
TEST(FileNames, EscapeForMakefile) {
  struct Case {
    const char *in, *want;
  } cases[] = {
      {"plain.o", "plain.o"},
      {"$(X)", "$$(X)"},
      {"a#b", "a\\#b"},
      {"a b\tc", "a\\ b\\\tc"},
      {"a\\ b", "a\\\\\\ b"},       // one backslash before a blank: doubled, plus one
      {"a\\\\ b", "a\\\\\\\\\\ b"}, // two become four, plus one
      {"a\\b", "a\\b"},             // not before a blank: unchanged
      {"", ""},
  };
  for (const Case &k : cases) {
    char *got = escape_for_makefile((char *)k.in);
    EXPECT_STREQ(got, k.want) << k.in;
    free(got);
  }
}
