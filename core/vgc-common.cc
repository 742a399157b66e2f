// The collected heap's roots and marking, and its statistics.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/diagnostic.h"
#include "core/hash.h"
#include "core/hashtable.h"
#include "core/varray.h"
#include "core/vgc-internal.h"
#include "core/vgc.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"

[[noreturn]] static void vgc_common_internal_error(int line, const char *function) {
  report_internal_abort("vgc-common.c", line, function);
}

namespace {

struct gc_root {
  gc_root *next;
  void *base;           // the first element
  int count;
  size_t element_size;  // stride in bytes
  gc_marker marker;     // called with the address of each element
};

struct gc_hash_root {
  gc_hash_root *next;
  htab_t table;
  gc_hash_marked_p marked_p;  // null: the entry's mark bit
  gc_hash_marker marker;      // may be null
};

gc_root *roots;
gc_hash_root *hash_roots;

// Trees are not marked recursively: gc_mark_tree queues them here while a
// collection marks, and the queue is drained in a loop.
virtual_array *pending_trees;

void mark_rtx_element(void *element) {
  gc_mark_rtx_node(*static_cast<rtx *>(element));
}

void mark_tree_element(void *element) {
  gc_mark_tree(*static_cast<tree *>(element));
}

void mark_rtx_varray_element(void *element) {
  virtual_array *array = *static_cast<virtual_array **>(element);
  if (!array) return;
  for (int i = 0; i < array->capacity; i++) gc_mark_rtx_node(virtual_array_at<rtx>(array, i));
}

void mark_tree_varray_element(void *element) {
  gc_mark_tree_varray(*static_cast<virtual_array **>(element));
}

bool mark_tree_key(obstack_hash_entry *entry, void *) {
  gc_mark_tree(static_cast<tree>(const_cast<void *>(entry->key)));
  return true;
}

void mark_tree_hash_element(void *element) {
  if (obstack_hash_table *table = *static_cast<obstack_hash_table **>(element))
    obstack_hash_traverse(table, mark_tree_key, nullptr);
}

void process_pending_trees() {
  while (pending_trees->elements_used > 0) {
    int top = --pending_trees->elements_used;
    gc_mark_tree_children(virtual_array_at<tree>(pending_trees, top));
  }
}

bool hash_entry_kept(const gc_hash_root *root, const void *entry) {
  return root->marked_p ? root->marked_p(entry) : gc_is_marked(entry);
}

// A slot of a hash root whose entry is not kept so far.
struct unkept_slot {
  gc_hash_root *root;
  void **slot;
};

struct first_round {
  gc_hash_root *root;
  std::vector<unkept_slot> *unkept;
};

int mark_or_defer_hash_entry(void **slot, void *data) {
  auto *round = static_cast<first_round *>(data);
  if (!hash_entry_kept(round->root, *slot)) {
    round->unkept->push_back({round->root, slot});
  } else if (round->root->marker) {
    round->root->marker(*slot);
  }
  return 1;
}

// Marks what the hash roots keep, to the fixed point, then removes the
// entries that are not kept.  An entry's object may be marked only through
// another entry, or through what a marker reaches, after its own table was
// traversed: so the rounds repeat until one keeps no entry more than the
// round before.  Only then is an unkept entry's object certain to be
// unreachable, whatever the order of the tables and of the entries within
// them.  The first round passes every kept entry to its marker and lists
// the others; each later round tests only the listed ones, since marks
// only grow (an entry kept stays kept, and its marker, called once,
// reached all it can).  Markers only mark, so the tables and their slots
// stay as they are until the sweep.
void mark_hash_roots() {
  std::vector<unkept_slot> unkept;
  for (gc_hash_root *root = hash_roots; root; root = root->next) {
    first_round round = {root, &unkept};
    htab_traverse(root->table, mark_or_defer_hash_entry, &round);
  }
  process_pending_trees();
  for (;;) {
    size_t before = unkept.size(), still = 0;
    for (size_t i = 0; i < before; i++) {
      unkept_slot entry = unkept[i];
      if (!hash_entry_kept(entry.root, *entry.slot)) {
        unkept[still++] = entry;
      } else if (entry.root->marker) {
        entry.root->marker(*entry.slot);
      }
    }
    unkept.resize(still);
    if (still == before) break;
    process_pending_trees();
  }
  for (const unkept_slot &entry : unkept) htab_clear_slot(entry.root->table, entry.slot);
}

void print_code_statistics(const char *title, const gc_code_statistics *table) {
  unsigned total_count = 0;
  size_t total_bytes = 0;
  if (table)
    for (int code = 0; code < table->codes; code++) {
      total_count += table->counts[code];
      total_bytes += table->bytes[code];
    }
  fprintf(stderr, "\n%-17s%10s %16s %10s\n", title, "Number", "Bytes", "% Total");
  if (table)
    for (int code = 0; code < table->codes; code++) {
      if (!table->counts[code]) continue;
      size_t bytes = table->bytes[code];
      fprintf(stderr, "%-17s%10u%16ld%c %10.3f\n", table->names[code], table->counts[code],
              long(stat_scaled(bytes)), stat_scale_letter(bytes),
              total_bytes ? 100.0 * double(bytes) / double(total_bytes) : 0.0);
    }
  fprintf(stderr, "%-17s%10u%16ld%c\n", "Total", total_count, long(stat_scaled(total_bytes)),
          stat_scale_letter(total_bytes));
}

void clear_code_statistics(gc_code_statistics *table) {
  if (!table) return;
  std::memset(table->counts, 0, size_t(table->codes) * sizeof *table->counts);
  std::memset(table->bytes, 0, size_t(table->codes) * sizeof *table->bytes);
}

}  // namespace

bool gc_counting_codes;
gc_code_statistics *gc_tree_code_statistics;
gc_code_statistics *gc_rtx_code_statistics;

void gc_register_root(void *base, int count, size_t element_size, gc_marker marker) {
  auto *root = static_cast<gc_root *>(xmalloc(sizeof(gc_root)));
  root->base = base;
  root->count = count;
  root->element_size = element_size;
  root->marker = marker;
  root->next = roots;
  roots = root;
}

void gc_register_rtx_root(rtx *base, int count) {
  gc_register_root(base, count, sizeof *base, mark_rtx_element);
}

void gc_register_tree_root(tree *base, int count) {
  gc_register_root(base, count, sizeof *base, mark_tree_element);
}

void gc_register_rtx_varray_root(virtual_array **base, int count) {
  gc_register_root(base, count, sizeof *base, mark_rtx_varray_element);
}

void gc_register_tree_varray_root(virtual_array **base, int count) {
  gc_register_root(base, count, sizeof *base, mark_tree_varray_element);
}

void gc_register_tree_hash_root(obstack_hash_table **base, int count) {
  gc_register_root(base, count, sizeof *base, mark_tree_hash_element);
}

void vgc_del_root(const void *base) {
  for (gc_root **link = &roots; *link; link = &(*link)->next)
    if ((*link)->base == base) {
      gc_root *root = *link;
      *link = root->next;
      free(root);
      return;
    }
  vgc_common_internal_error(171, "vgc_del_root");
}

void gc_register_hash_root(htab_t table, gc_hash_marked_p marked_p, gc_hash_marker marker) {
  auto *root = static_cast<gc_hash_root *>(xmalloc(sizeof(gc_hash_root)));
  root->table = table;
  root->marked_p = marked_p;
  root->marker = marker;
  root->next = hash_roots;
  hash_roots = root;
}

void vgc_queue_tree(tree t) {
  if (!pending_trees) vgc_common_internal_error(301, "gc_mark_tree");
  if (pending_trees->elements_used == pending_trees->capacity)
    pending_trees = virtual_array_grow(pending_trees, pending_trees->capacity * 2);
  virtual_array_at<tree>(pending_trees, pending_trees->elements_used++) = t;
  // Its children are read when it is popped: start fetching it now.
  __builtin_prefetch(t);
}

void gc_mark_rtvec(rtvec v) {
  if (v && !vgc::set_mark_bit(v)) gc_mark_rtvec_children(v);
}

void gc_mark_tree_varray(virtual_array *array) {
  if (!array) return;
  for (int i = 0; i < array->capacity; i++) gc_mark_tree(virtual_array_at<tree>(array, i));
}

void vgc_mark_roots() {
  pending_trees = virtual_array_create(4096, sizeof(tree), "vgc_pending_trees");
  for (gc_root *root = roots; root; root = root->next) {
    char *element = static_cast<char *>(root->base);
    for (int i = 0; i < root->count; i++, element += root->element_size) root->marker(element);
  }
  process_pending_trees();
  free(pending_trees);

  pending_trees = virtual_array_create(1024, sizeof(tree), "vgc_pending_trees");
  mark_hash_roots();
  free(pending_trees);
  pending_trees = nullptr;
}

void gc_print_statistics() {
  // Collect for certain, counting what the markers reach by code.
  gc_allocated_last = 0;
  clear_code_statistics(gc_tree_code_statistics);
  clear_code_statistics(gc_rtx_code_statistics);
  gc_counting_codes = true;
  gc_collect();
  gc_counting_codes = false;

  print_code_statistics("Tree", gc_tree_code_statistics);
  print_code_statistics("RTX", gc_rtx_code_statistics);
  vgc_print_page_statistics();
}

// The children of rtx and rtvecs, read through the layout that rtl/rtl.h
// defines: the slot masks made from each code's format, and the private
// slots of the codes that have them.  (The tree code defines gc_mark_tree_children.)

// The children of one rtx: the private slots that hold heap pointers, then
// every operand by the code's format.  The first operand marked here for
// the first time is returned, for the caller to continue with, so that a
// long list needs no deep recursion.
static rtx mark_rtx_operands(rtx x) {
  rtx_code code = code_of(x);
  if (gc_counting_codes && gc_rtx_code_statistics) {
    gc_rtx_code_statistics->counts[code]++;
    gc_rtx_code_statistics->bytes[code] += gc_object_size(x);
  }
  for_each_rtx_private_slot(x, gc_mark_rtx_node, gc_mark_tree,
                            [](mem_attrs_record *attrs) { vgc::set_mark_bit(attrs); });
  rtx next = nullptr;
  // The followed slots, in increasing order as the format lists them:
  // single rtx ('e', 'u') and vectors ('E', 'V').
  uint32_t single = rtx_slot_masks.expression[code] | rtx_slot_masks.insn_ref[code];
  uint32_t vectors = rtx_slot_masks.vector[code] | rtx_slot_masks.insn_vector[code];
  // The operands are read as they are marked: start fetching them all.
  for (uint32_t slots = single; slots; slots &= slots - 1)
    __builtin_prefetch(rtx_op(x, __builtin_ctz(slots)));
  for (uint32_t slots = single | vectors; slots; slots &= slots - 1) {
    int i = __builtin_ctz(slots);
    if (vectors & (uint32_t(1) << i)) {
      gc_mark_rtvec(rtx_vec(x, i));
      continue;
    }
    rtx sub = rtx_op(x, i);
    if (!sub) continue;
    if (!next) {
      if (!vgc::set_mark_bit(sub)) next = sub;
    } else {
      gc_mark_rtx_node(sub);
    }
  }
  return next;
}

// Marks the children of `x`, just marked.  An insn first marks the insns
// after it up to the first one marked already, then the children of each,
// so that marking an insn chain needs no deep recursion.
void gc_mark_rtx_children(rtx x) {
  while (x) {
    if (chain_member_p(x)) {
      rtx last = x;
      while (insn_next(last) && !vgc::set_mark_bit(insn_next(last))) last = insn_next(last);
      for (rtx insn = x; insn != last; insn = insn_next(insn)) {
        if (rtx more = mark_rtx_operands(insn)) gc_mark_rtx_children(more);
      }
      x = mark_rtx_operands(last);
    } else {
      x = mark_rtx_operands(x);
    }
  }
}

void gc_mark_rtvec_children(rtvec v) {
  for (int i = 0; i < rtvec_len(v); i++) gc_mark_rtx_node(rtvec_elt(v, i));
}
