// Growable arrays.
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/varray.h"

namespace {

TEST(VirtualArray, StartsZeroAndGrowsZeroFilled) {
  virtual_array *a = virtual_array_create(10, 4, "test");
  EXPECT_EQ(a->capacity, 10);
  EXPECT_EQ(a->elements_used, 0);
  EXPECT_EQ(a->element_size, 4);
  EXPECT_STREQ(a->name, "test");
  for (int i = 0; i < 10; i++) EXPECT_EQ(virtual_array_at<int>(a, i), 0);
  for (int i = 0; i < 10; i++) virtual_array_at<int>(a, i) = i + 1;
  a->elements_used = 7;

  // The result replaces a, since growing may return a different block. The used count stays 7, yet
  // slots 7 to 9 must still hold 8, 9 and 10: contents are kept up to the old capacity, not up to
  // elements_used.
  a = virtual_array_grow(a, 20);
  EXPECT_EQ(a->capacity, 20);
  EXPECT_EQ(a->elements_used, 7);
  for (int i = 0; i < 20; i++) EXPECT_EQ(virtual_array_at<int>(a, i), i < 10 ? i + 1 : 0) << i;
  EXPECT_EQ(virtual_array_grow(a, 20), a);

  // Shrinking keeps the front; growing back brings zeros.
  a = virtual_array_grow(a, 5);
  a = virtual_array_grow(a, 10);
  for (int i = 0; i < 10; i++) EXPECT_EQ(virtual_array_at<int>(a, i), i < 5 ? i + 1 : 0) << i;
  free(a);
}

TEST(VirtualArray, PointerElementsAndEmptying) {
  virtual_array *a = virtual_array_create(2, sizeof(void *), "pointers");
  virtual_array_at<void *>(a, 1) = &a;
  // Emptying must still give a live array, as its capacity is read next and it is grown again; the
  // non-null pointer stored in slot 1 must not reappear.
  a = virtual_array_grow(a, 0);
  EXPECT_EQ(a->capacity, 0);
  a = virtual_array_grow(a, 3);
  for (int i = 0; i < 3; i++) EXPECT_EQ(virtual_array_at<void *>(a, i), nullptr);
  free(a);
}

}  // namespace
