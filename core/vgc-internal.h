// The collector's own shared part, for its two halves (vgc-page.cc, the
// pages and sweeping; vgc-common.cc, the roots and marking): the orders,
// the page entries, the page table, and the mark bit's fast path, inline
// because marking tests it once for every pointer it follows.
#ifndef QUELM_CORE_VGC_INTERNAL_H
#define QUELM_CORE_VGC_INTERNAL_H

#include <cstddef>
#include <cstdint>

namespace vgc {

constexpr unsigned page_shift = 12;
constexpr size_t page_size = size_t(1) << page_shift;
constexpr unsigned pages_per_group = 16;

// Orders 0-31 hold objects of 2^order bytes; the extra orders 32 and 33
// hold 112- and 20-byte objects.  Orders 0 and 1 are never used.
constexpr unsigned num_orders = 34;
constexpr unsigned first_used_order = 2;
constexpr unsigned first_extra_order = 32;
constexpr size_t extra_order_sizes[] = {112, 20};
constexpr size_t max_table_size = 256;

struct order_tables {
  size_t object_size[num_orders];
  unsigned objects_per_page[num_orders];
  unsigned char size_lookup[max_table_size + 1];  // request -> order
};

constexpr order_tables make_order_tables() {
  order_tables t{};
  for (unsigned o = 0; o < first_extra_order; o++) t.object_size[o] = size_t(1) << o;
  for (unsigned k = 0; k < num_orders - first_extra_order; k++)
    t.object_size[first_extra_order + k] = (extra_order_sizes[k] + 3) & ~size_t(3);
  for (unsigned o = 0; o < num_orders; o++) {
    size_t n = page_size / t.object_size[o];
    t.objects_per_page[o] = n ? unsigned(n) : 1;
  }
  // Powers of two from 8 bytes up; then each extra order takes the
  // requests, from its size down, that would have gone to the same order
  // as a request of its size.
  for (size_t s = 0; s <= max_table_size; s++) {
    unsigned o = 3;
    while (t.object_size[o] < s) o++;
    t.size_lookup[s] = static_cast<unsigned char>(o);
  }
  for (unsigned k = 0; k < num_orders - first_extra_order; k++) {
    size_t s = t.object_size[first_extra_order + k];
    unsigned char o = t.size_lookup[s];
    for (size_t i = s; i > 0 && t.size_lookup[i] == o; i--)
      t.size_lookup[i] = static_cast<unsigned char>(first_extra_order + k);
  }
  return t;
}

constexpr order_tables orders = make_order_tables();
static_assert(orders.size_lookup[20] == 33 && orders.size_lookup[17] == 33 &&
              orders.size_lookup[16] == 4 && orders.size_lookup[21] == 5);
static_assert(orders.size_lookup[65] == 32 && orders.size_lookup[112] == 32 &&
              orders.size_lookup[113] == 7 && orders.size_lookup[64] == 6);

inline size_t object_size(unsigned order) { return orders.object_size[order]; }
inline unsigned objects_per_page(unsigned order) { return orders.objects_per_page[order]; }

// The object number of an offset within a page's span is the offset times
// a reciprocal of the object size, shifted: exact for every offset within
// a span of many objects, and 0 in a span of one object.  (A division per
// pointer marked was a tenth of the marking time.)  Each page entry keeps
// its order's reciprocal, so that a mark reads it with the entry.
constexpr uint64_t order_reciprocal(unsigned order) {
  return ((uint64_t(1) << 32) + orders.object_size[order] - 1) / orders.object_size[order];
}
constexpr bool reciprocals_exact() {
  for (unsigned o = first_used_order; o < num_orders; o++) {
    uint64_t r = order_reciprocal(o);
    uint64_t span = orders.objects_per_page[o] * orders.object_size[o];
    for (uint64_t offset = 0; offset < span && offset < page_size; offset++)
      if (((offset * r) >> 32) != offset / orders.object_size[o]) return false;
  }
  return true;
}
static_assert(reciprocals_exact());

struct order_reciprocals {
  uint64_t value[num_orders];
};
constexpr order_reciprocals make_reciprocals() {
  order_reciprocals t{};
  for (unsigned o = 0; o < num_orders; o++) t.value[o] = order_reciprocal(o);
  return t;
}
inline constexpr order_reciprocals reciprocals = make_reciprocals();
constexpr bool used_reciprocals_fit_32_bits() {
  for (unsigned o = first_used_order; o < num_orders; o++)
    if (reciprocals.value[o] > UINT32_MAX) return false;
  return true;
}
static_assert(used_reciprocals_fit_32_bits(), "a page entry keeps its reciprocal in 32 bits");

struct gc_page_group;

struct gc_page_entry {
  gc_page_entry *next;
  size_t bytes;             // size of the span
  char *page;               // address of the span
  gc_page_group *group;
  uint32_t *saved_in_use;   // in-use bits kept across a collection of an inner context
  uint16_t context_depth;
  uint16_t free_count;
  uint16_t next_bit_hint;
  uint8_t order;
  uint8_t returned;         // a free page whose memory went back to the system
  uint32_t reciprocal;      // reciprocals.value[order], read by every mark
  uint32_t in_use[];        // bitmap_words (order) words
};

// A block obtained from the system; the record sits inside the block.
struct gc_page_group {
  gc_page_group *next;
  char *allocation;
  size_t alloc_size;
  uint32_t in_use;          // one bit per page of the group
};

// The page table.  Within each 4 GiB region of the address space it is
// the two-level table of a 32-bit host: 256 slots by address bits 31-24,
// each a lazily made array of 4096 entries by bits 23-12.  The regions
// (bits 63-32) are kept in a list, the last one used first; a heap seldom
// spans more than one or two.
struct page_table_region {
  page_table_region *next;
  uint64_t high;
  gc_page_entry **table[256];
};
extern page_table_region *page_regions;


// The page table's slot for an address (made when `create`, else null when
// missing); page_regions moves the region found to the front.
gc_page_entry **page_table_slot(const void *p, bool create);

// The page entry of an address inside the heap, or null.
inline gc_page_entry *find_page_entry(const void *p) {
  uint64_t address = uintptr_t(p);
  page_table_region *region = page_regions;
  if (region && region->high == address >> 32) {
    gc_page_entry **second = region->table[(address >> 24) & 255];
    return second ? second[(address >> page_shift) & 4095] : nullptr;
  }
  gc_page_entry **slot = page_table_slot(p, false);
  return slot ? *slot : nullptr;
}

inline size_t object_bit(const gc_page_entry *entry, const void *object) {
  uint64_t offset = uint64_t(static_cast<const char *>(object) - entry->page);
  return size_t((offset * entry->reciprocal) >> 32);
}

[[noreturn]] void missing_page_entry(int line, const char *function);

// gc_set_mark_bit.
inline int set_mark_bit(const void *object) {
  gc_page_entry *entry = find_page_entry(object);
  if (!entry) missing_page_entry(1001, "gc_set_mark_bit");
  size_t bit = object_bit(entry, object);
  uint32_t mask = uint32_t(1) << (bit % 32);
  uint32_t &word = entry->in_use[bit / 32];
  if (word & mask) return 1;
  word |= mask;
  entry->free_count--;
  return 0;
}

}  // namespace vgc

#endif
