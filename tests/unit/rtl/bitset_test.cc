// Fixed-size bit vectors.
#include <gtest/gtest.h>

#include <cstdlib>

#include "rtl/fixed-bitset.h"

// Checks that fixed-size bit vectors keep the bits past their size clear, that combining
// operations report whether the destination changed, and that the dumps print an exact text. A
// size of 33 bits takes two 32-bit words, 8 bytes, with one valid bit in the second. Storage comes
// from the library's allocators and is released with free.
TEST(FixedBitset, OnesNotAndSetBits) {
  fixed_bitset *b = fixed_bitset_alloc(33);
  EXPECT_EQ(b->size, 2u);
  EXPECT_EQ(b->bytes, 8u);
  EXPECT_EQ(b->elms[0] | b->elms[1], 0u) << "allocated cleared";
  EXPECT_EQ(fixed_bitset_first_set_bit(b), -1);
  EXPECT_EQ(fixed_bitset_last_set_bit(b), -1);
  fixed_bitset_ones(b);
  EXPECT_EQ(b->elms[1], 1u);
  fixed_bitset *n = fixed_bitset_alloc(33);
  fixed_bitset_zero(n);
  // The destination is also the source, so the complement has to work in place.
  fixed_bitset_not(n, n);
  EXPECT_EQ(n->elms[1], 1u) << "the bits past the size are cleared";
  EXPECT_TRUE(fixed_bitset_equal(b, n));
  fixed_bitset *one = fixed_bitset_alloc(64);
  fixed_bitset_set(one, 40);
  EXPECT_EQ(fixed_bitset_first_set_bit(one), 40);
  EXPECT_EQ(fixed_bitset_last_set_bit(one), 40);
  fixed_bitset_set(one, 3);
  EXPECT_EQ(fixed_bitset_first_set_bit(one), 3);
  std::free(b);
  std::free(n);
  std::free(one);
}

TEST(FixedBitset, OperationsReportChanges) {
  // One allocation holds the array and its four vectors, so the single free at the end releases
  // them all.
  fixed_bitset **v = fixed_bitset_vector_alloc(4, 40);
  fixed_bitset *a = v[0], *b = v[1], *c = v[2], *d = v[3];
  fixed_bitset_set(a, 1);
  fixed_bitset_set(b, 2);
  fixed_bitset_set(c, 2);
  fixed_bitset_set(c, 39);
  EXPECT_EQ(fixed_bitset_or(d, a, b), 1);
  EXPECT_EQ(fixed_bitset_or(d, a, b), 0) << "the destination already held both";
  EXPECT_EQ(fixed_bitset_and(d, b, c), 1);
  EXPECT_TRUE(fixed_bitset_test(d, 2));
  EXPECT_FALSE(fixed_bitset_test(d, 1));
  EXPECT_EQ(fixed_bitset_and(d, b, c), 0);
  EXPECT_EQ(fixed_bitset_xor(d, b, c), 1);
  EXPECT_EQ(fixed_bitset_first_set_bit(d), 39);
  // The first operand is joined with the intersection of the others: {1} with {2} gives {1, 2}.
  // The next forms give {2, 39} and {1, 2} intersected, {2}, and then {1} joined with {39}.
  EXPECT_EQ(fixed_bitset_or_and(d, a, b, c), 1);
  EXPECT_EQ(fixed_bitset_first_set_bit(d), 1);
  EXPECT_EQ(fixed_bitset_last_set_bit(d), 2);
  EXPECT_EQ(fixed_bitset_and_or(d, c, a, b), 1);
  EXPECT_EQ(fixed_bitset_last_set_bit(d), 2);
  EXPECT_EQ(fixed_bitset_or_andnot(d, a, c, b), 1);
  EXPECT_TRUE(fixed_bitset_test(d, 39));
  fixed_bitset_andnot(d, c, b);
  EXPECT_EQ(fixed_bitset_first_set_bit(d), 39);
  fixed_bitset_copy(d, a);
  EXPECT_TRUE(fixed_bitset_equal(d, a));
  fixed_bitset_vector_ones(v, 4);
  EXPECT_EQ(fixed_bitset_last_set_bit(v[3]), 39);
  fixed_bitset_vector_zero(v, 4);
  EXPECT_EQ(fixed_bitset_last_set_bit(v[3]), -1);
  std::free(v);
}

TEST(FixedBitset, Dumps) {
  fixed_bitset **v = fixed_bitset_vector_alloc(2, 12);
  fixed_bitset_set(v[0], 0);
  fixed_bitset_set(v[0], 10);
  fixed_bitset_set(v[1], 11);
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  fixed_bitset_vector_dump(stream, "avail", "bb", v, 2);
  // The text and its size are final only once the memory stream is closed.
  std::fclose(stream);
  // Bits print in groups of ten, so bit 10 opens the second group.
  EXPECT_STREQ(text, "avail\nbb 0\n  1000000000 10\nbb 1\n  0000000000 01\n\n");
  std::free(text);
  testing::internal::CaptureStderr();
  fixed_bitset_debug(v[0]);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "n_bits = 12, set = {0 10 }\n");
  std::free(v);
}
