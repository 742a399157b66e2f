// Obstack hash tables.
#include "core/hash.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Keeps a chained hash table whose bucket array, entries and copied keys can all live in one
// obstack, so they are released together and not one by one. Lookup hashes the key, walks one
// bucket and, on request, has the table's constructor make an entry that it then fills in and
// links. The number of buckets is fixed at setup and must not be zero, since the hash is reduced
// modulo it.
void obstack_hash_init(obstack_hash_table *table, obstack_hash_constructor newfunc,
                       obstack_hash_function hash, obstack_hash_compare comp, unsigned size) {
  // The first chunk holds the bucket array beside the chunk's header.
  size_t bucket_bytes = size_t(size) * sizeof(obstack_hash_entry *);
  obstack_begin(&table->memory, bucket_bytes + sizeof(obstack_chunk) + alignof(std::max_align_t));
  table->buckets = static_cast<obstack_hash_entry **>(obstack_alloc(&table->memory, bucket_bytes));
  std::memset(table->buckets, 0, bucket_bytes);
  table->size = size;
  table->newfunc = newfunc;
  table->hash = hash;
  table->comp = comp;
}

void obstack_hash_init_default(obstack_hash_table *table, obstack_hash_constructor newfunc,
                               obstack_hash_function hash, obstack_hash_compare comp) {
  obstack_hash_init(table, newfunc, hash, comp, obstack_hash_default_size);
}

void obstack_hash_free(obstack_hash_table *table) {
  // Freeing to null releases the whole obstack, so entries and copied keys become invalid and the
  // table needs a new init before reuse.
  obstack_free(&table->memory, nullptr);
}

obstack_hash_entry *obstack_hash_lookup(const void *key, obstack_hash_table *table, bool create,
                                        obstack_hash_copy copy) {
  unsigned hash = table->hash(key);
  unsigned bucket = hash % table->size;
  for (obstack_hash_entry *entry = table->buckets[bucket]; entry; entry = entry->next)
    if (entry->hash == hash && table->comp(entry->key, key)) return entry;
  // Null means either that the key is absent or, when creating, that the constructor gave no
  // entry; in both cases the table is unchanged.
  if (!create) return nullptr;

  obstack_hash_entry *entry = table->newfunc(nullptr, table, key);
  if (!entry) return nullptr;
  // Without a copy function the entry keeps the caller's pointer, so that key must live as long as
  // the table.
  if (copy) key = copy(&table->memory, key);
  entry->key = key;
  entry->hash = hash;
  entry->next = table->buckets[bucket];
  table->buckets[bucket] = entry;
  return entry;
}

obstack_hash_entry *obstack_hash_new_entry(obstack_hash_entry *entry, obstack_hash_table *table,
                                           const void *) {
  // A constructor for a larger entry type can allocate its own object and pass it in; only a null
  // entry is allocated here. Lookup sets key, hash and next afterwards.
  if (!entry) entry = static_cast<obstack_hash_entry *>(obstack_hash_allocate(table, sizeof *entry));
  return entry;
}

void *obstack_hash_allocate(obstack_hash_table *table, size_t size) {
  return obstack_alloc(&table->memory, size);
}

// Goes bucket by bucket, newest entry first, until fn returns false. The next link is read after
// the call, so fn must leave the entry in place.
void obstack_hash_traverse(obstack_hash_table *table, obstack_hash_visit fn, void *data) {
  for (unsigned i = 0; i < table->size; i++)
    for (obstack_hash_entry *entry = table->buckets[i]; entry; entry = entry->next)
      if (!fn(entry, data)) return;
}

unsigned obstack_hash_string(const void *key) {
  const auto *text = static_cast<const unsigned char *>(key);
  uint32_t hash = 0;
  size_t length = 0;
  for (; text[length]; length++) {
    // The multiplier equals 1 + 2^17, so each byte enters at two positions, and unsigned
    // arithmetic wraps. For "a" the loop gives 0xC20061, then 0xF28079; mixing in length 1 yields
    // 0xC9A064.
    hash += uint32_t(text[length]) * 0x20001u;
    hash ^= hash >> 2;
  }
  hash += uint32_t(length) * 0x20001u;
  return hash ^ (hash >> 2);
}

bool obstack_hash_string_equal(const void *a, const void *b) {
  return std::strcmp(static_cast<const char *>(a), static_cast<const char *>(b)) == 0;
}

const char *obstack_hash_string_copy(obstack_hash_table *table, const char *text) {
  // obstack_copy0 adds the terminator that strlen leaves out.
  return static_cast<const char *>(obstack_copy0(&table->memory, text, std::strlen(text)));
}
