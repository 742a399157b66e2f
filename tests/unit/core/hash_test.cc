// Obstack hash tables.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hash.h"

namespace {

// The tests build small tables and look strings up in them, with callbacks that show what the
// table leaves to its user. A lookup hashes the key, compares it within a bucket and, if asked to
// create, calls the entry constructor and then the key copier, if there is one. This copier puts
// the string and a closing zero on the table's obstack, so the copy lives as long as the table.
const void *copy_string(obstack *ob, const void *key) {
  const char *s = static_cast<const char *>(key);
  return obstack_copy0(ob, s, strlen(s));
}

// root must stay the first member: the table handles only pointers to it, and new_counted casts
// them back to the whole entry.
struct counted_entry {
  obstack_hash_entry root;
  int count;
};

// A null entry means that storage is still to be allocated, with the size of the larger record.
// Storage passed in is only initialised.
obstack_hash_entry *new_counted(obstack_hash_entry *entry, obstack_hash_table *table,
                                const void *) {
  if (!entry) entry = static_cast<obstack_hash_entry *>(obstack_hash_allocate(table, sizeof(counted_entry)));
  reinterpret_cast<counted_entry *>(entry)->count = 0;
  return entry;
}

obstack_hash_entry *refuse(obstack_hash_entry *, obstack_hash_table *, const void *) {
  return nullptr;
}

// For "a" the byte gives 0xc20061, folded to 0xf28079; adding the length 1 gives 0xf4807a, folded
// to 0xc9a064. The "\xff\xfe" case holds only if bytes are taken as unsigned.
TEST(ObstackHash, StringHashFollowsTheFormula) {
  // h += c * 0x20001; h ^= h >> 2 over the bytes; then the same with the
  // length, in 32 bits.
  struct {
    const char *key;
    unsigned hash;
  } cases[] = {{"", 0u}, {"a", 0xc9a064u}, {"main", 0x3200710u}, {"\xff\xfe", 0x34f59a7u}};
  for (auto c : cases) EXPECT_EQ(obstack_hash_string(c.key), c.hash) << c.key;
}

TEST(ObstackHash, LookupCreatesOnceAndCopiesTheKey) {
  obstack_hash_table table;
  obstack_hash_init_default(&table, new_counted, obstack_hash_string, obstack_hash_string_equal);
  EXPECT_EQ(table.size, 1009u);
  char key[] = "alpha";
  EXPECT_EQ(obstack_hash_lookup(key, &table, false, nullptr), nullptr);
  obstack_hash_entry *e = obstack_hash_lookup(key, &table, true, copy_string);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->key, static_cast<const void *>(key)) << "key not copied";
  EXPECT_EQ(e->hash, obstack_hash_string("alpha"));
  key[0] = 'A';  // the table holds its own copy
  EXPECT_EQ(obstack_hash_lookup("alpha", &table, true, copy_string), e);
  EXPECT_EQ(obstack_hash_lookup("alpha", &table, false, nullptr), e);
  EXPECT_NE(obstack_hash_lookup("Alpha", &table, true, nullptr), e);
  obstack_hash_free(&table);
}

TEST(ObstackHash, ConstructorMayRefuse) {
  obstack_hash_table table;
  obstack_hash_init(&table, refuse, obstack_hash_string, obstack_hash_string_equal, 5);
  EXPECT_EQ(obstack_hash_lookup("x", &table, true, nullptr), nullptr);
  // The refused entry must not have been linked into the table.
  EXPECT_EQ(obstack_hash_lookup("x", &table, false, nullptr), nullptr);
  obstack_hash_free(&table);
}

// One hash for every key puts the entries in one bucket whatever the table size, so the order
// depends on insertion alone.
unsigned constant_hash(const void *) {
  return 3;
}

bool collect_two(obstack_hash_entry *entry, void *data) {
  auto *seen = static_cast<std::vector<std::string> *>(data);
  seen->emplace_back(static_cast<const char *>(entry->key));
  // False after the second entry ends the walk, so "one" is not reached.
  return seen->size() < 2;
}

TEST(ObstackHash, TraverseInBucketOrderAndStops) {
  obstack_hash_table table;
  obstack_hash_init(&table, obstack_hash_new_entry, constant_hash, obstack_hash_string_equal, 2);
  // One bucket: newest first.
  for (const char *s : {"one", "two", "three"}) obstack_hash_lookup(s, &table, true, nullptr);
  std::vector<std::string> seen;
  obstack_hash_traverse(&table, collect_two, &seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"three", "two"}));
  EXPECT_STREQ(obstack_hash_string_copy(&table, "copy"), "copy");
  obstack_hash_free(&table);
}

}  // namespace
