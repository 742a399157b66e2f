// Sparse bitmaps.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/bitmap.h"
#include "core/diagnostic.h"

namespace {

struct Bits {
  bitmap_head head;
  Bits(std::initializer_list<int> members = {}) {
    bitmap_init_head(&head);
    for (int n : members) bitmap_add_bit(&head, n);
  }
  ~Bits() { bitmap_make_empty(&head); }
  bitmap operator&() { return &head; }
};

std::vector<int> members(bitmap b) {
  std::vector<int> out;
  bitmap_for_each_bit(b, [&](int n) { out.push_back(n); });
  return out;
}

// The list is sorted, doubly linked, and has no all-zero chunk.
void expect_well_formed(bitmap b) {
  bitmap_chunk *prev = nullptr;
  for (bitmap_chunk *c = b->first; c; prev = c, c = c->next) {
    EXPECT_EQ(c->prev, prev);
    if (prev) EXPECT_LT(prev->index, c->index);
    EXPECT_TRUE(c->bits[0] || c->bits[1]) << "zero chunk " << c->index;
  }
}

TEST(Bitmap, ChunksAppearAndVanishWithTheirBits) {
  Bits b;
  bitmap_add_bit(&b, 3);
  bitmap_add_bit(&b, 64);
  ASSERT_NE(b.head.first->next, nullptr);
  EXPECT_EQ(b.head.first->next->index, 1u);
  EXPECT_EQ(b.head.first->next->bits[0], 1u);
  bitmap_remove_bit(&b, 64);
  EXPECT_EQ(b.head.first->next, nullptr);
  EXPECT_EQ(b.head.current, b.head.first);
  bitmap_remove_bit(&b, 3);
  EXPECT_EQ(b.head.first, nullptr);
  EXPECT_EQ(b.head.current, nullptr);
}

TEST(Bitmap, AddTestRemoveInAnyOrder) {
  Bits b;
  std::vector<int> order = {500, 2, 130, 63, 64, 1000, 0, 31, 32, 129, 700};
  for (int n : order) bitmap_add_bit(&b, n);
  expect_well_formed(&b);
  EXPECT_EQ(members(&b), (std::vector<int>{0, 2, 31, 32, 63, 64, 129, 130, 500, 700, 1000}));
  for (int n = 0; n < 1100; n++) {
    bool in = std::find(order.begin(), order.end(), n) != order.end();
    ASSERT_EQ(bitmap_test_bit(&b, n), in ? 1 : 0) << n;
  }
  for (int n : {130, 0, 1000, 129}) bitmap_remove_bit(&b, n);
  bitmap_remove_bit(&b, 5000);  // absent
  expect_well_formed(&b);
  EXPECT_EQ(members(&b), (std::vector<int>{2, 31, 32, 63, 64, 500, 700}));
}

// The inline forms agree with the calls whether or not the cursor is on
// the bit's chunk, on an empty bitmap, and leave the same cursor.
TEST(Bitmap, QuickTestAndAddMatchTheCalls) {
  Bits quick, plain;
  std::vector<int> order = {5, 7, 70, 6, 300, 71, 0, 64, 63, 299, 1000, 4};
  EXPECT_EQ(bitmap_quick_test_bit(&quick, 5), 0);
  for (int n : order) {
    bitmap_quick_add_bit(&quick, n);
    bitmap_add_bit(&plain, n);
    EXPECT_EQ(quick.head.current->index, plain.head.current->index) << n;
  }
  expect_well_formed(&quick);
  EXPECT_EQ(members(&quick), members(&plain));
  for (int n = 0; n < 1100; n++) {
    ASSERT_EQ(bitmap_quick_test_bit(&quick, n), bitmap_test_bit(&plain, n)) << n;
    ASSERT_EQ(quick.head.current->index, plain.head.current->index) << n;
  }
}

// The inline removal gives the set, chunks and cursor of the call: a bit
// whose chunk keeps another member in either word, the last member of a
// chunk (first, middle and last in the list), an absent bit, and the
// cursor on another chunk.
TEST(Bitmap, QuickRemoveMatchesTheCall) {
  const std::initializer_list<int> start = {1, 33, 64, 130, 131, 300, 1000};
  struct Case {
    int cursor_at;  // a member tested first to place the cursor
    int removed;
  };
  std::vector<Case> cases = {{33, 1},      {1, 33},    {130, 131}, {131, 130}, {1, 1},   {64, 64},
                             {1000, 1000}, {300, 301}, {1, 130},   {300, 64},  {1000, 2}};
  for (const Case &c : cases) {
    Bits quick(start), plain(start);
    bitmap_test_bit(&quick, c.cursor_at);
    bitmap_test_bit(&plain, c.cursor_at);
    bitmap_quick_remove_bit(&quick, c.removed);
    bitmap_remove_bit(&plain, c.removed);
    expect_well_formed(&quick);
    EXPECT_EQ(members(&quick), members(&plain)) << c.removed;
    ASSERT_EQ(quick.head.current != nullptr, plain.head.current != nullptr) << c.removed;
    if (plain.head.current) EXPECT_EQ(quick.head.current->index, plain.head.current->index) << c.removed;
    EXPECT_EQ(quick.head.index, plain.head.index) << c.removed;
  }
  Bits one = {7};
  bitmap_quick_remove_bit(&one, 7);
  EXPECT_EQ(one.head.first, nullptr);
  EXPECT_EQ(one.head.current, nullptr);
}

// A chunk's worth of bits at once gives the set, chunks and cursor of
// adding them one by one: into an empty bitmap, into an existing chunk,
// between chunks, and none at all for no bits.
TEST(Bitmap, AddingAChunksBitsAtOnceMatchesAddingEach) {
  struct Case {
    std::vector<int> before;
    unsigned index;
    uint64_t bits;
  };
  std::vector<Case> cases = {
      {{}, 0, 0x8000000100000005u},
      {{1, 40}, 0, 0x0000000300000000u},
      {{3, 300}, 2, 0x1u | (uint64_t(1) << 63)},
      {{3, 300}, 7, 0x10u},
      {{300}, 0, 0x2u},
      {{5}, 1, 0},
  };
  for (const Case &c : cases) {
    Bits at_once, each;
    for (int n : c.before) {
      bitmap_add_bit(&at_once, n);
      bitmap_add_bit(&each, n);
    }
    bitmap_add_chunk_bits(&at_once, c.index, c.bits);
    for (int i = 0; i < 64; i++)
      if ((c.bits >> i) & 1) bitmap_add_bit(&each, int(c.index * 64 + unsigned(i)));
    expect_well_formed(&at_once);
    EXPECT_EQ(members(&at_once), members(&each)) << c.index;
    ASSERT_EQ(at_once.head.current != nullptr, each.head.current != nullptr);
    if (each.head.current) EXPECT_EQ(at_once.head.current->index, each.head.current->index) << c.index;
  }
}

// A copy over a longer, a shorter and an empty bitmap, and of an empty
// one, gives what bitmap_assign gives, with the cursor on the first chunk.
TEST(Bitmap, CopyReusesTheTargetsChunks) {
  std::vector<std::vector<int>> sets = {{}, {3}, {1, 64, 200}, {0, 70, 130, 260, 1000, 5000}, {64}};
  for (const auto &from_members : sets)
    for (const auto &to_members : sets) {
      Bits from, to, expected;
      for (int n : from_members) bitmap_add_bit(&from, n);
      for (int n : to_members) bitmap_add_bit(&to, n);
      bitmap_assign(&expected, &from);
      bitmap_copy(&to, &from);
      expect_well_formed(&to);
      EXPECT_EQ(members(&to), members(&expected));
      EXPECT_EQ(to.head.current, to.head.first);
      EXPECT_EQ(to.head.index, to.head.first ? to.head.first->index : 0u);
      bitmap_add_bit(&to, 2);  // the list stays usable
      EXPECT_EQ(bitmap_test_bit(&to, 2), 1);
    }
  Bits self = {5, 300};
  bitmap_copy(&self, &self);
  EXPECT_EQ(members(&self), (std::vector<int>{5, 300}));
}

TEST(Bitmap, LowestAndHighest) {
  Bits empty, zero{0}, top{127}, several{33, 200, 95};
  EXPECT_EQ(bitmap_lowest_bit(&empty), -1);
  EXPECT_EQ(bitmap_highest_bit(&empty), -1);
  EXPECT_EQ(bitmap_lowest_bit(&zero), 0);
  EXPECT_EQ(bitmap_highest_bit(&zero), 0);
  EXPECT_EQ(bitmap_highest_bit(&top), 127);
  EXPECT_EQ(bitmap_lowest_bit(&top), 127);
  EXPECT_EQ(bitmap_lowest_bit(&several), 33);
  EXPECT_EQ(bitmap_highest_bit(&several), 200);
}

TEST(Bitmap, Operations) {
  struct {
    int op;
    std::vector<int> result;
  } cases[] = {
      {bitmap_op_and, {5, 70}},
      {bitmap_op_and_not, {1, 200}},
      {bitmap_op_ior, {1, 5, 6, 70, 71, 200, 300}},
      {bitmap_op_xor, {1, 6, 71, 200, 300}},
  };
  for (auto &c : cases) {
    Bits a{1, 5, 70, 200}, b{5, 6, 70, 71, 300}, to{9, 70, 1000};
    EXPECT_EQ(bitmap_operation(&to, &a, &b, c.op), 1);
    EXPECT_EQ(members(&to), c.result) << "op " << c.op;
    expect_well_formed(&to);
    // The same again changes nothing.
    EXPECT_EQ(bitmap_operation(&to, &a, &b, c.op), 0) << "op " << c.op;
  }
  // OR NOT over the chunks that either side has.
  Bits a{1}, b{0, 64}, to;
  bitmap_operation(&to, &a, &b, bitmap_op_ior_not);
  EXPECT_EQ(bitmap_test_bit(&to, 0), 0);
  EXPECT_EQ(bitmap_test_bit(&to, 1), 1);
  EXPECT_EQ(bitmap_test_bit(&to, 63), 1);
  EXPECT_EQ(bitmap_test_bit(&to, 64), 0);
  EXPECT_EQ(bitmap_test_bit(&to, 65), 1);
  EXPECT_EQ(bitmap_test_bit(&to, 128), 0);
}

TEST(Bitmap, OperationsInPlace) {
  // to is a: AND NOT removes b's members, a change only if one was there.
  Bits a{1, 64, 130}, b{64, 500};
  EXPECT_EQ(bitmap_operation(&a, &a, &b, bitmap_op_and_not), 1);
  EXPECT_EQ(members(&a), (std::vector<int>{1, 130}));
  EXPECT_EQ(bitmap_operation(&a, &a, &b, bitmap_op_and_not), 0);
  expect_well_formed(&a);

  // to is b.
  Bits c{2, 300};
  EXPECT_EQ(bitmap_operation(&b, &c, &b, bitmap_op_ior), 1);
  EXPECT_EQ(members(&b), (std::vector<int>{2, 64, 300, 500}));
  expect_well_formed(&b);

  // to is both: x XOR x is empty.
  EXPECT_EQ(bitmap_operation(&b, &b, &b, bitmap_op_xor), 1);
  EXPECT_EQ(b.head.first, nullptr);
}

// The predicates and the in-place OR give what the general walk gives,
// over sets that share chunks, interleave them and lie apart.
TEST(Bitmap, PredicatesAndInPlaceOrAgreeWithTheWalk) {
  const std::vector<std::vector<int>> sets = {
      {}, {0}, {1, 63}, {64}, {1, 64, 130}, {63, 64, 200, 1000}, {5, 6, 70, 71, 300}, {1000}, {130, 131}};
  auto fill = [](bitmap b, const std::vector<int> &m) {
    for (int n : m) bitmap_add_bit(b, n);
  };
  auto any = [](bitmap a, bitmap b, int op) {
    Bits to;
    bitmap_operation(&to, a, b, op);
    return to.head.first != nullptr;
  };
  for (auto &ma : sets)
    for (auto &mb : sets) {
      Bits a, b;
      fill(&a, ma);
      fill(&b, mb);
      EXPECT_EQ(bitmap_same_p(&a, &b), !any(&a, &b, bitmap_op_xor));
      EXPECT_EQ(bitmap_intersect_p(&a, &b), any(&a, &b, bitmap_op_and));
      EXPECT_EQ(bitmap_and_not_any_p(&a, &b), any(&a, &b, bitmap_op_and_not));
      for (auto &mc : sets) {
        Bits c, x;
        fill(&c, mc);
        bitmap_operation(&x, &a, &b, bitmap_op_xor);
        EXPECT_EQ(bitmap_xor_and_any_p(&a, &b, &c), any(&x, &c, bitmap_op_and));
      }

      Bits into, fresh;
      fill(&into, ma);
      int changed = bitmap_operation(&into, &into, &b, bitmap_op_ior);
      bitmap_operation(&fresh, &a, &b, bitmap_op_ior);
      EXPECT_EQ(changed, any(&b, &a, bitmap_op_and_not));
      EXPECT_EQ(members(&into), members(&fresh));
      expect_well_formed(&into);
      // The cursor is left on a chunk of the set.
      for (int n : members(&fresh)) EXPECT_EQ(bitmap_test_bit(&into, n), 1) << n;
      bitmap_add_bit(&into, 129);
      bitmap_add_bit(&fresh, 129);
      EXPECT_EQ(members(&into), members(&fresh));
      expect_well_formed(&into);
    }
}

TEST(Bitmap, DroppedChunksOfTheTargetCountAsAChange) {
  Bits a{5}, b{5}, to{5, 700};
  EXPECT_EQ(bitmap_operation(&to, &a, &b, bitmap_op_and), 1);
  EXPECT_EQ(members(&to), (std::vector<int>{5}));
  Bits to2{1, 5};  // a chunk below the first result
  Bits c{200}, d{200};
  EXPECT_EQ(bitmap_operation(&to2, &c, &d, bitmap_op_ior), 1);
  EXPECT_EQ(members(&to2), (std::vector<int>{200}));
}

TEST(Bitmap, SameAssignAndCombined) {
  Bits a{1, 100, 1000}, b{1000, 100, 1}, c{1, 100};
  EXPECT_TRUE(bitmap_same_p(&a, &b));
  EXPECT_FALSE(bitmap_same_p(&a, &c));
  Bits copy{7, 8};
  bitmap_assign(&copy, &a);
  EXPECT_EQ(members(&copy), members(&a));
  EXPECT_EQ(copy.head.current, copy.head.first);
  expect_well_formed(&copy);

  // to | (a & ~b)
  Bits to{3}, x{1, 2, 200}, y{2};
  EXPECT_EQ(bitmap_or_and_not(&to, &x, &y), 1);
  EXPECT_EQ(members(&to), (std::vector<int>{1, 3, 200}));
  EXPECT_EQ(bitmap_or_and_not(&to, &x, &y), 0);
  // a | (b & ~c)
  Bits to2{999}, p{3}, q{1, 2, 200}, r{2};
  EXPECT_EQ(bitmap_or_of_difference(&to2, &p, &q, &r), 1);
  EXPECT_EQ(members(&to2), (std::vector<int>{1, 3, 200}));
  EXPECT_EQ(bitmap_or_of_difference(&to2, &p, &q, &r), 0);
}

// Pages whose chunks are all free go back; a page with one chunk still in
// use stays (under the checking build a freed page in use is an error).
TEST(Bitmap, ReleasingFreePagesKeepsTheChunksInUse) {
  std::vector<Bits> sets(3000);
  for (size_t i = 0; i < sets.size(); i++)
    for (int k = 0; k < 4; k++) bitmap_add_bit(&sets[i], int(i) + k * 1000);
  for (size_t i = 0; i < sets.size(); i++)
    if (i % 500 != 0) bitmap_make_empty(&sets[i]);
  bitmap_release_free_pages();
  for (size_t i = 0; i < sets.size(); i += 500) {
    EXPECT_EQ(members(&sets[i]), (std::vector<int>{int(i), int(i) + 1000, int(i) + 2000, int(i) + 3000}));
    expect_well_formed(&sets[i]);
  }
  // Chunks taken afterwards, from what stayed and from new pages, work.
  for (size_t i = 1; i < sets.size(); i += 2) bitmap_add_bit(&sets[i], 7 * int(i));
  for (size_t i = 1; i < sets.size(); i += 2) EXPECT_EQ(bitmap_test_bit(&sets[i], 7 * int(i)), 1);
  bitmap_release_free_pages();
  bitmap_release_free_pages();
}

TEST(Bitmap, PrintMembers) {
  Bits b{1, 5, 70}, empty;
  testing::internal::CaptureStdout();
  bitmap_print_members(stdout, &b, "{", "}");
  bitmap_print_members(stdout, &empty, "(", ")");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "{1, 5, 70}()");
}

TEST(Bitmap, DumpBreaksLongLines) {
  Bits b;
  for (int n = 64; n < 64 + 20; n++) bitmap_add_bit(&b, n);
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  bitmap_dump_to_stream(stream, &b);
  fclose(stream);
  std::string out(text, size);
  free(text);
  // 12 numbers fit before column 70 is passed: 26 + 12 * 4 = 74.
  EXPECT_NE(out.find(" indx = 1\n\t\tbits = { 64 65 66 67 68 69 70 71 72 73 74 75\n\t\t\t 76 77 78"
                     " 79 80 81 82 83 }\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.starts_with("\nfirst = ")) << out;
}

TEST(BitmapDeathTest, UnknownOperationIsAnInternalError) {
  diag_initialize_global_context();
  Bits a{1}, b{2}, to;
  EXPECT_EXIT(bitmap_operation(&to, &a, &b, 5), testing::ExitedWithCode(1),
              "bitmap_operation.*bitmap.c:617");
}

}  // namespace
