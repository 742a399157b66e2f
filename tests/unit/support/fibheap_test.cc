/*
 * Tests the heap by setting its answers beside an independent record: a sorted multiset, a
 * multimap kept in step with random operations, or keys worked out by hand. Payloads are small
 * integers cast to pointers, so what comes back from an extraction identifies its entry with no
 * storage behind it. The handle that an insertion returns stays in use across key changes until
 * its node is extracted or deleted. After a union, work goes on only through the returned heap.
 */
#include "support/fibheap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// The pointer is never dereferenced. Callers pass nonzero numbers, so null can still mean an empty
// heap.
void *tag(intptr_t i) { return reinterpret_cast<void *>(i); }

}  // namespace

TEST(Fibheap, ExtractsInKeyOrder) {
  fibheap_t h = fibheap_new();
  EXPECT_TRUE(fibheap_empty(h));
  EXPECT_EQ(fibheap_min(h), nullptr);
  // 0 is also a legal key, so this answer alone does not tell an empty heap from one whose minimum
  // is 0.
  EXPECT_EQ(fibheap_min_key(h), 0);
  EXPECT_EQ(fibheap_extract_min(h), nullptr);

  std::mt19937 rng(3);
  std::multiset<long> keys;
  for (intptr_t i = 1; i <= 2000; ++i) {
    // The cast comes before the subtraction because rng() is unsigned and would wrap; keys run
    // from -250 to 249.
    long key = static_cast<long>(rng() % 500) - 250;  // duplicates and negatives
    keys.insert(key);
    // Deriving the tag from the key makes equal keys interchangeable, since their relative order
    // is not specified here; key -1 gives -3, and no key gives 0.
    fibheap_insert(h, key, tag(key * 4 + 1));
  }
  EXPECT_EQ(h->nodes, 2000);
  for (long key : keys) {
    ASSERT_EQ(fibheap_min_key(h), key);
    ASSERT_EQ(fibheap_extract_min(h), tag(key * 4 + 1));
  }
  EXPECT_TRUE(fibheap_empty(h));
  fibheap_delete(h);
}

TEST(Fibheap, KeyDecreaseAndDeletionAgainstAReference) {
  // Random inserts, extractions, key decreases and deletions, checked
  // against an ordered multimap after every step.
  fibheap_t h = fibheap_new();
  std::multimap<long, intptr_t> reference;
  std::map<intptr_t, fibnode_t> nodes;
  std::map<intptr_t, long> key_of;
  std::mt19937 rng(11);
  intptr_t next = 1;
  // Must run while key_of still holds the old key, which locates the range in the multimap.
  // Several ids can share that key, so the loop picks the pair by id.
  auto forget = [&](intptr_t id) {
    auto range = reference.equal_range(key_of[id]);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == id) {
        reference.erase(it);
        break;
      }
    nodes.erase(id);
    key_of.erase(id);
  };
  for (int step = 0; step < 20000; ++step) {
    unsigned op = rng() % 10;
    // Of ten draws, 0-3 insert, 4-5 decrease, 6-7 delete and 8-9 extract. An empty heap forces an
    // insertion, which also keeps the modulo by nodes.size() away from zero.
    if (op < 4 || nodes.empty()) {
      long key = static_cast<long>(rng() % 1000);
      intptr_t id = next++;
      nodes[id] = fibheap_insert(h, key, tag(id));
      key_of[id] = key;
      reference.emplace(key, id);
    } else {
      auto it = nodes.begin();
      std::advance(it, rng() % nodes.size());
      intptr_t id = it->first;
      fibnode_t node = it->second;
      if (op < 6) {
        // The decrease is 0 to 299, so an unchanged key must be accepted and keys can become
        // negative.
        long lower = key_of[id] - static_cast<long>(rng() % 300);
        EXPECT_EQ(fibheap_replace_key(h, node, lower), tag(id));
        forget(id);
        // forget dropped the handle too; the same one goes back, as a key change must not
        // invalidate it.
        nodes[id] = node;
        key_of[id] = lower;
        reference.emplace(lower, id);
      } else if (op < 8) {
        EXPECT_EQ(fibheap_delete_node(h, node), tag(id));
        forget(id);
      } else {
        long key = fibheap_min_key(h);
        ASSERT_EQ(key, reference.begin()->first);
        intptr_t got = reinterpret_cast<intptr_t>(fibheap_extract_min(h));
        // With tied keys the heap may return either entry, so the returned id is checked by its
        // key.
        ASSERT_EQ(key_of[got], key);
        forget(got);
      }
    }
    ASSERT_EQ(h->nodes, static_cast<long>(reference.size()));
    if (!reference.empty()) ASSERT_EQ(fibheap_min_key(h), reference.begin()->first);
  }
  fibheap_delete(h);
}

TEST(Fibheap, DeletionAmongMinimalKeysAndRefusedIncrease) {
  fibheap_t h = fibheap_new();
  fibheap_insert(h, fibheap_key_min, tag(1));
  fibnode_t five = fibheap_insert(h, 5, tag(2));
  fibheap_insert(h, 9, tag(3));
  fibheap_extract_min(h);
  // With this entry present, deleting by lowering a key to the minimum and extracting could remove
  // the wrong node.
  fibheap_insert(h, fibheap_key_min, tag(4));
  // A larger key is refused and leaves the node alone.
  EXPECT_EQ(fibheap_replace_key(h, five, 50), nullptr);
  EXPECT_EQ(five->key, 5);
  // Deleting a node removes that node, even when another has the
  // smallest possible key.
  EXPECT_EQ(fibheap_delete_node(h, five), tag(2));
  EXPECT_EQ(fibheap_extract_min(h), tag(4));
  EXPECT_EQ(fibheap_extract_min(h), tag(3));
  EXPECT_TRUE(fibheap_empty(h));

  // An equal key is no increase: the data is swapped and the old data returned.
  EXPECT_EQ(fibheap_replace_key_data(h, fibheap_insert(h, 7, tag(5)), 7, tag(6)), tag(5));
  EXPECT_EQ(fibheap_min(h), tag(6));
  fibheap_delete(h);
}

TEST(Fibheap, UnionMergesBothHeaps) {
  fibheap_t a = fibheap_new(), b = fibheap_new(), empty = fibheap_new();
  for (long k : {8, 3, 12}) fibheap_insert(a, k, tag(k));
  for (long k : {1, 10, 5}) fibheap_insert(b, k, tag(k));
  a = fibheap_union(a, b);
  a = fibheap_union(a, empty);
  EXPECT_EQ(a->nodes, 6);
  for (long k : {1, 3, 5, 8, 10, 12}) EXPECT_EQ(fibheap_extract_min(a), tag(k));
  fibheap_t c = fibheap_new();
  fibheap_insert(a, 4, tag(4));
  c = fibheap_union(c, a);  // into an empty heap
  EXPECT_EQ(fibheap_extract_min(c), tag(4));
  fibheap_delete(c);
}
