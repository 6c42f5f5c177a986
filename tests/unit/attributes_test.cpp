// The attribute table: one row per attribute, so that a name cannot carry
// two statuses (the later row would silently win the lookup), every row
// names the kinds of entity it is documented for, and names are the plain
// spelling ("__name__" is derived from it, never listed).
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

enum { ON_VAR = 1, ON_FUNC = 2, ON_TYPE = 4, ON_LABEL = 8, ON_STMT = 16 };
enum Status { ATTR_IMPLEMENTED, ATTR_NOOP, ATTR_REJECTED };

struct Row {
  const char *name;
  int where;
  Status status;
};

const Row rows[] = {
#define ATTR(name, where, status) {#name, where, status},
#include "parse/attributes.def"
#undef ATTR
};

TEST(AttributeTable, EachNameOnceInPlainSpelling) {
  std::set<std::string> seen;
  for (const Row &row : rows) {
    std::string name = row.name;
    EXPECT_TRUE(seen.insert(name).second) << name << " has two rows";
    EXPECT_NE(0, name.rfind("__", 0)) << name << " is listed with underscores";
    EXPECT_NE(0, row.where) << name << " applies to nothing";
    EXPECT_EQ(0, row.where & ~(ON_VAR | ON_FUNC | ON_TYPE | ON_LABEL | ON_STMT)) << name;
  }
}

// The attributes glibc's headers use must never be refused, or every
// program that includes them would stop compiling.
TEST(AttributeTable, GlibcAttributesAreNotRejected) {
  const char *glibc[] = {"nonnull",
                         "format",
                         "warn_unused_result",
                         "leaf",
                         "nothrow",
                         "malloc",
                         "alloc_size",
                         "access",
                         "deprecated",
                         "always_inline",
                         "gnu_inline",
                         "artificial",
                         "mode",
                         "may_alias",
                         "aligned",
                         "packed",
                         "transparent_union",
                         "pure",
                         "const",
                         "noreturn",
                         "returns_twice",
                         "sentinel",
                         "format_arg",
                         "unused",
                         "used",
                         "visibility",
                         "weak",
                         "section",
                         "cold",
                         "hot",
                         "noinline",
                         "returns_nonnull",
                         "alloc_align",
                         "nonstring",
                         "externally_visible"};
  for (const char *name : glibc) {
    const Row *found = nullptr;
    for (const Row &row : rows)
      if (std::string(row.name) == name) found = &row;
    ASSERT_NE(nullptr, found) << name << " is not in the table";
    EXPECT_NE(ATTR_REJECTED, found->status) << name;
  }
}

} // namespace
