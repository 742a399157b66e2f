// Open-addressing hash tables with prime-sized growth.
#include "support/hashtab.h"

#include <cstdio>
#include <cstdlib>

#include "support/xmalloc.h"

namespace {

// The largest primes below successive powers of two.
constexpr size_t htab_primes[] = {
    7,         13,        31,        61,        127,        251,        509,
    1021,      2039,      4093,      8191,      16381,      32749,      65521,
    131071,    262139,    524287,    1048573,   2097143,    4194301,    8388593,
    16777213,  33554393,  67108859,  134217689, 268435399,  536870909,  1073741789,
    2147483647, 4294967291u,
};
static_assert(sizeof htab_primes / sizeof htab_primes[0] == 30);

// Only the address matters: it is not null and equals no pointer to a user's own object.
char htab_deleted_marker;

bool live(void *entry) { return entry && entry != htab_deleted_entry; }

void **allocate_slots(size_t size) { return static_cast<void **>(xcalloc(size, sizeof(void *))); }

[[noreturn]] void htab_misuse(const char *what) {
  std::fprintf(stderr, "hash table: %s\n", what);
  std::abort();
}

// The empty slot for an entry of `hash` in a table with no deleted slots.
void **find_empty_slot(htab_t table, hashval_t hash) {
  size_t size = table->size;
  size_t index = hash % size;
  // The step lies between 1 and size - 2, so it shares no factor with the prime size and the probe
  // can reach every slot. With size 13 and hash 30 the path is 4, 0, 9, 5 and so on (step 9).
  size_t step = 1 + hash % (size - 2);
  while (table->entries[index]) {
    index += step;
    if (index >= size) index -= size;
  }
  return &table->entries[index];
}

// Rehashes into a table sized for twice the live entries; deleted slots go.
void expand(htab_t table) {
  void **old = table->entries;
  size_t old_size = table->size;
  // Only live entries set the new size, so a table full of deleted slots may shrink: 6 live
  // entries ask for 12 and get 13, none get 7.
  size_t live_count = table->n_elements - table->n_deleted;
  table->size = higher_prime_number(live_count * 2);
  table->entries = allocate_slots(table->size);
  table->n_elements = live_count;
  table->n_deleted = 0;
  // The hash is computed again from the stored entry, so a hash passed to the _with_hash functions
  // must equal what hash_f gives for that entry.
  for (size_t i = 0; i < old_size; ++i)
    if (live(old[i])) *find_empty_slot(table, table->hash_f(old[i])) = old[i];
  std::free(old);
}

}  // namespace

void *const htab_deleted_entry = &htab_deleted_marker;

size_t higher_prime_number(size_t n) {
  for (size_t prime : htab_primes)
    if (prime >= n) return prime;
  htab_misuse("table too large");
}

htab_t htab_create(size_t size, htab_hash hash_f, htab_eq eq_f, htab_del del_f) {
  htab_t table = static_cast<htab_t>(xcalloc(1, sizeof(htab)));
  table->hash_f = hash_f;
  table->eq_f = eq_f;
  table->del_f = del_f;
  table->size = higher_prime_number(size);
  table->entries = allocate_slots(table->size);
  return table;
}

// The slot array keeps its size, so a table that has grown does not shrink here.
void htab_empty(htab_t table) {
  for (size_t i = 0; i < table->size; ++i) {
    if (table->del_f && live(table->entries[i])) table->del_f(table->entries[i]);
    table->entries[i] = nullptr;
  }
  table->n_elements = 0;
  table->n_deleted = 0;
}

void htab_delete(htab_t table) {
  if (table->del_f)
    for (size_t i = 0; i < table->size; ++i)
      if (live(table->entries[i])) table->del_f(table->entries[i]);
  std::free(table->entries);
  std::free(table);
}

void *htab_find_with_hash(htab_t table, const void *key, hashval_t hash) {
  ++table->searches;
  size_t size = table->size;
  size_t index = hash % size;
  size_t step = 1 + hash % (size - 2);
  for (;;) {
    void *entry = table->entries[index];
    // An insertion would have taken this empty slot before probing further, so the key is absent.
    if (!entry) return nullptr;
    // A deleted slot does not end the search, since the entry may lie beyond it; eq_f never sees
    // the marker.
    if (entry != htab_deleted_entry && table->eq_f(entry, key)) return entry;
    ++table->collisions;
    index += step;
    if (index >= size) index -= size;
  }
}

void *htab_find(htab_t table, const void *key) {
  return htab_find_with_hash(table, key, table->hash_f(key));
}

void **htab_find_slot_with_hash(htab_t table, const void *key, hashval_t hash,
                                insert_option insert) {
  // Growing before the probe leaves an empty slot for the loop to stop at. With 7 slots, 5 used
  // ones pass (20 < 21) and 6 expand (24 >= 21). Expansion frees the old array, so slot pointers
  // obtained earlier become invalid.
  if (insert == INSERT && table->n_elements * 4 >= table->size * 3) expand(table);

  ++table->searches;
  size_t size = table->size;
  size_t index = hash % size;
  size_t step = 1 + hash % (size - 2);
  // A deleted slot is only remembered at first, because an equal entry may still follow on the
  // probe path and must not be duplicated.
  void **first_deleted = nullptr;
  for (;;) {
    void **slot = &table->entries[index];
    if (!*slot) break;
    if (*slot == htab_deleted_entry) {
      if (!first_deleted) first_deleted = slot;
    } else if (table->eq_f(*slot, key)) {
      return slot;
    }
    ++table->collisions;
    index += step;
    if (index >= size) index -= size;
  }

  if (insert == NO_INSERT) return nullptr;
  if (first_deleted) {
    // Reused: the caller sees an empty slot to fill.
    --table->n_deleted;
    *first_deleted = nullptr;
    // n_elements stays as it is, since it already counted the deleted slot.
    return first_deleted;
  }
  // Counted before the caller stores anything, so the caller must fill the slot with a non-null
  // entry.
  ++table->n_elements;
  return &table->entries[index];
}

void **htab_find_slot(htab_t table, const void *key, insert_option insert) {
  return htab_find_slot_with_hash(table, key, table->hash_f(key), insert);
}

void htab_clear_slot(htab_t table, void **slot) {
  if (slot < table->entries || slot >= table->entries + table->size || !live(*slot))
    htab_misuse("clearing a slot that holds no entry");
  if (table->del_f) table->del_f(*slot);
  *slot = htab_deleted_entry;
  // n_elements still includes this slot; the marker keeps probe paths that pass through it
  // unbroken.
  ++table->n_deleted;
}

void htab_remove_elt(htab_t table, const void *key) {
  void **slot = htab_find_slot(table, key, NO_INSERT);
  if (slot) htab_clear_slot(table, slot);
}

// A callback that inserts may trigger a rehash during the walk, after which entries can be missed
// or visited twice.
void htab_traverse(htab_t table, htab_trav callback, void *data) {
  for (size_t i = 0; i < table->size; ++i)
    if (live(table->entries[i]) && !callback(&table->entries[i], data)) return;
}

size_t htab_size(htab_t table) { return table->size; }

size_t htab_elements(htab_t table) { return table->n_elements - table->n_deleted; }

double htab_collisions(htab_t table) {
  if (table->searches == 0) return 0.0;
  return static_cast<double>(table->collisions) / table->searches;
}

hashval_t htab_hash_string(const void *text) {
  hashval_t r = 0;
  // Bytes are read as unsigned, so the result does not depend on the sign of char. Arithmetic
  // wraps at 32 bits: "a" gives 97 - 113 = -16, stored as 4294967280.
  for (const unsigned char *p = static_cast<const unsigned char *>(text); *p; ++p)
    r = r * 67 + *p - 113;
  return r;
}

hashval_t htab_hash_pointer(const void *p) {
  // The shift drops low bits that are zero in 8-byte aligned addresses: 0x1000 and 0x1008 give
  // 0x200 and 0x201.
  return static_cast<hashval_t>(reinterpret_cast<uintptr_t>(p) >> 3);
}

int htab_eq_pointer(const void *a, const void *b) { return a == b; }
