// Unit tests of the arena: alignment, zeroed and disjoint blocks, large
// requests beside the chunk in use, heap blocks freed with the arena, and
// reuse after release. The sanitizer build's leak check sees any block the
// release misses.
#include <gtest/gtest.h>

#include <vector>

#include "vexa.h"

struct Request {
  size_t size;
  size_t align;
};

TEST(Arena, BlocksAreAlignedZeroedAndDisjoint) {
  Arena a = {};
  // Odd sizes between aligned ones, a zero size, an alignment that is no
  // power of two (served at 16), and enough blocks to need a second chunk.
  std::vector<Request> table = {{1, 1},    {3, 2},       {5, 8},      {1, 16}, {0, 4},    {7, 1},
                                {16, 16},  {9, 4},       {33, 8},     {2, 3},  {100, 16}, {1, 1},
                                {4096, 8}, {250000, 16}, {300000, 1}, {1, 16}};
  for (int round = 0; round < 40; round++)
    table.push_back({(size_t)(round * 7919 % 5000), (size_t)1 << (round % 5)});
  std::vector<unsigned char *> blocks;
  for (const Request &r : table) {
    unsigned char *p = (unsigned char *)арена_выделить(&a, r.size, r.align);
    size_t align = r.align == 3 ? 16 : r.align;
    EXPECT_EQ(0u, (uintptr_t)p % align) << r.size << " " << r.align;
    for (size_t i = 0; i < r.size; i++)
      ASSERT_EQ(0, p[i]) << r.size << " " << r.align << " at " << i;
    blocks.push_back(p);
  }
  // Fill every block with its own byte, then read them all back: any two
  // that overlap show it.
  for (size_t k = 0; k < table.size(); k++)
    memset(blocks[k], (int)(k + 1), table[k].size);
  for (size_t k = 0; k < table.size(); k++)
    for (size_t i = 0; i < table[k].size; i++)
      ASSERT_EQ((unsigned char)(k + 1), blocks[k][i]) << "block " << k << " at " << i;
  арена_освободить(&a);
}

TEST(Arena, LargeRequestLeavesTheCurrentChunkServing) {
  Arena a = {};
  char *first = (char *)арена_выделить(&a, 16, 16);
  char *large = (char *)арена_выделить(&a, (size_t)8 << 20, 16);
  char *second = (char *)арена_выделить(&a, 16, 16);
  // Right behind the first block (past a gap under the address sanitizer),
  // not at the start of a new chunk.
  EXPECT_GE(second, first + 16);
  EXPECT_LE(second, first + 32);
  large[((size_t)8 << 20) - 1] = 1;
  // The first request of an arena may be a large one.
  Arena b = {};
  char *alone = (char *)арена_выделить(&b, (size_t)3 << 20, 8);
  char *after = (char *)арена_выделить(&b, 8, 8);
  EXPECT_TRUE(after + 8 <= alone || after >= alone + ((size_t)3 << 20));
  арена_освободить(&a);
  арена_освободить(&b);
}

TEST(Arena, ReleaseFreesOwnedBlocksAndLeavesItReusable) {
  Arena a = {};
  for (int round = 0; round < 2; round++) {
    for (int i = 0; i < 1000; i++)
      EXPECT_NE(nullptr, арена_взять(&a, malloc(24)));
    EXPECT_EQ(nullptr, арена_взять(&a, nullptr));
    char *s = арена_строка(&a, "ab\0cd", 4);
    EXPECT_EQ(0, memcmp(s, "ab\0c", 5));
    арена_освободить(&a);
    EXPECT_EQ(nullptr, a.chunks);
    EXPECT_EQ(nullptr, a.owned);
  }
}

TEST(Arena, ImpossibleSizeIsOutOfMemory) {
  Arena a = {};
  EXPECT_EXIT(арена_выделить(&a, SIZE_MAX - 8, 16), testing::ExitedWithCode(1),
              "недостаточно памяти");
}

// The sanitizer build sees a write past a block as it saw one past a calloc.
#if defined(__SANITIZE_ADDRESS__)
TEST(Arena, WritePastABlockIsReportedUnderTheAddressSanitizer) {
  Arena a = {};
  char *p = (char *)арена_выделить(&a, 8, 8);
  char *q = (char *)арена_выделить(&a, 8, 8);
  q[7] = 1;
  EXPECT_DEATH(((volatile char *)p)[8] = 1, "AddressSanitizer");
  арена_освободить(&a);
}
#endif
