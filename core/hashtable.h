// The identifier table: maps spellings to unique nodes.  Open addressing
// over a power-of-two slot array; the nodes are made by the owner's
// allocation function (tree identifier nodes in the compiler, the
// preprocessor's own nodes in the preprocessor), and the spellings live on
// the table's obstack.  This file depends on nothing of the compiler but
// the support library, so that the preprocessor program can link it alone.
#ifndef QUELM_CORE_HASHTABLE_H
#define QUELM_CORE_HASHTABLE_H

#include "support/obstack.h"

struct pp_reader;

// The part of every node that the table knows.
struct identifier_entry {
  unsigned int length;          // bytes, without the terminator
  const unsigned char *text;    // NUL-terminated
};

struct identifier_table;
using identifier_alloc_function = identifier_entry *(*)(identifier_table *table);
// Returns 0 to stop the walk.
using identifier_callback = int (*)(pp_reader *owner, identifier_entry *entry, void *data);

struct identifier_table {
  obstack stack;                  // spellings, byte-aligned
  identifier_entry **entries;     // slots, null when empty
  identifier_alloc_function alloc_node;  // set by the owner
  unsigned int slot_count;        // a power of two
  unsigned int element_count;
  pp_reader *owner;               // passed to the walk's callback
  unsigned int searches;
  unsigned int collisions;
};

enum identifier_lookup_mode {
  identifier_lookup_only = 0,      // never inserts
  identifier_lookup_insert = 1,    // inserts, copying the text onto the table's obstack
  identifier_lookup_built = 2,     // inserts text that the caller built on the table's
                                   // obstack; it is released when the name exists
};

// A table of 2^order slots, empty, with no allocation function yet.
identifier_table *identifier_table_create(unsigned int order);
// Frees the obstack, the slots and the table; the nodes are the owner's.
void identifier_table_destroy(identifier_table *table);

identifier_entry *identifier_table_lookup(identifier_table *table, const unsigned char *text,
                                          unsigned int length, identifier_lookup_mode mode);
// Calls callback (owner, entry, data) for every entry in slot order until
// it returns 0.
void identifier_table_foreach(identifier_table *table, identifier_callback callback, void *data);
// Prints the table's statistics to the error stream.
void identifier_table_statistics(identifier_table *table);

// The same lookup for a caller that computed identifier_hash (text,
// length) while it read the text.
identifier_entry *identifier_table_lookup_hashed(identifier_table *table, const unsigned char *text,
                                                 unsigned int length, unsigned int hash,
                                                 identifier_lookup_mode mode);

// h = h * 67 + c - 113 over the bytes (modulo 2^32), plus the length.
unsigned int identifier_hash(const unsigned char *text, unsigned int length);
// One byte's step of that hash.
inline unsigned int identifier_hash_step(unsigned int hash, unsigned char c) {
  return hash * 67u + c - 113u;
}

// Starts an obstack with the default chunk size, allocating through the
// support library (running out of memory ends the program).
void obstack_init_default(obstack *ob);

// Scaling of byte counts in statistics: as they are below 10240, in units
// of 1024 ("k") below 10 MiB, else in units of 1048576 ("M").
inline unsigned long stat_scaled(unsigned long n) {
  return n < 10240 ? n : n < 10ul * 1024 * 1024 ? n / 1024 : n / (1024 * 1024);
}
inline char stat_scale_letter(unsigned long n) {
  return n < 10240 ? ' ' : n < 10ul * 1024 * 1024 ? 'k' : 'M';
}

#endif
