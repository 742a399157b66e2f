// The address set of the tree walks: membership through growth, and a
// clear that keeps the slots yet forgets every member, and one that gives
// large slots back.
#include <gtest/gtest.h>

#include <vector>

#include "tree/address-set.h"

namespace {

// Addresses that collide in the low bits, as heap nodes of one size do.
std::vector<char> arena(size_t n, size_t stride) { return std::vector<char>(n * stride); }

TEST(AddressSet, MembershipThroughGrowthAndClear) {
  const size_t n = 5000, stride = 64;
  std::vector<char> block = arena(n, stride);
  address_set set;
  EXPECT_FALSE(set.contains(block.data()));
  for (size_t i = 0; i < n; i++) EXPECT_TRUE(set.insert(&block[i * stride]));
  EXPECT_EQ(set.size(), n);
  // A second insertion finds each one, after all the growth.
  for (size_t i = 0; i < n; i++) EXPECT_FALSE(set.insert(&block[i * stride]));
  EXPECT_FALSE(set.contains(&block[1]));

  // Cleared, it holds nothing; refilled with a few (a later, smaller
  // walk), only those are members, and a collision chain left from the
  // large use does not hide a new member.
  set.clear();
  EXPECT_EQ(set.size(), 0u);
  for (size_t i = 0; i < n; i++) EXPECT_FALSE(set.contains(&block[i * stride]));
  for (size_t i = 0; i < n; i += 7) EXPECT_TRUE(set.insert(&block[i * stride]));
  for (size_t i = 0; i < n; i++) EXPECT_EQ(set.contains(&block[i * stride]), i % 7 == 0) << i;
  for (size_t i = 0; i < n; i += 7) EXPECT_FALSE(set.insert(&block[i * stride]));
  EXPECT_EQ(set.size(), (n + 6) / 7);
}

// clear_keeping empties the set whether it keeps the slots (small) or
// gives them back (past the bound); either way a later walk starts from
// nothing and finds what it adds, through regrowth.
TEST(AddressSet, ClearKeepingForgetsAndRegrows) {
  const size_t n = 3000, stride = 64;
  std::vector<char> block = arena(n, stride);
  for (size_t bound : {size_t(1) << 20, size_t(64)}) {
    address_set set;
    for (size_t i = 0; i < n; i++) EXPECT_TRUE(set.insert(&block[i * stride]));
    set.clear_keeping(bound);
    EXPECT_EQ(set.size(), 0u);
    for (size_t i = 0; i < n; i++) EXPECT_FALSE(set.contains(&block[i * stride])) << bound << " " << i;
    for (size_t i = 0; i < n; i += 3) EXPECT_TRUE(set.insert(&block[i * stride]));
    for (size_t i = 0; i < n; i++) EXPECT_EQ(set.contains(&block[i * stride]), i % 3 == 0) << bound << " " << i;
    EXPECT_EQ(set.size(), (n + 2) / 3);
  }
}

}  // namespace
