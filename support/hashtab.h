// Open-addressing hash tables with prime-sized growth.
//
// Entries are pointers supplied by the user; the table stores them in
// slots, null for an empty slot and a reserved marker for a deleted one.
// Probing is double hashing: index = hash mod size, step = 1 + hash mod
// (size - 2).  The table grows to the next prime above twice the number
// of live entries when it is three quarters full (deleted slots count as
// full), so every entry stays findable across growth.
#ifndef QUELM_SUPPORT_HASHTAB_H
#define QUELM_SUPPORT_HASHTAB_H

#include <cstddef>
#include <cstdint>

using hashval_t = uint32_t;

using htab_hash = hashval_t (*)(const void *entry);
using htab_eq = int (*)(const void *entry, const void *key);  // non-zero when equal
using htab_del = void (*)(void *entry);                        // may be null
using htab_trav = int (*)(void **slot, void *data);           // 0 stops the traversal

enum insert_option { NO_INSERT, INSERT };

struct htab {
  htab_hash hash_f;
  htab_eq eq_f;
  htab_del del_f;
  void **entries;
  size_t size;
  size_t n_elements;   // including deleted slots
  size_t n_deleted;
  unsigned searches;
  unsigned collisions;
};
using htab_t = htab *;

// The marker of a deleted slot, for traversal callbacks that inspect slots.
extern void *const htab_deleted_entry;

// A table of at least `size` slots (the next prime at or above it).
htab_t htab_create(size_t size, htab_hash hash_f, htab_eq eq_f, htab_del del_f);
void htab_delete(htab_t table);   // calls del_f on every entry
void htab_empty(htab_t table);    // likewise, and keeps the table

void *htab_find(htab_t table, const void *key);
void *htab_find_with_hash(htab_t table, const void *key, hashval_t hash);
// The slot of the entry equal to key, or with INSERT the empty slot where
// it goes (the caller stores the entry there); NO_INSERT gives null when
// absent.
void **htab_find_slot(htab_t table, const void *key, insert_option insert);
void **htab_find_slot_with_hash(htab_t table, const void *key, hashval_t hash,
                                insert_option insert);
void htab_remove_elt(htab_t table, const void *key);  // calls del_f
void htab_clear_slot(htab_t table, void **slot);     // calls del_f

// Calls callback on every live slot in slot order until it returns 0.
// The callback may clear the slot it is given (htab_clear_slot).
void htab_traverse(htab_t table, htab_trav callback, void *data);

size_t htab_size(htab_t table);
size_t htab_elements(htab_t table);  // live entries
double htab_collisions(htab_t table);  // collisions per search, 0 when none

// The smallest prime in the growth table that is at least n.
size_t higher_prime_number(size_t n);

// Hash of a NUL-terminated string: r = r * 67 + c - 113 over its bytes.
hashval_t htab_hash_string(const void *text);
// Hash and equality of pointer identity.
hashval_t htab_hash_pointer(const void *p);
int htab_eq_pointer(const void *a, const void *b);

#endif
