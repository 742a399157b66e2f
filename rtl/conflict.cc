// Register conflict graphs.
#include "rtl/conflict.h"

#include <cstdlib>

#include "core/diagnostic.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "support/xmalloc.h"

// Keeps a set of unordered register pairs, and can fill it by walking the insns of each block
// backwards from the registers live at its end. A pair is stored once, smaller number first, as
// one arc that a hash table finds for membership tests and that also sits on the lists of both its
// registers for walks. Building and merging both insert through conflict_graph_add, which keeps
// the table and the lists in step. Arcs are not freed one by one: they stay on the graph's obstack
// until the graph is destroyed.
constexpr size_t initial_arc_capacity = 64;

static hashval_t arc_hash(const void *entry) {
  const conflict_arc *arc = static_cast<const conflict_arc *>(entry);
  // Numbers the pairs without clashes until the product wraps: larger 5 covers 10 to 14, so (2, 5)
  // gives 12, and larger 6 starts at 15. After a wrap, arc_equal still tells pairs apart.
  uint32_t larger = uint32_t(arc->larger);
  return larger * (larger - 1) / 2 + uint32_t(arc->smaller);
}

static int arc_equal(const void *entry, const void *key) {
  const conflict_arc *a = static_cast<const conflict_arc *>(entry), *b = static_cast<const conflict_arc *>(key);
  return a->smaller == b->smaller && a->larger == b->larger;
}

reg_conflict_graph *conflict_graph_create(int count) {
  reg_conflict_graph *graph = static_cast<reg_conflict_graph *>(xmalloc(sizeof(reg_conflict_graph)));
  // No delete callback, since the arcs belong to the obstack; this also lets destroy free them
  // before the table.
  graph->arcs = htab_create(initial_arc_capacity, arc_hash, arc_equal, nullptr);
  graph->register_count = count;
  // Indexed by register number without a range check, so every register passed in must be from 0
  // to count - 1.
  graph->heads = static_cast<conflict_arc **>(xcalloc(size_t(count > 0 ? count : 1), sizeof(conflict_arc *)));
  obstack_init(&graph->arc_obstack);
  return graph;
}

void conflict_graph_destroy(reg_conflict_graph *graph) {
  obstack_free(&graph->arc_obstack, nullptr);
  htab_delete(graph->arcs);
  std::free(graph->heads);
  std::free(graph);
}

// Returns 1 for a new pair and 0 for one already present in either order. Pairing a register with
// itself aborts.
int conflict_graph_add(reg_conflict_graph *graph, int r1, int r2) {
  if (r1 == r2) report_internal_abort("conflict.c", 209, "conflict_graph_add");
  conflict_arc key = {nullptr, nullptr, r1 < r2 ? r1 : r2, r1 < r2 ? r2 : r1};
  void **slot = htab_find_slot(graph->arcs, &key, INSERT);
  if (*slot) return 0;
  conflict_arc *arc = static_cast<conflict_arc *>(obstack_alloc(&graph->arc_obstack, sizeof(conflict_arc)));
  *arc = key;
  arc->smaller_next = graph->heads[arc->smaller];
  graph->heads[arc->smaller] = arc;
  arc->larger_next = graph->heads[arc->larger];
  graph->heads[arc->larger] = arc;
  *slot = arc;
  return 1;
}

bool conflict_graph_has_conflict(reg_conflict_graph *graph, int r1, int r2) {
  conflict_arc key = {nullptr, nullptr, r1 < r2 ? r1 : r2, r1 < r2 ? r2 : r1};
  return htab_find(graph->arcs, &key) != nullptr;
}

static conflict_arc *next_arc_of(conflict_arc *arc, int reg) {
  // The register must be one of the arc's two ends: whatever is not the smaller is taken as the
  // larger.
  return reg == arc->smaller ? arc->smaller_next : arc->larger_next;
}

void conflict_graph_enum(reg_conflict_graph *graph, int reg, int (*fn)(int, int, void *), void *data) {
  for (conflict_arc *arc = graph->heads[reg]; arc; arc = next_arc_of(arc, reg))
    if (fn(arc->smaller, arc->larger, data)) break;
}

void conflict_graph_merge(reg_conflict_graph *graph, int target, int source) {
  if (target == source) return;
  // New arcs join the lists of target and the other register, never source's, so the walk is
  // undisturbed. Source keeps its own arcs. The two must not conflict with each other, or target
  // would be paired with itself and abort.
  for (conflict_arc *arc = graph->heads[source]; arc; arc = next_arc_of(arc, source))
    conflict_graph_add(graph, target, arc->smaller == source ? arc->larger : arc->smaller);
}

namespace {
struct print_context {
  FILE *stream;
  int reg;
  bool started;
};
}  // namespace

static int print_conflict(int r1, int r2, void *data) {
  print_context *context = static_cast<print_context *>(data);
  // The heading waits for the first arc, so a register without conflicts prints no line.
  if (!context->started) {
    std::fprintf(context->stream, " %d:", context->reg);
    context->started = true;
  }
  int other;
  if (r1 == context->reg)
    other = r2;
  else if (r2 == context->reg)
    other = r1;
  else
    report_internal_abort("conflict.c", 358, "print_conflict");
  std::fprintf(context->stream, " %d", other);
  return 0;
}

void conflict_graph_print(reg_conflict_graph *graph, FILE *stream) {
  std::fprintf(stream, "Conflicts:\n");
  for (int reg = 0; reg < graph->register_count; reg++) {
    print_context context = {stream, reg, false};
    conflict_graph_enum(graph, reg, print_conflict, &context);
    if (context.started) std::fputc('\n', stream);
  }
}

static void mark_stored_register(rtx dest, rtx, void *data) {
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG) bitmap_add_bit(static_cast<bitmap>(data), reg_number(dest));
}

reg_conflict_graph *conflict_graph_build(bitmap registers, partition part) {
  reg_conflict_graph *graph = conflict_graph_create(pseudo_reg_limit());
  bitmap_head live_head, born_head;
  bitmap live = bitmap_init_head(&live_head), born = bitmap_init_head(&born_head);
  for (int b = basic_block_count - 1; b >= 0; b--) {
    cfg_block *block = basic_block_at(b);
    bitmap_operation(live, block->live_at_end, registers, bitmap_op_and);
    for (rtx insn = block->end; insn && insn != block->head; insn = insn_prev(insn)) {
      if (!insn_p(insn)) continue;
      // A register set here is born here: it was not live before.
      bitmap_make_empty(born);
      walk_pattern_stores(insn_pattern(insn), mark_stored_register, born);
      bitmap_operation(born, born, registers, bitmap_op_and);
      // Births are handled before the deaths below are added. If an insn copies 101 to 100 and 101
      // dies there, 101 is not yet live, so the two get no arc; if 101 is used later, it is live
      // and they conflict.
      bitmap_operation(live, live, born, bitmap_op_and_not);
      bitmap_for_each_bit(born, [&](int born_reg) {
        if (hard_regno_p(born_reg)) return;
        bitmap_for_each_bit(live, [&](int live_reg) {
          if (hard_regno_p(live_reg)) return;
          int canonical_born = partition_find(part, born_reg), canonical_live = partition_find(part, live_reg);
          // Members of one partition class share a canonical register, and adding that pair would
          // abort.
          if (canonical_born != canonical_live) conflict_graph_add(graph, canonical_born, canonical_live);
        });
      });
      // The registers that die here are live on entry to the insn.
      for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
        if (note_kind(note) == REG_DEAD && code_of(note_datum(note)) == REG &&
            bitmap_test_bit(registers, reg_number(note_datum(note))))
          bitmap_add_bit(live, reg_number(note_datum(note)));
    }
  }
  bitmap_make_empty(live);
  bitmap_make_empty(born);
  return graph;
}
