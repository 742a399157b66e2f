// The collected heap: a mark-and-sweep heap for trees, RTL, RTL vectors
// and the other long-lived records.  Objects are never freed one by one.
// Every global that points into the heap is registered as a root; a
// collection marks what the roots reach and frees the rest.  Collections
// happen only when a caller asks (gc_collect, between passes and after
// each function) and only once the heap has grown enough since the last
// one.  Contexts nest: objects allocated in an outer context survive the
// collections made while an inner one is open.
//
// Records in the heap are plain and trivially destructible.
#ifndef QUELM_CORE_VGC_H
#define QUELM_CORE_VGC_H

#include <cstddef>

#include "core/coretypes.h"
#include "core/vgc-internal.h"
#include "support/hashtab.h"

struct virtual_array;
struct obstack_hash_table;

// Start-up (once, by back-end initialisation), and the reset point of the
// collector's counters.
void vgc_init();

// An uninitialised object of at least `size` bytes, and a zero-filled one.
void *gc_alloc_object(size_t size);
void *gc_alloc_cleared(size_t size);
// Counts an object of `size` bytes that the caller keeps in memory of its
// own towards the volume that schedules collections, as if it had been
// taken from the heap and dropped, so that moving scratch objects out of
// the heap leaves the collections where they were.
void gc_count_unheld_object(size_t size);

// Marks `object` (an address gc_alloc_object returned); returns 1 when it
// was marked already, else 0.
int gc_set_mark_bit(const void *object);
int gc_is_marked(const void *object);
// Whether `p` points into the heap's pages.
bool gc_heap_object_p(const void *p);
// The size of the object's size class, at least the size asked for.
size_t gc_object_size(const void *object);

void vgc_push_context();
void vgc_pop_context();

// Collects once twice the volume that survived the last collection (at
// least 16 MiB) has been allocated since.
void gc_collect();

// Roots.  The marker is called with the address of each of the `count`
// elements, `element_size` bytes apart, starting at `base`.
using gc_marker = void (*)(void *element);
void gc_register_root(void *base, int count, size_t element_size, gc_marker marker);
// Arrays of `count` rtx, trees, growable arrays of rtx, growable arrays of
// trees, and obstack hash tables whose keys are trees.
void gc_register_rtx_root(rtx *base, int count);
void gc_register_tree_root(tree *base, int count);
void gc_register_rtx_varray_root(virtual_array **base, int count);
void gc_register_tree_varray_root(virtual_array **base, int count);
void gc_register_tree_hash_root(obstack_hash_table **base, int count);
// Removes the root registered with `base`; there must be one.
void vgc_del_root(const void *base);

// A hash table of heap objects.  At each collection every entry for
// which `marked_p` is true is passed to `marker`, and the others are
// tested again until what the markers reach makes no more entries true;
// only then is an entry for which `marked_p` is false removed from the
// table, so an entry stays whenever its object survives, in whatever
// order the tables and their entries are visited.  A null `marked_p`
// tests the entry's own mark bit; `marker` may be null, and only marks
// (no table changes while a collection marks).
using gc_hash_marked_p = int (*)(const void *entry);
using gc_hash_marker = void (*)(const void *entry);
void gc_register_hash_root(htab_t table, gc_hash_marked_p marked_p, gc_hash_marker marker);

// Marking, for the markers of roots.  Each takes null.  The first two
// are inline: markers call them for every pointer they follow, and most
// find the object marked already.
void vgc_queue_tree(tree t);          // queues a newly marked tree's children
void gc_mark_rtx_children(rtx x);
inline void gc_mark_tree(tree t) {    // marks, and queues the tree's children
  if (t && !vgc::set_mark_bit(t)) vgc_queue_tree(t);
}
inline void gc_mark_rtx_node(rtx x) { // marks, then marks the children
  if (x && !vgc::set_mark_bit(x)) gc_mark_rtx_children(x);
}
void gc_mark_rtvec(rtvec v);          // marks the vector and its elements
void gc_mark_tree_varray(virtual_array *array);  // every tree of the array

// The children of a newly marked object, by its layout.
// gc_mark_tree_children (the tree code's, tree/tree.cc) is called for
// every queued tree, gc_mark_rtx_children for every rtx just marked (an
// insn marks the chain of insns after it without deep recursion),
// gc_mark_rtvec_children for every rtvec just marked; the last two are
// core/vgc-common.cc's, reading the RTL layout of rtl/rtl.h.  Trees'
// children are marked with gc_mark_tree, which queues them, so tree
// chains need no recursion.
void gc_mark_tree_children(tree t);
void gc_mark_rtx_children(rtx x);
void gc_mark_rtvec_children(rtvec v);

// Per-code counts for -fmem-report.  While gc_counting_codes is set (the
// collection of gc_print_statistics), the tree and RTL markers add every
// object they mark to the table of its kind; the tables are installed by
// the code that owns the codes and printed by gc_print_statistics.
struct gc_code_statistics {
  int codes;                   // number of codes
  const char *const *names;    // name of each code
  unsigned *counts;            // objects marked, per code
  size_t *bytes;               // their bytes, per code
};
extern bool gc_counting_codes;
extern gc_code_statistics *gc_tree_code_statistics;
extern gc_code_statistics *gc_rtx_code_statistics;

// The -fmem-report figures of the heap, on the error stream.
void gc_print_statistics();

// Counters: bytes allocated since the last collection, bytes obtained
// from the system, and the volume that survived the last collection.
extern size_t gc_allocated;
extern size_t gc_bytes_mapped;
extern size_t gc_allocated_last;

// Between the two halves of the collector.  vgc_mark_roots marks what
// the roots and hash roots reach (gc_collect calls it once the marks are
// cleared); vgc_print_page_statistics prints the per-size table of
// gc_print_statistics.
void vgc_mark_roots();
void vgc_print_page_statistics();

#endif
