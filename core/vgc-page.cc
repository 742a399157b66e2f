// The page allocator of the collected heap: size classes ("orders"),
// pages and page groups, the page table, contexts, the clearing and
// sweeping halves of a collection, and the return of free pages' memory to
// the system after one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/hashtable.h"
#include "core/vgc-internal.h"
#include "core/vgc.h"
#include "support/xmalloc.h"

[[noreturn]] static void vgc_page_internal_error(int line, const char *function) {
  report_internal_abort("vgc-page.c", line, function);
}

size_t gc_allocated;
size_t gc_bytes_mapped;
size_t gc_allocated_last = 16 * 1024 * 1024;

using namespace vgc;

namespace vgc {

page_table_region *page_regions;

void missing_page_entry(int line, const char *function) { vgc_page_internal_error(line, function); }

gc_page_entry **page_table_slot(const void *p, bool create) {
  uint64_t address = uintptr_t(p);
  uint64_t high = address >> 32;
  page_table_region *region = page_regions, *prev = nullptr;
  while (region && region->high != high) {
    prev = region;
    region = region->next;
  }
  if (!region) {
    if (!create) return nullptr;
    region = static_cast<page_table_region *>(xcalloc(1, sizeof *region));
    region->high = high;
    region->next = page_regions;
    page_regions = region;
  } else if (prev) {
    prev->next = region->next;
    region->next = page_regions;
    page_regions = region;
  }
  gc_page_entry **&second = region->table[(address >> 24) & 255];
  if (!second) {
    if (!create) return nullptr;
    second = static_cast<gc_page_entry **>(xcalloc(4096, sizeof(gc_page_entry *)));
  }
  return &second[(address >> page_shift) & 4095];
}

}  // namespace vgc

namespace {

// The schedule: a collection runs once twice the surviving volume, counted
// as at least 16 MiB, has been allocated since the last one.  (At 1.3 times
// a volume of at least 4 MiB an -O0 compile spent a fifth of its time
// marking the same file-scope trees again; this marks a tenth as much, and
// the peak stays about a third of the reference compiler's.)
constexpr size_t min_surviving_volume = 16 * 1024 * 1024;
constexpr size_t growth_factor = 2;

inline size_t span_bytes(unsigned order) {
  size_t bytes = objects_per_page(order) * object_size(order);
  return bytes > page_size ? bytes : page_size;
}
// One bit per object and one always-set bit past the last.
inline size_t bitmap_words(unsigned order) { return (objects_per_page(order) + 32) / 32; }

inline size_t entry_bytes(unsigned order) {
  return sizeof(gc_page_entry) + bitmap_words(order) * sizeof(uint32_t);
}

inline void set_past_end_bit(gc_page_entry *entry) {
  unsigned n = objects_per_page(entry->order);
  entry->in_use[n / 32] |= uint32_t(1) << (n % 32);
}

inline unsigned page_index_in_group(const gc_page_entry *entry) {
  uintptr_t base = (uintptr_t(entry->group->allocation) + page_size - 1) & ~uintptr_t(page_size - 1);
  return unsigned((uintptr_t(entry->page) - base) >> page_shift);
}

// Per-order lists: pages with free objects first, full pages last.
gc_page_entry *order_first[num_orders];
gc_page_entry *order_last[num_orders];
gc_page_entry *free_pages;
gc_page_group *page_groups;
uint16_t context_depth;

// Maps (or unmaps, with null) every page of the entry's span.
void set_page_table(gc_page_entry *entry, gc_page_entry *value) {
  for (size_t offset = 0; offset < entry->bytes; offset += page_size)
    *page_table_slot(entry->page + offset, true) = value;
}

// A new group of pages for spans of `span` bytes; returns its first page.
// For one-page spans the group holds 16 pages, and all but the first go on
// the free-page list as pages of `order`.
char *alloc_group(unsigned order, size_t span, gc_page_group **group_out) {
  bool single = span == page_size;
  unsigned pages = single ? pages_per_group : 1;
  size_t run = single ? pages_per_group * page_size : span;
  size_t block = run + page_size - 1;
  char *allocation = static_cast<char *>(xmalloc(block));
  gc_bytes_mapped += block;
  char *first = reinterpret_cast<char *>((uintptr_t(allocation) + page_size - 1) &
                                         ~uintptr_t(page_size - 1));
  char *end = allocation + block;

  // The group record goes into the slack before the first page, else
  // after the last page, else into a last page given up for it.
  constexpr size_t record = sizeof(gc_page_group);
  constexpr uintptr_t align = alignof(gc_page_group);
  char *place = nullptr;
  if (size_t(first - allocation) >= record + align - 1) {
    place = reinterpret_cast<char *>((uintptr_t(first) - record) & ~(align - 1));
  } else {
    char *after = reinterpret_cast<char *>((uintptr_t(first + run) + align - 1) & ~(align - 1));
    if (after + record <= end) {
      place = after;
    } else if (pages > 1) {
      pages--;
      run -= page_size;
      place = first + run;
    }
  }
  if (!place) vgc_page_internal_error(684, "alloc_page");

  auto *group = reinterpret_cast<gc_page_group *>(place);
  group->allocation = allocation;
  group->alloc_size = block;
  group->in_use = 0;
  group->next = page_groups;
  page_groups = group;

  for (unsigned i = 1; i < pages; i++) {
    auto *entry = static_cast<gc_page_entry *>(xcalloc(1, entry_bytes(order)));
    entry->bytes = page_size;
    entry->page = first + i * page_size;
    entry->group = group;
    entry->order = static_cast<uint8_t>(order);
    entry->reciprocal = uint32_t(reciprocals.value[order]);
    entry->next = free_pages;
    free_pages = entry;
  }
  *group_out = group;
  return first;
}

gc_page_entry *alloc_page(unsigned order) {
  size_t span = span_bytes(order);
  gc_page_entry *entry = nullptr;
  gc_page_group *group = nullptr;
  char *page = nullptr;

  gc_page_entry *p = free_pages, *prev = nullptr;
  while (p && p->bytes != span) {
    prev = p;
    p = p->next;
  }
  if (p) {
    (prev ? prev->next : free_pages) = p->next;
    page = p->page;
    group = p->group;
    if (p->order == order) {
      entry = p;
      std::memset(entry, 0, entry_bytes(order));
    } else {
      free(p);
    }
  } else {
    page = alloc_group(order, span, &group);
  }
  if (!entry) entry = static_cast<gc_page_entry *>(xcalloc(1, entry_bytes(order)));

  entry->bytes = span;
  entry->page = page;
  entry->context_depth = context_depth;
  entry->order = static_cast<uint8_t>(order);
  entry->reciprocal = uint32_t(reciprocals.value[order]);
  entry->free_count = static_cast<uint16_t>(objects_per_page(order));
  entry->group = group;
  entry->next_bit_hint = 1;
  group->in_use |= uint32_t(1) << page_index_in_group(entry);
  set_past_end_bit(entry);
  set_page_table(entry, entry);
  return entry;
}

// Gives a completely free page back to the free-page list.
void release_page(gc_page_entry *entry) {
  set_page_table(entry, nullptr);
  entry->group->in_use &= ~(uint32_t(1) << page_index_in_group(entry));
  free(entry->saved_in_use);
  entry->saved_in_use = nullptr;
  entry->next = free_pages;
  free_pages = entry;
}

// Frees the entries of free pages whose group has no page in use, and
// returns such groups to the system.
void release_free_pages() {
  for (gc_page_entry **link = &free_pages; *link;) {
    gc_page_entry *entry = *link;
    if (entry->group->in_use) {
      link = &entry->next;
    } else {
      *link = entry->next;
      free(entry);
    }
  }
  for (gc_page_group **link = &page_groups; *link;) {
    gc_page_group *group = *link;
    if (group->in_use) {
      link = &group->next;
    } else {
      *link = group->next;
      gc_bytes_mapped -= group->alloc_size;
      free(group->allocation);  // the record goes with it
    }
  }
}

// The free pages beyond the first returned_page_reserve bytes of the list
// (those a new page is taken from first) give their memory back to the
// system after a collection: their addresses stay ours, and a page taken
// again reads as zeros, which no allocation relies on either way.  A large
// function frees much at a collection and may not need the pages again
// until its later passes, whose own storage would come on top of them.
constexpr size_t returned_page_reserve = 16 * 1024 * 1024;

void return_free_pages() {
  size_t kept = 0;
  for (gc_page_entry *p = free_pages; p; p = p->next) {
    if (p->returned) continue;
    if (kept < returned_page_reserve) {
      kept += p->bytes;
      continue;
    }
    if (madvise(p->page, p->bytes, MADV_DONTNEED) == 0) p->returned = 1;
  }
}

// The order of a size beyond the lookup table.
[[gnu::noinline]] unsigned choose_large_order(size_t size) {
  unsigned order = 9;
  while (order < first_extra_order && object_size(order) < size) order++;
  if (order == first_extra_order) xmalloc_failed(size);
  return order;
}

inline unsigned choose_order(size_t size) {
  if (size <= max_table_size) return orders.size_lookup[size];
  return choose_large_order(size);
}

// A new page of `order`, first on the order's list.
[[gnu::noinline]] gc_page_entry *new_first_page(unsigned order) {
  gc_page_entry *entry = alloc_page(order);
  entry->next = order_first[order];
  order_first[order] = entry;
  if (!order_last[order]) order_last[order] = entry;
  return entry;
}

gc_page_entry *object_entry(const void *object, const char *function, int line) {
  gc_page_entry *entry = find_page_entry(object);
  if (!entry) vgc_page_internal_error(line, function);
  return entry;
}


// Makes the page's in-use bits the union with its saved bits and counts
// the free objects again.
void vgc_recalculate_in_use_p(gc_page_entry *entry) {
  unsigned objects = objects_per_page(entry->order);
  size_t words = bitmap_words(entry->order);
  unsigned in_use = 0;
  for (size_t i = 0; i < words; i++) {
    if (entry->saved_in_use) entry->in_use[i] |= entry->saved_in_use[i];
    in_use += unsigned(__builtin_popcount(entry->in_use[i]));
  }
  unsigned free_count = objects + 1 - in_use;  // the past-the-end bit is set
  if (free_count >= objects) vgc_page_internal_error(1182, "vgc_recalculate_in_use_p");
  entry->free_count = static_cast<uint16_t>(free_count);
}

void clear_marks() {
  for (unsigned order = first_used_order; order < num_orders; order++) {
    size_t words = bitmap_words(order);
    for (gc_page_entry *p = order_first[order]; p; p = p->next) {
      if (p->context_depth < context_depth) {
        if (!p->saved_in_use)
          p->saved_in_use = static_cast<uint32_t *>(xmalloc(words * sizeof(uint32_t)));
        std::memcpy(p->saved_in_use, p->in_use, words * sizeof(uint32_t));
      }
      p->free_count = static_cast<uint16_t>(objects_per_page(order));
      std::memset(p->in_use, 0, words * sizeof(uint32_t));
      set_past_end_bit(p);
    }
  }
}

void sweep_pages() {
  for (unsigned order = first_used_order; order < num_orders; order++) {
    gc_page_entry *&first = order_first[order];
    gc_page_entry *&last = order_last[order];
    unsigned objects = objects_per_page(order);
    gc_page_entry *p = first, *prev = nullptr, *stop = last;
    bool done = !p;
    while (!done) {
      gc_page_entry *next = p->next;
      done = p == stop;
      gc_allocated += size_t(objects - p->free_count) * object_size(order);

      auto unlink = [&] {
        (prev ? prev->next : first) = next;
        if (last == p) last = prev;
        p->next = nullptr;
      };
      if (p->context_depth < context_depth) {
        prev = p;  // an outer context's page stays where it is
      } else if (p->free_count == objects) {
        unlink();
        release_page(p);
      } else if (p->free_count > 0) {
        if (prev) {
          unlink();
          p->next = first;
          first = p;
          if (!last) last = p;
        } else {
          prev = p;
        }
      } else if (p != last) {
        unlink();
        last->next = p;
        last = p;
      } else {
        prev = p;
      }
      p = next;
    }

    for (gc_page_entry *q = first; q; q = q->next)
      if (q->context_depth != context_depth) vgc_recalculate_in_use_p(q);
  }
}

}  // namespace

void vgc_init() {
  gc_allocated = 0;
  gc_allocated_last = min_surviving_volume;
}

namespace {

// The lowest free object of a page with room, or the one after the last
// taken when that is free.
inline size_t free_bit(const gc_page_entry *entry) {
  size_t bit = entry->next_bit_hint;
  if ((entry->in_use[bit / 32] >> (bit % 32)) & 1) {
    size_t word = 0;
    while (entry->in_use[word] == ~uint32_t(0)) word++;
    bit = word * 32 + unsigned(__builtin_ctz(~entry->in_use[word]));
  }
  return bit;
}

// Takes object `bit` of the first page of `order`.
inline void *take_object(unsigned order, gc_page_entry *entry, size_t bit) {
  entry->next_bit_hint = static_cast<uint16_t>(bit + 1);
  entry->in_use[bit / 32] |= uint32_t(1) << (bit % 32);
  entry->free_count--;

  // A page that became full goes to the end, unless the next is full too.
  if (entry->free_count == 0 && entry->next && entry->next->free_count > 0) {
    order_first[order] = entry->next;
    entry->next = nullptr;
    order_last[order]->next = entry;
    order_last[order] = entry;
  }
  gc_allocated += object_size(order);
  return entry->page + bit * object_size(order);
}

// The allocation of a size beyond the lookup table or into a new page.
[[gnu::noinline]] void *alloc_object_slowly(size_t size) {
  unsigned order = choose_order(size);
  gc_page_entry *entry = order_first[order];
  if (entry && entry->free_count > 0) return take_object(order, entry, free_bit(entry));
  return take_object(order, new_first_page(order), 0);
}

// The common path calls nothing, so that it saves no registers; the rest
// is alloc_object_slowly, which takes the same object.  gc_alloc_object
// and gc_alloc_cleared each have it in line.
[[gnu::always_inline]] inline void *alloc_object(size_t size) {
  if (size > max_table_size) return alloc_object_slowly(size);
  unsigned order = orders.size_lookup[size];
  gc_page_entry *entry = order_first[order];
  if (!entry || entry->free_count == 0) return alloc_object_slowly(size);
  return take_object(order, entry, free_bit(entry));
}

}  // namespace

void *gc_alloc_object(size_t size) { return alloc_object(size); }

// The volume the object would have taken from its size class.
void gc_count_unheld_object(size_t size) { gc_allocated += object_size(choose_order(size)); }

void *gc_alloc_cleared(size_t size) {
  void *object = alloc_object(size);
  std::memset(object, 0, size);
  return object;
}

int gc_set_mark_bit(const void *object) { return set_mark_bit(object); }

int gc_is_marked(const void *object) {
  gc_page_entry *entry = object_entry(object, "gc_is_marked", 1011);
  size_t bit = object_bit(entry, object);
  return int((entry->in_use[bit / 32] >> (bit % 32)) & 1);
}

bool gc_heap_object_p(const void *p) { return find_page_entry(p) != nullptr; }

size_t gc_object_size(const void *object) {
  return object_size(object_entry(object, "gc_object_size", 1021)->order);
}

void vgc_push_context() {
  if (context_depth == UINT16_MAX) vgc_page_internal_error(1144, "vgc_push_context");
  context_depth++;
}

void vgc_pop_context() {
  if (context_depth == 0) vgc_page_internal_error(1160, "vgc_pop_context");
  context_depth--;
  for (unsigned order = first_used_order; order < num_orders; order++)
    for (gc_page_entry *p = order_first[order]; p; p = p->next) {
      if (p->context_depth > context_depth) p->context_depth = context_depth;
      if (p->context_depth == context_depth && p->saved_in_use) {
        vgc_recalculate_in_use_p(p);
        free(p->saved_in_use);
        p->saved_in_use = nullptr;
      }
    }
}

void gc_collect() {
  // Nothing until twice the surviving volume has been allocated.
  if (gc_allocated < gc_allocated_last * growth_factor) return;
  if (!quiet_mode) fprintf(stderr, " {GC %luk -> ", (unsigned long)(gc_allocated / 1024));

  gc_allocated = 0;
  release_free_pages();
  clear_marks();
  vgc_mark_roots();
  sweep_pages();
  return_free_pages();

  gc_allocated_last = gc_allocated > min_surviving_volume ? gc_allocated : min_surviving_volume;
  if (!quiet_mode) fprintf(stderr, "%luk}", (unsigned long)(gc_allocated / 1024));
}

void vgc_print_page_statistics() {
  release_free_pages();
  fprintf(stderr, "\n%-5s %10s  %10s  %10s\n", "Size", "Allocated", "Used", "Overhead");
  size_t total_used = 0, total_overhead = 0;
  for (unsigned order = 0; order < num_orders; order++) {
    if (!order_first[order]) continue;
    size_t allocated = 0, used = 0, overhead = 0;
    for (gc_page_entry *p = order_first[order]; p; p = p->next) {
      allocated += p->bytes;
      used += size_t(objects_per_page(order) - p->free_count) * object_size(order);
      overhead += 28 + bitmap_words(order) * 4;
    }
    fprintf(stderr, "%-5d %10ld%c %10ld%c %10ld%c\n", int(object_size(order)),
            long(stat_scaled(allocated)), stat_scale_letter(allocated), long(stat_scaled(used)),
            stat_scale_letter(used), long(stat_scaled(overhead)), stat_scale_letter(overhead));
    total_used += used;
    total_overhead += overhead;
  }
  fprintf(stderr, "%-5s %10ld%c %10ld%c %10ld%c\n", "Total", long(stat_scaled(gc_bytes_mapped)),
          stat_scale_letter(gc_bytes_mapped), long(stat_scaled(total_used)),
          stat_scale_letter(total_used), long(stat_scaled(total_overhead)),
          stat_scale_letter(total_overhead));
}
