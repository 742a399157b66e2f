/*
 * Checks a partition of the numbers 0 to 7 into classes, where find and union both answer with the
 * element that represents the class. The unions build on each other, so their order fixes the
 * expected representatives and the printed lists.
 */
#include "support/partition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The buffer and size are dependable only after fclose, and the buffer then belongs to the caller.
std::string printed(partition p) {
  char *buffer = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&buffer, &size);
  partition_print(p, f);
  std::fclose(f);
  std::string s(buffer, size);
  std::free(buffer);
  return s;
}

}  // namespace

TEST(Partition, UnionsJoinClasses) {
  partition p = partition_new(8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(partition_find(p, i), i);
  EXPECT_EQ(printed(p), "[0] [1] [2] [3] [4] [5] [6] [7]\n");

  EXPECT_EQ(partition_union(p, 4, 2), 4);  // a tie: a's class wins
  EXPECT_EQ(partition_union(p, 6, 2), 4);  // the larger class wins
  EXPECT_EQ(partition_union(p, 1, 3), 1);
  EXPECT_EQ(partition_union(p, 3, 7), 1);
  EXPECT_EQ(partition_union(p, 7, 1), 1);  // already one class
  // Sizes are read at the representatives, 1 and 4.
  EXPECT_EQ(p->elements[1].class_count, 3u);
  EXPECT_EQ(p->elements[4].class_count, 3u);
  for (int i : {2, 4, 6}) EXPECT_EQ(partition_find(p, i), 4);
  for (int i : {1, 3, 7}) EXPECT_EQ(partition_find(p, i), 1);
  EXPECT_EQ(printed(p), "[0] [1 3 7] [2 4 6] [5]\n");

  // Joining two large classes relabels every member of the smaller one.
  EXPECT_EQ(partition_union(p, 0, 5), 0);
  // {0 5} has two members and {2 4 6} three, so 4 wins although 0 is the first argument.
  EXPECT_EQ(partition_union(p, 0, 6), 4);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(partition_find(p, i), i == 1 || i == 3 || i == 7 ? 1 : 4) << i;
  EXPECT_EQ(partition_union(p, 3, 5), 4);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(partition_find(p, i), 4);
  EXPECT_EQ(p->elements[4].class_count, 8u);
  EXPECT_EQ(printed(p), "[0 1 2 3 4 5 6 7]\n");
  partition_delete(p);
}
