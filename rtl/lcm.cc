// Lazy code motion and mode switching.
//
// The solvers start from the optimistic all-ones solution with every
// block queued, so that a loop's back edge carries information on the
// first pass; a block is queued again only when it is not queued already
// (its aux field marks it), so the queues never hold more than the block
// count.
#include "rtl/lcm.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/diagnostic.h"
#include "rtl/cfg.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"

namespace {

// A circular queue of blocks with room for every block once.
struct block_queue {
  std::vector<cfg_block *> slots;
  size_t head = 0, tail = 0, length = 0;
  explicit block_queue(size_t size) : slots(size) {}
  void push(cfg_block *b) {
    slots[tail] = b;
    tail = tail + 1 == slots.size() ? 0 : tail + 1;
    length++;
  }
  cfg_block *pop() {
    cfg_block *b = slots[head];
    head = head + 1 == slots.size() ? 0 : head + 1;
    length--;
    return b;
  }
};

size_t edge_number(cfg_edge *e) { return reinterpret_cast<uintptr_t>(e->aux); }

void number_edges(edge_index *index) {
  for (int i = 0; i < index->num_edges; i++) index->edges[i]->aux = reinterpret_cast<void *>(uintptr_t(i));
}

void free_vector(fixed_bitset **v) { std::free(v); }

}  // namespace

void solve_available_expressions(fixed_bitset **local_available, fixed_bitset **killed,
                                 fixed_bitset **available_out, fixed_bitset **available_in) {
  int n = basic_block_count;
  block_queue queue{size_t(n)};
  fixed_bitset_vector_ones(available_out, unsigned(n));
  for (int i = 0; i < n; i++) {
    cfg_block *b = basic_block_at(i);
    queue.push(b);
    b->aux = b;
  }
  // A successor of the entry block has nothing available on entry.
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next) e->dest->aux = entry_block;

  while (queue.length) {
    cfg_block *b = queue.pop();
    int i = b->index;
    if (b->aux == entry_block) {
      // The mark stays, so that the block is never queued again.
      fixed_bitset_zero(available_in[i]);
    } else {
      b->aux = nullptr;
      fixed_bitset_intersect_preds(available_in[i], available_out, b);
    }
    if (fixed_bitset_or_andnot(available_out[i], local_available[i], available_in[i], killed[i]))
      for (cfg_edge *e = b->succ; e; e = e->succ_next)
        if (!e->dest->aux && e->dest != exit_block) {
          queue.push(e->dest);
          e->dest->aux = e;
        }
  }
  clear_edge_aux_fields();
  clear_block_aux_fields();
}

static void solve_anticipatable_expressions(fixed_bitset **local_anticipatable, fixed_bitset **transparent,
                                            fixed_bitset **anticipatable_in, fixed_bitset **anticipatable_out) {
  int n = basic_block_count;
  block_queue queue{size_t(n)};
  fixed_bitset_vector_ones(anticipatable_in, unsigned(n));
  for (int i = n - 1; i >= 0; i--) {
    cfg_block *b = basic_block_at(i);
    queue.push(b);
    b->aux = b;
  }
  // A predecessor of the exit block anticipates nothing at its end.
  for (cfg_edge *e = exit_block->pred; e; e = e->pred_next) e->src->aux = exit_block;

  while (queue.length) {
    cfg_block *b = queue.pop();
    int i = b->index;
    if (b->aux == exit_block) {
      fixed_bitset_zero(anticipatable_out[i]);
    } else {
      b->aux = nullptr;
      fixed_bitset_intersect_succs(anticipatable_out[i], anticipatable_in, b);
    }
    if (fixed_bitset_or_and(anticipatable_in[i], local_anticipatable[i], transparent[i], anticipatable_out[i]))
      for (cfg_edge *e = b->pred; e; e = e->pred_next)
        if (!e->src->aux && e->src != entry_block) {
          queue.push(e->src);
          e->src->aux = e;
        }
  }
  clear_edge_aux_fields();
  clear_block_aux_fields();
}

// An edge from the entry block straight to the exit block has no block
// sets on either side: nothing can be inserted on it.
static bool entry_to_exit_p(cfg_edge *e) { return e->src == entry_block && e->dest == exit_block; }

static void earliest_insertion_edges(edge_index *index, int n, fixed_bitset **anticipatable_in,
                                     fixed_bitset **anticipatable_out, fixed_bitset **available_out,
                                     fixed_bitset **killed, fixed_bitset **earliest) {
  fixed_bitset *difference = fixed_bitset_alloc(unsigned(n)), *temp = fixed_bitset_alloc(unsigned(n));
  for (int x = 0; x < index->num_edges; x++) {
    cfg_block *p = index->edges[x]->src, *s = index->edges[x]->dest;
    if (entry_to_exit_p(index->edges[x])) {
      fixed_bitset_zero(earliest[x]);
    } else if (p == entry_block) {
      fixed_bitset_copy(earliest[x], anticipatable_in[s->index]);
    } else if (s == exit_block) {
      fixed_bitset_zero(earliest[x]);
    } else {
      fixed_bitset_andnot(difference, anticipatable_in[s->index], available_out[p->index]);
      fixed_bitset_not(temp, anticipatable_out[p->index]);
      fixed_bitset_and_or(earliest[x], difference, killed[p->index], temp);
    }
  }
  std::free(temp);
  std::free(difference);
}

static void later_insertion_edges(edge_index *index, fixed_bitset **earliest, fixed_bitset **local_anticipatable,
                                  fixed_bitset **later, fixed_bitset **later_in) {
  int n = basic_block_count;
  block_queue queue{size_t(n)};
  number_edges(index);
  // Edges from the entry block are no later than their earliest.
  fixed_bitset_vector_ones(later, unsigned(index->num_edges));
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next)
    fixed_bitset_copy(later[edge_number(e)], earliest[edge_number(e)]);
  for (int i = 0; i < n; i++) {
    cfg_block *b = basic_block_at(i);
    queue.push(b);
    b->aux = b;
  }

  while (queue.length) {
    cfg_block *b = queue.pop();
    b->aux = nullptr;
    int i = b->index;
    fixed_bitset_ones(later_in[i]);
    for (cfg_edge *e = b->pred; e; e = e->pred_next) fixed_bitset_and(later_in[i], later_in[i], later[edge_number(e)]);
    for (cfg_edge *e = b->succ; e; e = e->succ_next)
      if (fixed_bitset_or_andnot(later[edge_number(e)], earliest[edge_number(e)], later_in[i],
                                 local_anticipatable[i]) &&
          e->dest != exit_block && !e->dest->aux) {
        queue.push(e->dest);
        e->dest->aux = e;
      }
  }

  fixed_bitset_ones(later_in[n]);
  for (cfg_edge *e = exit_block->pred; e; e = e->pred_next)
    fixed_bitset_and(later_in[n], later_in[n], later[edge_number(e)]);
  clear_edge_aux_fields();
}

static void lcm_insert_delete_sets(edge_index *index, fixed_bitset **local_anticipatable, fixed_bitset **later,
                                   fixed_bitset **later_in, fixed_bitset **insertions, fixed_bitset **deletions) {
  int n = basic_block_count;
  for (int b = 0; b < n; b++) fixed_bitset_andnot(deletions[b], local_anticipatable[b], later_in[b]);
  for (int x = 0; x < index->num_edges; x++) {
    cfg_block *s = index->edges[x]->dest;
    fixed_bitset_andnot(insertions[x], later[x], later_in[s == exit_block ? n : s->index]);
  }
}

edge_index *lazy_code_motion(int n, fixed_bitset **transparent, fixed_bitset **local_available,
                             fixed_bitset **local_anticipatable, fixed_bitset **killed,
                             fixed_bitset ***insertions, fixed_bitset ***deletions) {
  unsigned blocks = unsigned(basic_block_count), bits = unsigned(n);
  edge_index *index = build_edge_index();
  unsigned edges = unsigned(index->num_edges);

  fixed_bitset **available_in = fixed_bitset_vector_alloc(blocks, bits);
  fixed_bitset **available_out = fixed_bitset_vector_alloc(blocks, bits);
  solve_available_expressions(local_available, killed, available_out, available_in);
  free_vector(available_in);

  fixed_bitset **anticipatable_in = fixed_bitset_vector_alloc(blocks, bits);
  fixed_bitset **anticipatable_out = fixed_bitset_vector_alloc(blocks, bits);
  solve_anticipatable_expressions(local_anticipatable, transparent, anticipatable_in, anticipatable_out);

  fixed_bitset **earliest = fixed_bitset_vector_alloc(edges, bits);
  earliest_insertion_edges(index, n, anticipatable_in, anticipatable_out, available_out, killed, earliest);
  free_vector(anticipatable_out);
  free_vector(anticipatable_in);
  free_vector(available_out);

  fixed_bitset **later = fixed_bitset_vector_alloc(edges, bits);
  fixed_bitset **later_in = fixed_bitset_vector_alloc(blocks + 1, bits);
  later_insertion_edges(index, earliest, local_anticipatable, later, later_in);
  free_vector(earliest);

  *insertions = fixed_bitset_vector_alloc(edges, bits);
  *deletions = fixed_bitset_vector_alloc(blocks, bits);
  lcm_insert_delete_sets(index, local_anticipatable, later, later_in, *insertions, *deletions);
  free_vector(later_in);
  free_vector(later);
  return index;
}

// ---------------------------------------------------------------------
// The mirrored problem, over the reversed graph.

static void reverse_earliest_edges(edge_index *index, int n, fixed_bitset **mirror_available_out,
                                   fixed_bitset **mirror_available_in, fixed_bitset **mirror_anticipatable_in,
                                   fixed_bitset **killed, fixed_bitset **reverse_earliest) {
  fixed_bitset *difference = fixed_bitset_alloc(unsigned(n)), *temp = fixed_bitset_alloc(unsigned(n));
  for (int x = 0; x < index->num_edges; x++) {
    cfg_block *p = index->edges[x]->src, *s = index->edges[x]->dest;
    if (entry_to_exit_p(index->edges[x])) {
      fixed_bitset_zero(reverse_earliest[x]);
    } else if (s == exit_block) {
      fixed_bitset_copy(reverse_earliest[x], mirror_available_out[p->index]);
    } else if (p == entry_block) {
      fixed_bitset_zero(reverse_earliest[x]);
    } else {
      fixed_bitset_andnot(difference, mirror_available_out[p->index], mirror_anticipatable_in[s->index]);
      fixed_bitset_not(temp, mirror_available_in[s->index]);
      fixed_bitset_and_or(reverse_earliest[x], difference, killed[s->index], temp);
    }
  }
  std::free(temp);
  std::free(difference);
}

static void reverse_later_edges(edge_index *index, fixed_bitset **reverse_earliest, fixed_bitset **mirror_available,
                                fixed_bitset **reverse_later, fixed_bitset **reverse_later_out) {
  int n = basic_block_count;
  std::vector<cfg_block *> stack;
  stack.reserve(size_t(n) + 1);
  number_edges(index);
  fixed_bitset_vector_ones(reverse_later, unsigned(index->num_edges));
  for (cfg_edge *e = exit_block->pred; e; e = e->pred_next)
    fixed_bitset_copy(reverse_later[edge_number(e)], reverse_earliest[edge_number(e)]);
  for (int i = 0; i < n; i++) {
    cfg_block *b = basic_block_at(i);
    stack.push_back(b);
    b->aux = b;
  }

  while (!stack.empty()) {
    cfg_block *b = stack.back();
    stack.pop_back();
    b->aux = nullptr;
    int i = b->index;
    fixed_bitset_ones(reverse_later_out[i]);
    for (cfg_edge *e = b->succ; e; e = e->succ_next)
      fixed_bitset_and(reverse_later_out[i], reverse_later_out[i], reverse_later[edge_number(e)]);
    for (cfg_edge *e = b->pred; e; e = e->pred_next)
      if (fixed_bitset_or_andnot(reverse_later[edge_number(e)], reverse_earliest[edge_number(e)],
                                 reverse_later_out[i], mirror_available[i]) &&
          e->src != entry_block && !e->src->aux) {
        stack.push_back(e->src);
        e->src->aux = e;
      }
  }

  fixed_bitset_ones(reverse_later_out[n]);
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next)
    fixed_bitset_and(reverse_later_out[n], reverse_later_out[n], reverse_later[edge_number(e)]);
  clear_edge_aux_fields();
}

static void reverse_insert_delete_sets(edge_index *index, fixed_bitset **mirror_available,
                                       fixed_bitset **reverse_later, fixed_bitset **reverse_later_out,
                                       fixed_bitset **insertions, fixed_bitset **deletions) {
  int n = basic_block_count;
  for (int b = 0; b < n; b++) fixed_bitset_andnot(deletions[b], mirror_available[b], reverse_later_out[b]);
  for (int x = 0; x < index->num_edges; x++) {
    cfg_block *p = index->edges[x]->src;
    fixed_bitset_andnot(insertions[x], reverse_later[x], reverse_later_out[p == entry_block ? n : p->index]);
  }
}

edge_index *reverse_lazy_code_motion(int n, fixed_bitset **transparent, fixed_bitset **mirror_available,
                                     fixed_bitset **mirror_anticipatable, fixed_bitset **killed,
                                     fixed_bitset ***insertions, fixed_bitset ***deletions) {
  unsigned blocks = unsigned(basic_block_count), bits = unsigned(n);
  edge_index *index = build_edge_index();
  unsigned edges = unsigned(index->num_edges);

  fixed_bitset **anticipatable_in = fixed_bitset_vector_alloc(blocks, bits);
  fixed_bitset **anticipatable_out = fixed_bitset_vector_alloc(blocks, bits);
  fixed_bitset_vector_zero(anticipatable_in, blocks);
  fixed_bitset_vector_zero(anticipatable_out, blocks);
  solve_anticipatable_expressions(mirror_anticipatable, transparent, anticipatable_in, anticipatable_out);

  fixed_bitset **available_out = fixed_bitset_vector_alloc(blocks, bits);
  fixed_bitset **available_in = fixed_bitset_vector_alloc(blocks, bits);
  solve_available_expressions(mirror_available, killed, available_out, available_in);

  fixed_bitset **reverse_earliest = fixed_bitset_vector_alloc(edges, bits);
  reverse_earliest_edges(index, n, available_out, available_in, anticipatable_in, killed, reverse_earliest);
  free_vector(anticipatable_in);
  free_vector(anticipatable_out);
  free_vector(available_in);
  free_vector(available_out);

  fixed_bitset **reverse_later = fixed_bitset_vector_alloc(edges, bits);
  fixed_bitset **reverse_later_out = fixed_bitset_vector_alloc(blocks + 1, bits);
  reverse_later_edges(index, reverse_earliest, mirror_available, reverse_later, reverse_later_out);
  free_vector(reverse_earliest);

  *insertions = fixed_bitset_vector_alloc(edges, bits);
  *deletions = fixed_bitset_vector_alloc(blocks, bits);
  reverse_insert_delete_sets(index, mirror_available, reverse_later, reverse_later_out, *insertions, *deletions);
  free_vector(reverse_later_out);
  free_vector(reverse_later);
  return index;
}

// ---------------------------------------------------------------------
// Mode switching.
//
// An entity is a piece of processor state with a number of modes; the
// insns that need a mode get a setting placed before them, as late as
// possible and no more often than needed, by lazy code motion over one
// bit per entity, once per mode in priority order (mode 0 first).  On
// this target the one entity is the x87 control word: the truncating
// conversions need it set to round toward zero, and calls and asm
// statements need a second mode whose setting is empty, so that a
// setting made before them is not relied on after them.  A function in
// which no insn needs a mode with a setting is left at once.  Every
// truncating conversion of the machine description sets a register or
// memory from a FIX, alone or first in a parallel, so only an insn of
// that shape has its type asked for.

namespace {

enum x87_cw_mode { x87_cw_truncating = 0, x87_cw_unknown = 1, x87_cw_no_need = 2 };

constexpr int entity_count = 1;
constexpr int mode_counts[entity_count] = {2};
constexpr int insn_type_truncating_conversion = 35;

// One place in a block where the needed mode changes.
struct mode_segment {
  int mode;       // needed from here on, or the entity's no-mode value
  rtx insn;       // the setting goes before it
  int block_index;
  mode_segment *next;
  uint64_t live_registers;  // hard registers live just before insn
};

struct mode_block_info {
  mode_segment *segments;
  int computing_mode;  // the mode in force at the block's end, or no mode
};

// Whether pattern has the shape of every truncating conversion: a set
// from a FIX, alone or first in a parallel.  Any other insn is answered
// without its type, whose rules may have to match its operands against
// their constraints.
bool fix_conversion_shape_p(rtx pattern) {
  if (code_of(pattern) == PARALLEL && rtx_vec_len(pattern, 0) > 0) pattern = rtx_vec_elt(pattern, 0, 0);
  return code_of(pattern) == SET && code_of(set_src(pattern)) == FIX;
}

int mode_needed(int, rtx insn) {
  if (code_of(insn) == CALL_INSN) return x87_cw_unknown;
  if (code_of(insn) == INSN &&
      (count_asm_operands(insn_pattern(insn)) >= 0 || code_of(insn_pattern(insn)) == ASM_INPUT))
    return x87_cw_unknown;
  // Recognised all the same: later passes take the code recognised here,
  // while new pseudos may still be made.
  if (recognize_insn_cached(insn) < 0 || !fix_conversion_shape_p(insn_pattern(insn))) return x87_cw_no_need;
  return get_attr_type(insn) == insn_type_truncating_conversion ? x87_cw_truncating : x87_cw_no_need;
}

// The insns that put entity into mode, as a sequence (empty for a mode
// that needs no setting).
rtx mode_set_sequence(int, int mode, uint64_t) {
  push_insn_sequence();
  if (mode == x87_cw_truncating) emit_387_truncating_cw(assign_386_stack_local(HI, 1), assign_386_stack_local(HI, 2));
  rtx sequence = pending_insns_as_sequence();
  pop_insn_sequence();
  return sequence;
}

bool empty_sequence_p(rtx x) { return code_of(x) == SEQUENCE && rtx_vec_len(x, 0) == 0; }

// Whether mode_set_sequence gives insns for mode.
bool mode_has_setting(int, int mode) { return mode == x87_cw_truncating; }

// Whether some insn of a block needs a mode whose setting is not empty.
// Without one the segments, the code motion and the settings left in
// the segments would emit nothing.
bool some_setting_needed() {
  for (int j = entity_count - 1; j >= 0; j--)
    for (int b = 0; b < basic_block_count; b++) {
      cfg_block *block = basic_block_at(b);
      for (rtx insn = block->head; insn && insn != insn_next(block->end); insn = insn_next(insn)) {
        if (!insn_p(insn)) continue;
        int mode = mode_needed(j, insn);
        if (mode != mode_counts[j] && mode_has_setting(j, mode)) return true;
      }
    }
  return false;
}

mode_segment *new_mode_segment(int mode, rtx insn, int block_index, uint64_t live) {
  mode_segment *s = static_cast<mode_segment *>(std::malloc(sizeof(mode_segment)));
  if (!s) report_internal_abort("lcm.c", 1003, "new_seginfo");
  *s = {mode, insn, block_index, nullptr, live};
  return s;
}

void append_mode_segment(mode_block_info *info, mode_segment *segment) {
  mode_segment **p = &info->segments;
  while (*p) p = &(*p)->next;
  *p = segment;
}

fixed_bitset **entity_transparent;

// Makes every block above b non-transparent up to the insertion edges,
// the blocks that need a mode of the entity and the entry block.
void make_predecessors_opaque(cfg_block *b, int j) {
  for (cfg_edge *e = b->pred; e; e = e->pred_next) {
    if (e->aux) continue;
    cfg_block *src = e->src;
    if (src == entry_block || !fixed_bitset_test(entity_transparent[src->index], unsigned(j))) continue;
    fixed_bitset_reset(entity_transparent[src->index], unsigned(j));
    make_predecessors_opaque(src, j);
  }
}

void mark_register_dead(rtx x, uint64_t *live) {
  if (code_of(x) != REG || !hard_regno_p(reg_number(x))) return;
  int regno = reg_number(x);
  for (int r = regno, end = regno + hard_regno_nregs(regno, mode_of(x)); r < end && r < first_pseudo_register; r++)
    *live &= ~(uint64_t(1) << r);
}

void mark_register_live(rtx x, rtx, void *data) {
  if (code_of(x) == SUBREG) x = subreg_inner(x);
  if (code_of(x) != REG || !hard_regno_p(reg_number(x))) return;
  int regno = reg_number(x);
  uint64_t *live = static_cast<uint64_t *>(data);
  for (int r = regno, end = regno + hard_regno_nregs(regno, mode_of(x)); r < end && r < first_pseudo_register; r++)
    *live |= uint64_t(1) << r;
}

}  // namespace

int optimize_mode_switching() {
  if (!some_setting_needed()) return 0;
  int n = basic_block_count;
  unsigned blocks = unsigned(n);
  mode_block_info *block_info[entity_count];
  int iterations = 0;
  for (int j = 0; j < entity_count; j++) {
    block_info[j] = static_cast<mode_block_info *>(std::calloc(blocks ? blocks : 1, sizeof(mode_block_info)));
    if (mode_counts[j] > iterations) iterations = mode_counts[j];
  }
  fixed_bitset **anticipated = fixed_bitset_vector_alloc(blocks, entity_count);
  entity_transparent = fixed_bitset_vector_alloc(blocks, entity_count);
  fixed_bitset **computed = fixed_bitset_vector_alloc(blocks, entity_count);
  fixed_bitset_vector_ones(entity_transparent, blocks);

  // The segments of every block.
  for (int j = entity_count - 1; j >= 0; j--) {
    int no_mode = mode_counts[j];
    for (int b = 0; b < n; b++) {
      cfg_block *block = basic_block_at(b);
      mode_block_info *info = &block_info[j][b];
      int last = no_mode;
      uint64_t live = 0;
      if (block->live_at_start) regset_to_hard_set(&live, block->live_at_start);
      rtx insn = block->head;
      for (; insn && insn != insn_next(block->end); insn = insn_next(insn)) {
        if (!insn_p(insn)) continue;
        int mode = mode_needed(j, insn);
        if (mode != no_mode && mode != last) {
          last = mode;
          append_mode_segment(info, new_mode_segment(mode, insn, b, live));
          fixed_bitset_reset(entity_transparent[b], unsigned(j));
        }
        for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
          if (note_kind(note) == REG_DEAD) mark_register_dead(note_datum(note), &live);
        walk_pattern_stores(insn_pattern(insn), mark_register_live, &live);
        for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
          if (note_kind(note) == REG_UNUSED) mark_register_dead(note_datum(note), &live);
      }
      info->computing_mode = last;
      if (last == no_mode) append_mode_segment(info, new_mode_segment(no_mode, insn, b, live));
    }
  }

  // Where no insn needs a mode, code motion has nothing to move.
  bool some_mode_needed = false;
  for (int b = 0; b < n && !some_mode_needed; b++)
    for (int j = 0; j < entity_count; j++)
      if (!fixed_bitset_test(entity_transparent[b], unsigned(j))) some_mode_needed = true;
  if (!some_mode_needed) iterations = 0;

  bool emitted = false, need_commit = false;
  fixed_bitset **killed = fixed_bitset_vector_alloc(blocks, entity_count);
  for (int i = 0; i < iterations; i++) {
    int current_mode[entity_count];
    fixed_bitset_vector_zero(anticipated, blocks);
    fixed_bitset_vector_zero(computed, blocks);
    for (int j = entity_count - 1; j >= 0; j--) {
      int m = current_mode[j] = i;
      for (int b = 0; b < n; b++) {
        if (block_info[j][b].segments->mode == m) fixed_bitset_set(anticipated[b], unsigned(j));
        if (block_info[j][b].computing_mode == m) fixed_bitset_set(computed[b], unsigned(j));
      }
    }
    for (int b = n - 1; b >= 0; b--) fixed_bitset_not(killed[b], entity_transparent[b]);

    fixed_bitset **insertions, **deletions;
    edge_index *index =
        lazy_code_motion(entity_count, entity_transparent, computed, anticipated, killed, &insertions, &deletions);

    for (int j = entity_count - 1; j >= 0; j--) {
      int no_mode = mode_counts[j];
      // Where a setting moved up the graph, the blocks between the new
      // site and the now redundant setting stop being transparent for the
      // modes still to come: the insertion edges are marked first, then
      // the opacity runs up from each deleted setting.
      for (int x = index->num_edges - 1; x >= 0; x--) {
        cfg_edge *e = index->edges[x];
        e->aux = nullptr;
        if (!fixed_bitset_test(insertions[x], unsigned(j))) continue;
        e->aux = reinterpret_cast<void *>(uintptr_t(1));
        uint64_t live = 0;
        if (e->src->live_at_end) regset_to_hard_set(&live, e->src->live_at_end);
        rtx mode_set = mode_set_sequence(j, current_mode[j], live);
        if (empty_sequence_p(mode_set)) continue;
        if (e->flags & EDGE_ABNORMAL) {
          // Into the end of the source block.
          cfg_block *src = e->src;
          if (code_of(src->end) == JUMP_INSN)
            emit_insn_before(mode_set, src->end);
          else if (code_of(src->end) == INSN)
            emit_insn_after(mode_set, src->end);
          else
            report_internal_abort("lcm.c", 1269, "optimize_mode_switching");
          block_info[j][src->index].computing_mode = current_mode[j];
          fixed_bitset_reset(entity_transparent[src->index], unsigned(j));
          emitted = true;
        } else {
          insert_insn_on_edge(mode_set, e);
          need_commit = true;
        }
      }
      for (int b = n - 1; b >= 0; b--)
        if (fixed_bitset_test(deletions[b], unsigned(j))) {
          make_predecessors_opaque(basic_block_at(b), j);
          block_info[j][b].segments->mode = no_mode;
        }
    }
    clear_edge_aux_fields();
    release_edge_index(index);
    free_vector(insertions);
    free_vector(deletions);
  }

  // The settings left in the segments.
  for (int j = entity_count - 1; j >= 0; j--) {
    int no_mode = mode_counts[j];
    for (int b = n - 1; b >= 0; b--) {
      for (mode_segment *s = block_info[j][b].segments, *next; s; s = next) {
        next = s->next;
        if (s->mode != no_mode) {
          rtx mode_set = mode_set_sequence(j, s->mode, s->live_registers);
          if (!empty_sequence_p(mode_set)) {
            emit_insn_before(mode_set, s->insn);
            emitted = true;
          }
        }
        std::free(s);
      }
    }
    std::free(block_info[j]);
  }

  free_vector(killed);
  free_vector(anticipated);
  free_vector(entity_transparent);
  entity_transparent = nullptr;
  free_vector(computed);

  if (need_commit) commit_pending_edge_insertions();
  if (!need_commit && !emitted) return 0;
  reset_reg_life_counters();
  update_life_info(nullptr, LIFE_UPDATE_GLOBAL_RM_NOTES,
                   PROP_DEATH_NOTES | PROP_REG_INFO | PROP_KILL_DEAD_CODE | PROP_SCAN_DEAD_CODE);
  return 1;
}
