// The identifier table.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/hashtable.h"
#include "support/xmalloc.h"

namespace {

// The tests create a table of 2^order slots and look up counted byte strings in one of three
// modes: insert, look only, or text already built on the table's obstack. They check that one
// spelling has one entry, and watch the obstack's free pointer to see whether text was added or
// given back. The nodes come from the test's own allocator, so the fixture frees them before it
// destroys the table.
const unsigned char *text(const char *s) {
  return reinterpret_cast<const unsigned char *>(s);
}

// The node starts zeroed and comes from the heap, which is why TearDown can release it with free.
identifier_entry *new_entry(identifier_table *) {
  return static_cast<identifier_entry *>(xcalloc(1, sizeof(identifier_entry)));
}

struct IdentifierTable : testing::Test {
  identifier_table *table = nullptr;
  // The order is the base-2 logarithm of the slot count: 4 gives 16 slots, 14 gives 16384.
  // alloc_node has to be set before the first insertion, which calls it.
  void make(unsigned order) {
    table = identifier_table_create(order);
    table->alloc_node = new_entry;
  }
  identifier_entry *insert(const char *s) {
    return identifier_table_lookup(table, text(s), unsigned(strlen(s)), identifier_lookup_insert);
  }
  // The nodes are the owner's, here the test's: they go with the table.
  void TearDown() override {
    if (!table) return;
    // Unused slots are null, which free ignores. The loop must come before the destroy call
    // because it reads the slots through the table.
    for (unsigned i = 0; i < table->slot_count; i++) std::free(table->entries[i]);
    identifier_table_destroy(table);
  }
};

TEST(IdentifierHash, FollowsTheFormula) {
  // Each step is h * 67 + c - 113 in 32 bits. "main" runs through -4, -284, -19036 and -1275415;
  // adding the length 4 gives -1275411, which is 0xffec89ed.
  EXPECT_EQ(identifier_hash(text("main"), 4), 0xffec89edu);
  EXPECT_EQ(identifier_hash(text(""), 0), 0u);
  // One byte: c - 113 + 1, wrapping below zero.
  EXPECT_EQ(identifier_hash(text("a"), 1), 97u - 113u + 1u);
  EXPECT_EQ(identifier_hash(text("\xff"), 1), 255u - 113u + 1u);
}

TEST(IdentifierHash, StepsAddUpToTheHash) {
  for (const char *s : {"", "x", "main", "$y_2", "\xff\x80z", "a_rather_long_identifier_name"}) {
    unsigned length = unsigned(strlen(s)), hash = 0;
    for (unsigned i = 0; i < length; i++) hash = identifier_hash_step(hash, text(s)[i]);
    // The steps leave out the length, so a caller that hashes while it scans must add it at the
    // end. Without it the hash would not match that of a plain lookup.
    EXPECT_EQ(hash + length, identifier_hash(text(s), length)) << s;
  }
}

TEST_F(IdentifierTable, LookupWithAGivenHashMeetsThePlainLookup) {
  make(4);
  identifier_entry *ab = insert("ab");
  // Both orders are tried: plain first and hashed second for "ab", the reverse for "cd". A
  // different hash would lead to a second entry, and the count would pass 2.
  EXPECT_EQ(identifier_table_lookup_hashed(table, text("ab"), 2, identifier_hash(text("ab"), 2),
                                           identifier_lookup_insert),
            ab);
  identifier_entry *cd = identifier_table_lookup_hashed(
      table, text("cd"), 2, identifier_hash(text("cd"), 2), identifier_lookup_insert);
  EXPECT_EQ(insert("cd"), cd);
  EXPECT_EQ(table->element_count, 2u);
}

TEST_F(IdentifierTable, InsertsOnceAndFindsAgain) {
  make(4);
  identifier_entry *ab = insert("ab");
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(ab->length, 2u);
  EXPECT_STREQ(reinterpret_cast<const char *>(ab->text), "ab");
  // Both figures are taken after the first insertion, so that a hit which left a copy of the text
  // behind would move them.
  size_t used = obstack_memory_used(&table->stack);
  void *top = obstack_next_free(&table->stack);

  EXPECT_EQ(insert("ab"), ab);
  EXPECT_EQ(obstack_next_free(&table->stack), top) << "text copied again";
  EXPECT_EQ(obstack_memory_used(&table->stack), used);

  identifier_entry *abc = insert("abc");
  EXPECT_NE(abc, ab);
  // The bytes passed are "abc" with length 2. The entry for "ab" is found because the length
  // decides where the name ends, not a closing zero.
  EXPECT_EQ(identifier_table_lookup(table, text("abc"), 2, identifier_lookup_only), ab)
      << "a counted prefix is its own name";
  EXPECT_EQ(table->element_count, 2u);
}

TEST_F(IdentifierTable, LookOnlyChangesNothingButTheSearchCount) {
  make(4);
  insert("x");
  unsigned searches = table->searches;
  EXPECT_EQ(identifier_table_lookup(table, text("y"), 1, identifier_lookup_only), nullptr);
  EXPECT_EQ(table->searches, searches + 1);
  EXPECT_EQ(table->element_count, 1u);
  int occupied = 0;
  // The slots are counted directly, so a node left behind by the failed search would show even if
  // element_count did not include it.
  for (unsigned i = 0; i < table->slot_count; i++) occupied += table->entries[i] != nullptr;
  EXPECT_EQ(occupied, 1);
}

TEST_F(IdentifierTable, TextBuiltOnTheObstackIsKeptOrReleased) {
  make(4);
  auto built = [&](const char *s) {
    // The text must be the last object on the obstack when it is looked up: releasing it frees the
    // obstack back to its start.
    auto *t = static_cast<unsigned char *>(obstack_copy0(&table->stack, s, strlen(s)));
    return std::make_pair(t, identifier_table_lookup(table, t, unsigned(strlen(s)),
                                                     identifier_lookup_built));
  };
  auto [first_text, first] = built("name");
  EXPECT_EQ(first->text, first_text) << "a new entry keeps the caller's text";
  void *top = obstack_next_free(&table->stack);
  auto [second_text, second] = built("name");
  EXPECT_EQ(second, first);
  // The second text began at top, and after the hit the free pointer is there again. The pointer
  // is compared but not read, as its storage has been released.
  EXPECT_EQ(obstack_next_free(&table->stack), static_cast<void *>(second_text))
      << "the duplicate text was not released";
  EXPECT_EQ(second_text, top);
}

TEST_F(IdentifierTable, DoublesAtThreeQuarters) {
  make(14);
  EXPECT_EQ(table->slot_count, 16384u);
  std::vector<identifier_entry *> entries;
  // Three quarters of 16384 is 12288. With 12287 entries the table keeps its size, and the next
  // one doubles it.
  for (int i = 0; i < 12287; i++) entries.push_back(insert(("n" + std::to_string(i)).c_str()));
  EXPECT_EQ(table->slot_count, 16384u);
  entries.push_back(insert("n12287"));
  EXPECT_EQ(table->slot_count, 32768u) << "no growth at the 12288th entry";
  // Names are looked up again after the growth: they must lead to the same nodes, moved to new
  // slots but not remade.
  for (int i = 0; i < 12288; i++)
    ASSERT_EQ(insert(("n" + std::to_string(i)).c_str()), entries[i]) << i;
  EXPECT_EQ(table->element_count, 12288u);
}

// A nonzero result asks for the next entry and zero stops the walk, here after the second.
int collect_until(pp_reader *, identifier_entry *entry, void *data) {
  auto *seen = static_cast<std::vector<std::string> *>(data);
  seen->emplace_back(reinterpret_cast<const char *>(entry->text));
  return seen->size() < 2;
}

TEST_F(IdentifierTable, ForeachStopsWhenTheCallbackSaysSo) {
  make(4);
  insert("a");
  insert("b");
  insert("c");
  std::vector<std::string> seen;
  identifier_table_foreach(table, collect_until, &seen);
  // Only the number is checked, since which two names come first depends on their slots.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(IdentifierTable, Statistics) {
  make(4);
  insert("a");
  insert("bb");
  insert("ccc");
  testing::internal::CaptureStderr();
  identifier_table_statistics(table);
  std::string out = testing::internal::GetCapturedStderr();
  // Lengths 1, 2, 3: mean 2, spread sqrt (14/3 - 4) = 0.8165.
  EXPECT_TRUE(out.starts_with("\nString pool\nentries\t\t3\nidentifiers\t3 (100.00%)\n"
                              "slots\t\t16\nbytes\t\t6  ("))
      << out;
  // 64 is 16 slots of 4 bytes, the size of a 32-bit pointer. The collision rate is left open,
  // while three insertions in three searches give exactly 1.0000.
  EXPECT_NE(out.find(" overhead)\ntable size\t64 \ncoll/search\t"), std::string::npos) << out;
  EXPECT_NE(out.find("\nins/search\t1.0000\navg. entry\t2.00 bytes (+/- 0.82)\n"
                     "longest entry\t3\n"),
            std::string::npos)
      << out;
}

TEST_F(IdentifierTable, StatisticsOfEqualLengthsAndOfAnEmptyTable) {
  make(4);
  testing::internal::CaptureStderr();
  identifier_table_statistics(table);
  std::string empty = testing::internal::GetCapturedStderr();
  // With no entries the share, mean and spread must print as zero rather than come from a division
  // by zero.
  EXPECT_NE(empty.find("identifiers\t0 (0.00%)\n"), std::string::npos) << empty;
  EXPECT_NE(empty.find("avg. entry\t0.00 bytes (+/- 0.00)\n"), std::string::npos) << empty;

  for (const char *s : {"abc", "def", "ghi"}) insert(s);
  testing::internal::CaptureStderr();
  identifier_table_statistics(table);
  std::string same = testing::internal::GetCapturedStderr();
  // The mean square 9 less the squared mean 9 leaves no spread.
  EXPECT_NE(same.find("avg. entry\t3.00 bytes (+/- 0.00)\n"), std::string::npos) << same;
}

// The unit changes at ten times its size, 10 * 1024 and 10 * 1024 * 1024, and the division
// truncates: 10485759 is one short of 10240k and shows as 10239k.
TEST(ScaledStatistics, ScaleAt10kAnd10M) {
  struct {
    unsigned long n, value;
    char letter;
  } cases[] = {{10239, 10239, ' '}, {10240, 10, 'k'}, {10485759, 10239, 'k'}, {10485760, 10, 'M'}};
  for (auto c : cases) {
    EXPECT_EQ(stat_scaled(c.n), c.value) << c.n;
    EXPECT_EQ(stat_scale_letter(c.n), c.letter) << c.n;
  }
}

}  // namespace
