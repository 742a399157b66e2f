/*
 * Runs the hash table through growth, removal, churn, traversal and its helper functions. The
 * table stores only pointers to ints that the tests own, so those ints must stay in place while
 * they are entries. Two file-level variables steer and observe it: hash_modulus selects the hash
 * quality and must not change while a table holds entries, and deleted records each pointer handed
 * to the delete callback. Tests that depend on either one set or clear it first.
 */
#include "support/hashtab.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Entries are ints; the hash can be made poor to force long probe chains.
unsigned hash_modulus;
// Zero selects a multiplicative hash that spreads the values; with 13, every entry falls on one of
// 13 hash values.
hashval_t int_hash(const void *p) {
  hashval_t v = static_cast<hashval_t>(*static_cast<const int *>(p));
  return hash_modulus ? v % hash_modulus : v * 2654435761u;
}
int int_eq(const void *a, const void *b) {
  return *static_cast<const int *>(a) == *static_cast<const int *>(b);
}

std::vector<const void *> deleted;
void note_delete(void *p) { deleted.push_back(p); }

// Finding a slot does not fill it: the caller stores the pointer, and does so before another call
// can move the table. A failed ASSERT leaves only this helper, not the calling test.
void insert(htab_t t, int *v) {
  void **slot = htab_find_slot(t, v, INSERT);
  ASSERT_EQ(*slot, nullptr);
  *slot = v;
}

// The loop does not run for 0 and 1, so the final comparison rejects them.
bool is_prime(size_t n) {
  for (size_t d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return n > 1;
}

}  // namespace

TEST(Hashtab, GrowthKeepsEveryEntryFindable) {
  for (unsigned modulus : {0u, 13u}) {
    hash_modulus = modulus;
    // Sized once, because a reallocation would leave the table with dangling pointers.
    std::vector<int> values(3000);
    htab_t t = htab_create(7, int_hash, int_eq, nullptr);
    size_t last_size = htab_size(t);
    for (int i = 0; i < 3000; ++i) {
      values[i] = i * 3;
      insert(t, &values[i]);
      if (htab_size(t) != last_size) {
        last_size = htab_size(t);
        EXPECT_TRUE(is_prime(last_size));
        // A size change means that the entries were rehashed, so each one inserted so far is
        // looked up again.
        for (int j = 0; j <= i; ++j) ASSERT_EQ(htab_find(t, &values[j]), &values[j]) << j;
      }
      // Bounds the load near three quarters: at size 31, 24 entries pass (96 < 97) and 25 do not.
      ASSERT_LT(htab_elements(t) * 4, htab_size(t) * 3 + 4);
    }
    EXPECT_EQ(htab_elements(t), 3000u);
    // Stored values are multiples of 3, so 1 is absent, yet under modulus 13 it shares its hash
    // with 27.
    int absent = 1;
    EXPECT_EQ(htab_find(t, &absent), nullptr);
    EXPECT_EQ(htab_find_slot(t, &absent, NO_INSERT), nullptr);
    if (modulus) EXPECT_GT(htab_collisions(t), 1.0);
    htab_delete(t);
  }
  hash_modulus = 0;
}

TEST(Hashtab, DeletionKeepsOtherEntriesAndFreesItsSlot) {
  hash_modulus = 5;  // every removal breaks some probe chain
  deleted.clear();
  std::vector<int> values(200);
  htab_t t = htab_create(31, int_hash, int_eq, note_delete);
  for (int i = 0; i < 200; ++i) {
    values[i] = i;
    insert(t, &values[i]);
  }
  for (int i = 0; i < 200; i += 2) htab_remove_elt(t, &values[i]);
  EXPECT_EQ(deleted.size(), 100u);
  EXPECT_EQ(htab_elements(t), 100u);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(htab_find(t, &values[i]), i % 2 ? &values[i] : nullptr) << i;

  // A removed key asked for again gets an empty slot to fill, not the
  // deleted marker.
  size_t size = htab_size(t);
  void **slot = htab_find_slot(t, &values[0], INSERT);
  EXPECT_EQ(*slot, nullptr);
  *slot = &values[0];
  EXPECT_EQ(htab_find(t, &values[0]), &values[0]);
  EXPECT_EQ(htab_size(t), size);

  int absent = 1000;
  htab_remove_elt(t, &absent);  // removing what is absent changes nothing
  EXPECT_EQ(htab_elements(t), 101u);
  htab_delete(t);
  // 100 removals plus the 101 entries still present; values[0] was inserted twice and is recorded
  // twice.
  EXPECT_EQ(deleted.size(), 201u);
  hash_modulus = 0;
}

TEST(Hashtab, ChurnOfInsertionsAndRemovalsStaysSmall) {
  // Deleted slots count as full, so the table rehashes them away instead
  // of filling up.
  int values[2];
  htab_t t = htab_create(7, int_hash, int_eq, nullptr);
  for (int i = 0; i < 100000; ++i) {
    // Two ints are enough: at i = 2, values[0] is overwritten, and its old entry 0 was removed in
    // the round before.
    int *v = &values[i % 2];
    *v = i;
    insert(t, v);
    if (i) {
      // Removal goes by equality, so a local copy of the number finds the entry.
      int old = i - 1;
      htab_remove_elt(t, &old);
    }
  }
  EXPECT_EQ(htab_elements(t), 1u);
  EXPECT_LE(htab_size(t), 13u);
  htab_delete(t);
}

TEST(Hashtab, TraversalMayClearSlotsAndStops) {
  deleted.clear();
  std::vector<int> values(50);
  htab_t t = htab_create(10, int_hash, int_eq, note_delete);
  for (int i = 0; i < 50; ++i) {
    values[i] = i;
    insert(t, &values[i]);
  }
  struct state {
    htab_t t;
    int visits;
  } s{t, 0};
  htab_traverse(
      t,
      [](void **slot, void *data) {
        state *s = static_cast<state *>(data);
        ++s->visits;
        // Clearing the visited slot calls note_delete, here for the 25 odd values.
        if (*static_cast<int *>(*slot) % 2) htab_clear_slot(s->t, slot);
        return 1;
      },
      &s);
  EXPECT_EQ(s.visits, 50);
  EXPECT_EQ(htab_elements(t), 25u);
  EXPECT_EQ(deleted.size(), 25u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(htab_find(t, &values[i]) != nullptr, i % 2 == 0);

  s.visits = 0;
  htab_traverse(
      t,
      [](void **, void *data) {
        // A zero return ends the walk: visits 1 and 2 continue, visit 3 stops.
        return ++static_cast<state *>(data)->visits < 3 ? 1 : 0;
      },
      &s);
  EXPECT_EQ(s.visits, 3);

  htab_empty(t);
  EXPECT_EQ(htab_elements(t), 0u);
  EXPECT_EQ(deleted.size(), 50u);
  EXPECT_EQ(htab_find(t, &values[0]), nullptr);
  htab_delete(t);
}

TEST(Hashtab, SizesHashesAndPointerKeys) {
  // Pairs of request and result. The result need not be the next prime: 8 gives 13, not 11.
  const size_t cases[][2] = {{0, 7}, {7, 7}, {8, 13}, {31, 31}, {37, 61}, {1000, 1021}, {1024, 2039}};
  for (auto &c : cases) EXPECT_EQ(higher_prime_number(c[0]), c[1]) << c[0];
  htab_t t = htab_create(31, htab_hash_pointer, htab_eq_pointer, nullptr);
  EXPECT_EQ(htab_size(t), 31u);
  int a, b;
  *htab_find_slot(t, &a, INSERT) = &a;
  EXPECT_EQ(htab_find(t, &a), &a);
  EXPECT_EQ(htab_find(t, &b), nullptr);
  htab_delete(t);

  // r = r * 67 + c - 113 over the bytes, wrapping at 32 bits.
  EXPECT_EQ(htab_hash_string(""), 0u);
  // 97 - 113 is -16, which wraps as unsigned.
  EXPECT_EQ(htab_hash_string("a"), hashval_t('a' - 113));
  EXPECT_EQ(htab_hash_string("ab"), hashval_t(('a' - 113) * 67 + 'b' - 113));
  // Bytes count as unsigned; a signed char would contribute -1 - 113 instead.
  EXPECT_EQ(htab_hash_string("\xff"), hashval_t(255 - 113));
  hashval_t r = 0;
  for (const char *p = "a rather longer identifier"; *p; ++p) r = r * 67 + *p - 113;
  EXPECT_EQ(htab_hash_string("a rather longer identifier"), r);
}
