// The identifier table.  Nothing here may call into the rest of the
// compiler: the preprocessor program links this file on its own.
#include "core/hashtable.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/xmalloc.h"

// Maps spellings to nodes supplied by the owner. A lookup starts at the slot picked by the hash
// and probes until it meets the spelling or an empty slot, which an inserting mode then fills with
// a node from alloc_node. The owner must set alloc_node after identifier_table_create and before
// the first insertion. Insertion doubles the slot array at three quarters full, so a probe can
// count on meeting an empty slot; growing moves only the pointers, so nodes and spellings keep
// their addresses. Lookups also keep the counters that identifier_table_statistics prints.
void obstack_init_default(obstack *ob) {
  obstack_specify_allocation(ob, 0, 0, xmalloc, free);
}

unsigned int identifier_hash(const unsigned char *text, unsigned int length) {
  uint32_t hash = 0;
  for (unsigned int i = 0; i < length; i++) hash = identifier_hash_step(hash, text[i]);
  return hash + length;
}

identifier_table *identifier_table_create(unsigned int order) {
  auto *table = static_cast<identifier_table *>(xcalloc(1, sizeof(identifier_table)));
  obstack_specify_allocation(&table->stack, 0, 1, xmalloc, free);
  table->slot_count = 1u << order;
  table->entries = static_cast<identifier_entry **>(
      xcalloc(table->slot_count, sizeof(identifier_entry *)));
  return table;
}

void identifier_table_destroy(identifier_table *table) {
  // A null object makes obstack_free release all chunks. The obstack header is part of the table,
  // so the table itself goes last.
  obstack_free(&table->stack, nullptr);
  free(table->entries);
  free(table);
}

// The step between probes of one hash.
static unsigned int probe_step(unsigned int hash, unsigned int mask) {
  // An odd step shares no factor with a power-of-two slot count, so the probes reach each slot
  // before one repeats. Hash 4 with mask 15 gives 68 & 15 = 4, made odd as 5.
  return ((hash * 17u) & mask) | 1u;
}

static void expand_table(identifier_table *table) {
  unsigned int new_count = table->slot_count * 2;
  unsigned int mask = new_count - 1;
  auto **slots = static_cast<identifier_entry **>(xcalloc(new_count, sizeof(identifier_entry *)));
  for (unsigned int i = 0; i < table->slot_count; i++) {
    identifier_entry *entry = table->entries[i];
    if (!entry) continue;
    // Entries do not store their hash, so it is computed again from the spelling. The spellings
    // are distinct, so only an empty slot has to be found, without comparing.
    unsigned int hash = identifier_hash(entry->text, entry->length);
    unsigned int index = hash & mask;
    while (slots[index]) index = (index + probe_step(hash, mask)) & mask;
    slots[index] = entry;
  }
  free(table->entries);
  table->entries = slots;
  table->slot_count = new_count;
}

identifier_entry *identifier_table_lookup(identifier_table *table, const unsigned char *text,
                                          unsigned int length, identifier_lookup_mode mode) {
  return identifier_table_lookup_hashed(table, text, length, identifier_hash(text, length), mode);
}

// The hash must equal identifier_hash (text, length): expand_table recomputes it that way, and an
// entry filed under another value could not be found after growing.
identifier_entry *identifier_table_lookup_hashed(identifier_table *table, const unsigned char *text,
                                                 unsigned int length, unsigned int hash,
                                                 identifier_lookup_mode mode) {
  unsigned int mask = table->slot_count - 1;
  unsigned int index = hash & mask;
  table->searches++;

  while (identifier_entry *entry = table->entries[index]) {
    if (entry->length == length && std::memcmp(entry->text, text, length) == 0) {
      // obstack_free drops the text and whatever was put on the obstack after it, so the caller
      // must look the text up before building anything it wants to keep.
      if (mode == identifier_lookup_built)
        obstack_free(&table->stack, const_cast<unsigned char *>(text));
      return entry;
    }
    table->collisions++;
    index = (index + probe_step(hash, mask)) & mask;
  }

  if (mode == identifier_lookup_only) return nullptr;

  identifier_entry *entry = table->alloc_node(table);
  table->entries[index] = entry;
  entry->length = length;
  if (mode == identifier_lookup_insert)
    entry->text = static_cast<const unsigned char *>(obstack_copy0(&table->stack, text, length));
  else
    entry->text = text;

  // With 16 slots the 12th entry gives 48 >= 48 and the array grows to 32. The products are 64
  // bits wide, so they cannot wrap.
  if (++table->element_count * 4ull >= table->slot_count * 3ull) expand_table(table);
  return entry;
}

// Array and count are read again at each step; a callback that inserts may grow the table, and the
// walk can then repeat or miss entries.
void identifier_table_foreach(identifier_table *table, identifier_callback callback, void *data) {
  for (unsigned int i = 0; i < table->slot_count; i++)
    if (identifier_entry *entry = table->entries[i])
      if (!callback(table->owner, entry, data)) return;
}

// Newton's iteration from x until the correction is at most 0.0001.
// The argument is never negative (see below); 0 gives 0.
static double approx_sqrt(double x) {
  // Zero has to leave here, since the iteration divides by r, which starts as x.
  if (x <= 0) return 0;
  double r = x;
  for (;;) {
    double d = (r * r - x) / (2 * r);
    r -= d;
    if (std::fabs(d) <= 0.0001) return r;
  }
}

static double ratio(double a, double b) {
  return b == 0 ? 0 : a / b;
}

void identifier_table_statistics(identifier_table *table) {
  unsigned long occupied = 0, total_bytes = 0, longest = 0;
  unsigned __int128 sum_of_squares = 0;
  for (unsigned int i = 0; i < table->slot_count; i++) {
    identifier_entry *entry = table->entries[i];
    if (!entry) continue;
    occupied++;
    total_bytes += entry->length;
    sum_of_squares += uint64_t(entry->length) * entry->length;
    if (entry->length > longest) longest = entry->length;
  }

  // The variance is the mean of the squared lengths less the square of
  // the mean.  Computed from exact integer sums (n * sum of squares less
  // the square of the sum, never negative) it cannot come out negative
  // through rounding.
  unsigned long elements = table->element_count;
  unsigned long n = occupied;  // the same count, over the entries summed
  double mean = ratio(double(total_bytes), double(n));
  // Lengths 2 and 4 give n = 2, sum 6 and squares 20, so the spread is 40 - 36 = 4 and the
  // variance 4 / 4 = 1.
  unsigned __int128 spread = n * sum_of_squares - (unsigned __int128)total_bytes * total_bytes;
  double variance = ratio(double(spread), double(n) * double(n));
  unsigned long overhead = obstack_memory_used(&table->stack) - total_bytes;
  unsigned long table_bytes = table->slot_count * 4ul;

  fprintf(stderr, "\nString pool\nentries\t\t%lu\n", elements);
  fprintf(stderr, "identifiers\t%lu (%.2f%%)\n", occupied, ratio(occupied * 100.0, double(elements)));
  fprintf(stderr, "slots\t\t%lu\n", (unsigned long)table->slot_count);
  fprintf(stderr, "bytes\t\t%lu%c (%lu%c overhead)\n", stat_scaled(total_bytes),
          stat_scale_letter(total_bytes), stat_scaled(overhead), stat_scale_letter(overhead));
  fprintf(stderr, "table size\t%lu%c\n", stat_scaled(table_bytes), stat_scale_letter(table_bytes));
  fprintf(stderr, "coll/search\t%.4f\n", ratio(table->collisions, table->searches));
  fprintf(stderr, "ins/search\t%.4f\n", ratio(elements, table->searches));
  fprintf(stderr, "avg. entry\t%.2f bytes (+/- %.2f)\n", mean, approx_sqrt(variance));
  fprintf(stderr, "longest entry\t%lu\n", longest);
}
