/*
 * Tests the obstack, which grows one object at a time at the end of a chunk and releases objects
 * in stack order. Freeing an address gives back that object and everything allocated after it,
 * while freeing null gives back all chunks, which is how each test ends. Marks, object sizes and
 * chunk counts are compared before and after such steps. One test installs counting allocation
 * hooks to see that chunks really return to the allocator.
 */
#include "support/obstack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Chunks allocated and not yet freed. Being unsigned, a surplus free would wrap to a huge number
// and fail the comparisons.
size_t live_chunks;
void *counting_alloc(size_t n) {
  ++live_chunks;
  return std::malloc(n);
}
void counting_free(void *p) {
  --live_chunks;
  std::free(p);
}

bool aligned(const void *p, size_t alignment) {
  return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

}  // namespace

TEST(Obstack, GrowingObjectKeepsItsBytesWhenItMovesToANewChunk) {
  obstack ob;
  obstack_begin(&ob, 256);
  // Puts the growing object behind another one, so a move has to copy from the middle of the
  // chunk.
  obstack_alloc(&ob, 10);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    char c = static_cast<char>('a' + i % 26);
    obstack_1grow(&ob, c);
    expected += c;
  }
  obstack_grow0(&ob, "end", 3);
  expected += "end";
  // obstack_grow0 adds a terminating zero that the object size includes, hence the 1.
  EXPECT_EQ(obstack_object_size(&ob), expected.size() + 1);
  char *text = static_cast<char *>(obstack_finish(&ob));
  EXPECT_EQ(std::string(text), expected);
  EXPECT_GT(obstack_chunk_count(&ob), 1u);
  obstack_free(&ob, nullptr);
}

TEST(Obstack, ObjectsStartAtTheAlignment) {
  for (size_t alignment : {size_t(1), size_t(4), size_t(16), size_t(0)}) {
    obstack ob;
    obstack_begin(&ob, 200, alignment);
    // Alignment 0 requests the default, expected to be sizeof(double); the mask is one less, so 16
    // gives 15.
    size_t expected = alignment ? alignment : sizeof(double);
    EXPECT_EQ(obstack_alignment_mask(&ob), expected - 1);
    char *prev = nullptr;
    for (size_t size = 1; size < 300; size += 7) {
      char *p = static_cast<char *>(obstack_alloc(&ob, size));
      EXPECT_TRUE(aligned(p, expected)) << alignment << " " << size;
      // Sizes rise by 7, so the previous object had size - 7 bytes: at size 15 it had 8. The
      // comparison holds only if no new chunk was started in between.
      if (alignment == 1 && prev && obstack_in_current_chunk(&ob, prev))
        EXPECT_EQ(p, prev + size - 7);  // byte alignment packs objects
      prev = p;
    }
    obstack_free(&ob, nullptr);
  }
}

TEST(Obstack, FreeToAMarkReleasesLaterChunks) {
  live_chunks = 0;
  obstack ob;
  obstack_specify_allocation(&ob, 512, 0, counting_alloc, counting_free);
  EXPECT_EQ(obstack_chunk_size(&ob), 512u);
  EXPECT_EQ(obstack_memory_used(&ob), 512u);
  obstack_alloc(&ob, 40);

  // An empty object serves as a mark to return to.
  void *mark = obstack_alloc(&ob, 0);
  char *middle = nullptr;
  for (int i = 0; i < 200; ++i) {
    // Each copy takes 11 bytes with its zero, so 200 of them need several chunks of 512.
    char *p = static_cast<char *>(obstack_copy0(&ob, "0123456789", 10));
    if (i == 100) middle = p;
  }
  EXPECT_STREQ(middle, "0123456789");
  size_t chunks = obstack_chunk_count(&ob);
  EXPECT_GT(chunks, 2u);
  EXPECT_EQ(live_chunks, chunks);

  // Back to an object in an earlier chunk: the chunks after it go.
  obstack_free(&ob, middle);
  EXPECT_LT(obstack_chunk_count(&ob), chunks);
  EXPECT_EQ(obstack_next_free(&ob), middle);

  obstack_free(&ob, mark);
  // The mark lies in the first chunk, which therefore is the one that stays.
  EXPECT_EQ(obstack_chunk_count(&ob), 1u);
  EXPECT_EQ(live_chunks, 1u);
  EXPECT_EQ(obstack_alloc(&ob, 8), mark);

  obstack_free(&ob, nullptr);
  EXPECT_EQ(live_chunks, 0u);
  // Still usable after releasing everything.
  EXPECT_STREQ(static_cast<char *>(obstack_copy0(&ob, "again", 5)), "again");
  obstack_free(&ob, nullptr);
  EXPECT_EQ(live_chunks, 0u);
}

TEST(Obstack, EmptyMarkAtAChunkStartSurvivesAMovingObject) {
  obstack ob;
  obstack_begin(&ob, 128);
  // The first chunk holds nothing but this empty object. Dropping the chunk as unused when the big
  // object moves out would leave the mark dangling.
  void *mark = obstack_alloc(&ob, 0);
  obstack_blank(&ob, 1000);  // too big for the first chunk: the object moves
  void *big = obstack_finish(&ob);
  EXPECT_NE(big, mark);
  obstack_free(&ob, mark);  // the mark's chunk must still be there
  EXPECT_EQ(obstack_next_free(&ob), mark);
  obstack_free(&ob, nullptr);
}

TEST(Obstack, TextBuiltOnTheObstackIsReleasedAtOnce) {
  obstack ob;
  obstack_begin(&ob, 0, 1);
  obstack_copy0(&ob, "first", 5);
  obstack_grow(&ob, "spelling", 8);
  obstack_1grow(&ob, 0);
  char *text = static_cast<char *>(obstack_finish(&ob));
  EXPECT_TRUE(obstack_in_current_chunk(&ob, text));
  obstack_free(&ob, text);
  EXPECT_EQ(obstack_next_free(&ob), text);
  // Base and next free address coincide, so no object is in progress.
  EXPECT_EQ(obstack_base(&ob), text);

  int local = 0;
  EXPECT_FALSE(obstack_in_current_chunk(&ob, &local));
  obstack_free(&ob, nullptr);
}

TEST(Obstack, TypedGrowthAndShrinking) {
  obstack ob;
  obstack_init(&ob);
  int x = 0;
  obstack_ptr_grow(&ob, &x);
  obstack_int_grow(&ob, -7);
  EXPECT_EQ(obstack_object_size(&ob), sizeof(void *) + sizeof(int));
  obstack_shrink(&ob, sizeof(int));
  EXPECT_EQ(obstack_object_size(&ob), sizeof(void *));
  obstack_shrink(&ob, 1000);  // at most the object's size
  EXPECT_EQ(obstack_object_size(&ob), 0u);
  obstack_ptr_grow(&ob, &x);
  void **v = static_cast<void **>(obstack_finish(&ob));
  EXPECT_EQ(v[0], &x);
  obstack_free(&ob, nullptr);
}

TEST(ObstackDeathTest, FreeingAForeignAddressEndsTheProgram) {
  obstack ob;
  obstack_init(&ob);
  obstack_alloc(&ob, 16);
  int local = 0;
  // The death test runs its statement in a child process, so this process still has its chunks to
  // release.
  EXPECT_DEATH(obstack_free(&ob, &local), "obstack: freeing an address that was never allocated");
  obstack_free(&ob, nullptr);
}
