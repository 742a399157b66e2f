/*
 * Tests the splay tree's ordering, neighbour queries, ownership of keys and values, and behaviour
 * at extreme depth. Keys and values are integers wide enough to carry pointers, and the comparison
 * function given at creation decides what they mean. The optional release functions make the tree
 * the owner of what is inserted, and a counter shows when values are released. In-order walks
 * through a callback give the key sequences that are compared with sorted vectors.
 */
#include "support/splay-tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "support/xmalloc.h"

namespace {

// Returning 0 keeps the walk going. The lambda captures nothing, so it converts to a plain
// function pointer, and the vector travels through data.
std::vector<splay_tree_key> walk(splay_tree t) {
  std::vector<splay_tree_key> keys;
  splay_tree_foreach(
      t,
      [](splay_tree_node n, void *data) {
        static_cast<std::vector<splay_tree_key> *>(data)->push_back(n->key);
        return 0;
      },
      &keys);
  return keys;
}

// Turns a null node into the all-ones key, the same value as none, so a missing neighbour can be
// compared like a key. The trees checked this way hold no such key.
splay_tree_key key_of(splay_tree_node n) { return n ? n->key : ~splay_tree_key(0); }
constexpr splay_tree_key none = ~splay_tree_key(0);

int freed_values;
void free_value(splay_tree_value v) {
  ++freed_values;
  std::free(reinterpret_cast<void *>(v));
}
void free_key(splay_tree_key k) { std::free(reinterpret_cast<void *>(k)); }

}  // namespace

TEST(SplayTree, OrderLookupAndNeighbours) {
  // The even keys 0 .. 998 in a random order.
  std::vector<splay_tree_key> keys;
  for (splay_tree_key k = 0; k < 1000; k += 2) keys.push_back(k);
  std::mt19937 rng(7);
  std::shuffle(keys.begin(), keys.end(), rng);
  splay_tree t = splay_tree_new(splay_tree_compare_ints, nullptr, nullptr);
  for (splay_tree_key k : keys) splay_tree_insert(t, k, k * 10);

  std::vector<splay_tree_key> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(walk(t), sorted);
  EXPECT_EQ(key_of(splay_tree_min(t)), 0u);
  EXPECT_EQ(key_of(splay_tree_max(t)), 998u);

  // Runs past the largest key, 998, to cover lookups and neighbours beyond the end.
  for (splay_tree_key k = 0; k < 1001; ++k) {
    splay_tree_node n = splay_tree_lookup(t, k);
    if (k % 2 == 0 && k < 1000) {
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(n->value, k * 10);
    } else {
      EXPECT_EQ(n, nullptr);
    }
    // Strictly below and strictly above, whether k is present or not.
    splay_tree_key below = k == 0 ? none : (k - 1) / 2 * 2;
    // Integer division rounds to even keys: k = 5 gives 4 below and 6 above, k = 6 gives 4 and 8.
    // From 998 on nothing lies above.
    splay_tree_key above = k >= 998 ? none : (k / 2 + 1) * 2;
    EXPECT_EQ(key_of(splay_tree_predecessor(t, k)), below) << k;
    EXPECT_EQ(key_of(splay_tree_successor(t, k)), above) << k;
  }

  // Remove every fourth key; the rest stay in order and neighbours skip
  // the removed ones.
  for (splay_tree_key k = 0; k < 1000; k += 4) splay_tree_remove(t, k);
  splay_tree_remove(t, 1);  // absent
  std::vector<splay_tree_key> rest;
  // With 0, 4, 8 and so on removed, 2, 6, 10 up to 998 remain.
  for (splay_tree_key k = 2; k < 1000; k += 4) rest.push_back(k);
  EXPECT_EQ(walk(t), rest);
  EXPECT_EQ(key_of(splay_tree_successor(t, 2)), 6u);
  EXPECT_EQ(key_of(splay_tree_predecessor(t, 6)), 2u);
  EXPECT_EQ(key_of(splay_tree_predecessor(t, 2)), none);
  EXPECT_EQ(key_of(splay_tree_min(t)), 2u);
  splay_tree_delete(t);
}

TEST(SplayTree, EmptyTree) {
  // With no node there is nothing to compare: queries must return null, and removal must do
  // nothing.
  splay_tree t = splay_tree_new(splay_tree_compare_pointers, nullptr, nullptr);
  EXPECT_EQ(splay_tree_lookup(t, 1), nullptr);
  EXPECT_EQ(splay_tree_predecessor(t, 1), nullptr);
  EXPECT_EQ(splay_tree_successor(t, 1), nullptr);
  EXPECT_EQ(splay_tree_min(t), nullptr);
  EXPECT_EQ(splay_tree_max(t), nullptr);
  splay_tree_remove(t, 1);
  EXPECT_TRUE(walk(t).empty());
  splay_tree_delete(t);
}

TEST(SplayTree, OwnedStringKeysAndValues) {
  freed_values = 0;
  splay_tree t = splay_tree_new(splay_tree_compare_strings, free_key, free_value);
  // Inserted strings are heap copies because the tree will pass them to std::free.
  auto key = [](const char *s) { return reinterpret_cast<splay_tree_key>(xstrdup(s)); };
  auto value = [](const char *s) { return reinterpret_cast<splay_tree_value>(xstrdup(s)); };
  for (const char *s : {"stdio.h", "a/b.h", "sys/types.h", "zlib.h"}) splay_tree_insert(t, key(s), value(s));

  // Inserting a present key replaces the value: the old value and the
  // duplicate key are released, the stored key stays valid.
  splay_tree_insert(t, key("stdio.h"), value("second"));
  EXPECT_EQ(freed_values, 1);
  // Lookups only compare their key, so a literal will do.
  splay_tree_node n = splay_tree_lookup(t, reinterpret_cast<splay_tree_key>("stdio.h"));
  ASSERT_NE(n, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char *>(n->key), "stdio.h");
  EXPECT_STREQ(reinterpret_cast<const char *>(n->value), "second");
  // Re-inserting the stored key and value themselves releases nothing.
  splay_tree_insert(t, n->key, n->value);
  EXPECT_EQ(freed_values, 1);

  // Removal releases the node's key and value, and the tree never looks at
  // the released key again.
  splay_tree_remove(t, reinterpret_cast<splay_tree_key>("sys/types.h"));
  EXPECT_EQ(freed_values, 2);
  EXPECT_EQ(splay_tree_lookup(t, reinterpret_cast<splay_tree_key>("sys/types.h")), nullptr);
  // The order was a/b.h, stdio.h, sys/types.h, zlib.h; with the third gone, zlib.h follows
  // stdio.h.
  EXPECT_STREQ(reinterpret_cast<const char *>(
                   splay_tree_successor(t, reinterpret_cast<splay_tree_key>("stdio.h"))->key),
               "zlib.h");
  splay_tree_delete(t);
  // One value replaced, one removed and three left for the final deletion.
  EXPECT_EQ(freed_values, 5);
}

TEST(SplayTree, DegenerateTreeAndEarlyStop) {
  // Ascending insertions build a list; walks and deletion must not recurse.
  splay_tree t = splay_tree_new(splay_tree_compare_ints, nullptr, nullptr);
  for (splay_tree_key k = 0; k < 200000; ++k) splay_tree_insert(t, k, 0);
  size_t count = walk(t).size();
  EXPECT_EQ(count, 200000u);
  // The first nonzero callback result ends the walk and becomes the return value.
  int stopped = splay_tree_foreach(
      t, [](splay_tree_node n, void *) { return n->key == 5 ? 42 : 0; }, nullptr);
  EXPECT_EQ(stopped, 42);
  // Key 0 went in first and lies at the far end of the list, so this lookup covers the full depth.
  EXPECT_EQ(key_of(splay_tree_lookup(t, 0)), 0u);
  splay_tree_delete(t);
}

TEST(SplayTree, Comparisons) {
  // Negative numbers become very large unsigned keys, so compare_ints has to restore the sign
  // while compare_pointers must not.
  auto k = [](intptr_t v) { return static_cast<splay_tree_key>(v); };
  EXPECT_LT(splay_tree_compare_ints(k(-1), k(0)), 0);
  EXPECT_GT(splay_tree_compare_ints(k(3), k(-3)), 0);
  EXPECT_EQ(splay_tree_compare_ints(k(-5), k(-5)), 0);
  EXPECT_GT(splay_tree_compare_pointers(k(-1), k(0)), 0);  // addresses are unsigned
}
