// The identifier pool and the string pool.
#include <gtest/gtest.h>

#include <cstring>

#include "core/hashtable.h"
#include "tests/unit/tree/tree_fixture.h"
#include "tree/stringpool.h"

namespace {

TEST(IdentifierPool, OneNodePerName) {
  tree a = identifier_from_string("alpha");
  EXPECT_EQ(a->code, IDENTIFIER_NODE);
  EXPECT_EQ(identifier_from_string("alpha"), a);
  // The length argument cuts the name to its first five characters, so "alphabet" with 5 finds the
  // node of "alpha".
  EXPECT_EQ(identifier_from_string_with_length("alphabet", 5), a);
  EXPECT_EQ(identifier_length(a), 5u);
  EXPECT_STREQ(identifier_text(a), "alpha");
  EXPECT_NE(identifier_from_string("alph"), a);
  EXPECT_EQ(identifier_if_exists("never-seen-before"), nullptr);
  // The miss is asked for twice because the first lookup must not enter the name; if it did, the
  // second would find a node.
  EXPECT_EQ(identifier_if_exists("never-seen-before"), nullptr);
  EXPECT_EQ(identifier_if_exists("alpha"), a);
}

TEST(IdentifierPool, SharedWithThePreprocessor) {
  // A name entered through the table, as the preprocessor enters it, is
  // the compiler's node.
  const unsigned char name[] = "from_the_preprocessor";
  // The array's size counts the terminating null, so one is taken off; otherwise the entry would
  // be for a longer name than the one looked up below.
  identifier_entry *entry =
      identifier_table_lookup(identifier_pool, name, sizeof name - 1, identifier_lookup_insert);
  tree node = identifier_from_string("from_the_preprocessor");
  EXPECT_EQ(identifier_entry_of(node), entry);
  EXPECT_EQ(identifier_of_entry(entry), node);
}

TEST(StringPool, DigitsAndEmptyStringsAreShared) {
  const char *seven = pool_copy_string("7", 1);
  EXPECT_EQ(pool_copy_string("7", 1), seven);
  EXPECT_STREQ(seven, "7");
  // Two digits are past the shared case, so equal text gets a fresh copy on each call.
  const char *a = pool_copy_string("77", 2), *b = pool_copy_string("77", 2);
  EXPECT_NE(a, b);
  EXPECT_STREQ(a, "77");
  EXPECT_EQ(pool_copy_string("", 0), pool_copy_string("xyz", 0));
  // A length of -1 has the pool measure the string itself.
  EXPECT_STREQ(pool_copy_string("abc", -1), "abc");
  EXPECT_STREQ(pool_copy_string("abcdef", 3), "abc");
}

}  // namespace
