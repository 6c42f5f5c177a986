// Unit tests of a scope's name spaces: the short list of a block and the
// maps it moves to once it holds many names must answer alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse/parse.h"

static ScopeEntry *entry(std::vector<ScopeEntry> &pool, size_t i) {
  return &pool[i];
}

TEST(Scope, NamesAndTagsThroughTheListAndTheMaps) {
  // Enough names that the scope moves from its list to the maps midway.
  const int n = 40;
  std::vector<std::string> names;
  for (int i = 0; i < n; i++)
    names.push_back("v" + std::to_string(i));
  std::vector<ScopeEntry> pool(n + 1);
  Type tag_a = {}, tag_b = {};
  Scope sc = {};
  EXPECT_FALSE(sc.declared);
  for (int i = 0; i < n; i++) {
    обл_поставить_перем(&sc, names[i].c_str(), (int)names[i].size(), entry(pool, i));
    if (i == 3) {
      // A tag may share a variable's spelling: the name spaces are apart.
      обл_поставить_тег(&sc, "v3", 2, &tag_a);
      EXPECT_EQ(&tag_a, обл_тег(&sc, "v3", 2));
      EXPECT_EQ(entry(pool, 3), обл_перем(&sc, "v3", 2));
    }
    // Every name entered so far is found, and only by its full spelling.
    for (int j = 0; j <= i; j++)
      ASSERT_EQ(entry(pool, j), обл_перем(&sc, names[j].c_str(), (int)names[j].size()))
          << i << " " << j;
    EXPECT_EQ(nullptr, обл_перем(&sc, "v", 1));
    EXPECT_EQ(nullptr, обл_тег(&sc, "v0", 2));
  }
  EXPECT_TRUE(sc.declared);
  EXPECT_EQ(&tag_a, обл_тег(&sc, "v3", 2));
  // Entering a name again replaces its entry; taking it out leaves the rest.
  обл_поставить_перем(&sc, "v5", 2, entry(pool, n));
  EXPECT_EQ(entry(pool, n), обл_перем(&sc, "v5", 2));
  обл_убрать_перем(&sc, "v5", 2);
  EXPECT_EQ(nullptr, обл_перем(&sc, "v5", 2));
  EXPECT_EQ(entry(pool, 6), обл_перем(&sc, "v6", 2));
  обл_поставить_тег(&sc, "v3", 2, &tag_b);
  EXPECT_EQ(&tag_b, обл_тег(&sc, "v3", 2));
  free(sc.vars.buckets);
  free(sc.tags.buckets);
}

TEST(Scope, AListScopeRemovesAndRemembersItDeclared) {
  ScopeEntry a = {}, b = {};
  Scope sc = {};
  // An empty name (a hidden temporary) is never entered.
  обл_поставить_перем(&sc, "", 0, &a);
  EXPECT_FALSE(sc.declared);
  EXPECT_EQ(nullptr, обл_перем(&sc, "", 0));
  обл_поставить_перем(&sc, "x", 1, &a);
  обл_поставить_перем(&sc, "xy", 2, &b);
  обл_убрать_перем(&sc, "x", 1);
  EXPECT_EQ(nullptr, обл_перем(&sc, "x", 1));
  EXPECT_EQ(&b, обл_перем(&sc, "xy", 2));
  обл_убрать_перем(&sc, "xy", 2);
  EXPECT_EQ(nullptr, обл_перем(&sc, "xy", 2));
  // A block that declared a name and lost it again still declared one.
  EXPECT_TRUE(sc.declared);
  // A tag alone does not make the block one that declares.
  Scope tags = {};
  Type t = {};
  обл_поставить_тег(&tags, "s", 1, &t);
  EXPECT_FALSE(tags.declared);
  EXPECT_EQ(&t, обл_тег(&tags, "s", 1));
  free(tags.names);
}
