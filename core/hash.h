// Obstack hash tables: chained hash tables whose buckets and entries live
// on one obstack, so that a whole table is released at once.  Entries are
// records of the caller that begin with obstack_hash_entry; the table is
// parameterised by an entry constructor, a hash and a key comparison.
#ifndef QUELM_CORE_HASH_H
#define QUELM_CORE_HASH_H

#include "support/obstack.h"

struct obstack_hash_entry {
  obstack_hash_entry *next;  // next entry of the same bucket
  const void *key;
  unsigned hash;
};

struct obstack_hash_table;

// Makes the entry for `key`: completes `entry` when it is given, else
// allocates one on the table's obstack.  Null means no entry.
using obstack_hash_constructor = obstack_hash_entry *(*)(obstack_hash_entry *entry,
                                                         obstack_hash_table *table,
                                                         const void *key);
using obstack_hash_function = unsigned (*)(const void *key);
using obstack_hash_compare = bool (*)(const void *a, const void *b);  // true when equal
// Copies a key onto the table's obstack when an entry is made.
using obstack_hash_copy = const void *(*)(obstack *ob, const void *key);
using obstack_hash_visit = bool (*)(obstack_hash_entry *entry, void *data);  // false stops

constexpr unsigned obstack_hash_default_size = 1009;

struct obstack_hash_table {
  obstack_hash_entry **buckets;  // on the obstack
  unsigned size;                 // bucket count
  obstack_hash_constructor newfunc;
  obstack_hash_function hash;
  obstack_hash_compare comp;
  obstack memory;
};

void obstack_hash_init(obstack_hash_table *table, obstack_hash_constructor newfunc,
                       obstack_hash_function hash, obstack_hash_compare comp, unsigned size);
void obstack_hash_init_default(obstack_hash_table *table, obstack_hash_constructor newfunc,
                               obstack_hash_function hash, obstack_hash_compare comp);
// Releases the obstack, and with it the buckets and every entry.
void obstack_hash_free(obstack_hash_table *table);

// The entry of `key`, or null.  With `create`, a missing entry is made by
// the constructor, its key copied with `copy` when one is given, and put
// at the front of its bucket.
obstack_hash_entry *obstack_hash_lookup(const void *key, obstack_hash_table *table, bool create,
                                        obstack_hash_copy copy);

// The default constructor: `entry`, or a new bare header.
obstack_hash_entry *obstack_hash_new_entry(obstack_hash_entry *entry, obstack_hash_table *table,
                                           const void *key);
void *obstack_hash_allocate(obstack_hash_table *table, size_t size);

// Calls fn (entry, data) bucket by bucket, from bucket 0 and in list order
// within a bucket, until it returns false.
void obstack_hash_traverse(obstack_hash_table *table, obstack_hash_visit fn, void *data);

// Keys that are NUL-terminated strings.
unsigned obstack_hash_string(const void *key);
bool obstack_hash_string_equal(const void *a, const void *b);
const char *obstack_hash_string_copy(obstack_hash_table *table, const char *text);

#endif
