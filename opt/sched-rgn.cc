// The region scheduler: the "sched" pass before register allocation and
// the "sched2" pass after reload.
//
// Before the pass the flow graph is current (blocks, edges, heads and
// ends), the insns are recognised or recognisable, and death notes are
// whatever the last life analysis left.  The pass groups the blocks into
// regions: before reload with interblock scheduling, an innermost natural
// loop of at most 10 blocks and an estimated 100 insns, or in a function
// without loops the blocks leading to its exits, within the same bounds;
// every other block, and every block after reload, is a region by itself.
// For each region the dependences of all its blocks are analysed, the
// state of each block flowing into the later blocks along the region's
// forward edges, and each block is then scheduled by the list scheduler in
// position order.  The end of a block (jumps, calls, USE and CLOBBER
// insns, insns that may throw, and before reload sets of the registers of
// the small classes that reload needs) keeps its order and stays last.
//
// After the pass the insn chain holds the same insns, each block's head
// and end are right, the insn-to-block map is current for every uid, the
// death notes and register life information are recomputed (locally for
// one-block regions, globally over the blocks of larger ones), the
// prologue and epilogue notes are where their insns went after reload,
// and no region table is left allocated.
#include "opt/sched-rgn.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/except.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "opt/haifa-sched.h"
#include "opt/sched-deps.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfglayout.h"
#include "rtl/dominance.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386-regclass.h"
#include "target-i386/insn-units.h"
#include "tree/tree.h"

// The bounds of a region built from a loop (or from the blocks leading to
// the exit): both are strict.
static constexpr int region_block_limit = 10;
static constexpr int region_insn_limit = 100;

int region_count{};
region_record *region_table{};
int *region_block_list{};
int *block_position{};
int *block_region{};
int current_region_size{};
int current_region_start{};

region_edge *region_edge_table{};
int *block_in_edge{};
int *block_out_edge{};
int region_edge_count{};

dep_context *region_deps{};

int target_position{};
int target_insn_total{};
int target_insns_scheduled{};
int insns_scheduled{};
int jump_scheduled{};
int interblock_moves{};
int speculative_moves{};

// The region scheduler's policy, installed for the whole pass.
static scheduler_hooks region_sched_hooks = {
    region_init_ready_list,
    region_can_schedule_ready_p,
    region_schedule_more_p,
    region_new_ready,
    region_rank,
    region_print_insn,
    region_contributes_to_priority,
    region_jump_reg_dependences,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    0,
};

// The order number of an insn that existed when the pass began (0 for
// one made since, which no region estimate asks about).
static int order_of(rtx insn) { return insn_uid(insn) < insn_uid_bound ? sched_info(insn).order_number : 0; }

// The index of the block that holds insn, or -1.
static int insn_block_index(rtx insn) {
  cfg_block *b = block_for_insn(insn);
  return b ? int(b->index) : -1;
}

// =====================================================================
// Regions.
//
// Before: the flow graph is current and sched_start has numbered the
// insns.  After: region_table, region_block_list, block_position and
// block_region describe a partition of the blocks into regions; the
// region edge table exists when loop regions were looked for; no death
// note is left in the function.

// Every block a region by itself, in index order.
void one_block_regions() {
  for (int i = 0; i < basic_block_count; i++) {
    region_table[region_count].block_count = 1;
    region_table[region_count].first_index = i;
    region_block_list[i] = i;
    block_region[i] = region_count++;
    block_position[i] = 0;
  }
}

// Adds block to the counts of a growing region; true when the region is
// now over one of its bounds.
bool region_too_large(int block, int *block_count, int *insn_estimate) {
  cfg_block *b = basic_block_at(block);
  (*block_count)++;
  *insn_estimate += order_of(b->end) - order_of(b->head);
  return *block_count > region_block_limit || *insn_estimate > region_insn_limit;
}

// Whether control may reach a block in ways the region edges do not show:
// non-local goto handlers, labels whose address is taken, computed jumps,
// exception handlers, or an insn other than a jump that refers to a label
// (unless the jump right after it refers to the same label: a table jump's
// address load).
bool cfg_is_irregular() {
  if (current_function && current_function->nested_goto_handler_labels) return true;
  if (current_function && function_forced_labels()) return true;
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      if (code_of(insn) == JUMP_INSN && computed_jump_p(insn)) return true;
      if (insn_p(insn) && insn_may_throw_internally(insn)) return true;
      if (insn_p(insn) && code_of(insn) != JUMP_INSN) {
        rtx note = lookup_reg_note(insn, REG_LABEL, nullptr);
        rtx next = insn_next(insn);
        if (note && !(next && code_of(next) == JUMP_INSN && lookup_reg_note(next, REG_LABEL, note_datum(note))))
          return true;
      }
      if (insn == b->end) break;
    }
  }
  return false;
}

// A region edge from block source to block target, unless one is there
// already; a new edge goes right after the first edge of each list.
static void add_region_edge(int source, int target) {
  int first = block_out_edge[source];
  for (int e = first; e;) {
    if (region_edge_table[e].from_block == source && region_edge_table[e].to_block == target) return;
    e = region_edge_table[e].next_out;
    if (e == first) break;
  }
  int e = ++region_edge_count;
  region_edge_table[e].from_block = source;
  region_edge_table[e].to_block = target;
  if (block_out_edge[source]) {
    region_edge_table[e].next_out = region_edge_table[block_out_edge[source]].next_out;
    region_edge_table[block_out_edge[source]].next_out = e;
  } else {
    block_out_edge[source] = e;
    region_edge_table[e].next_out = e;
  }
  if (block_in_edge[target]) {
    region_edge_table[e].next_in = region_edge_table[block_in_edge[target]].next_in;
    region_edge_table[block_in_edge[target]].next_in = e;
  } else {
    block_in_edge[target] = e;
    region_edge_table[e].next_in = e;
  }
}

// The region edges of the function: every edge between two real blocks.
// Returns true when some block is plainly unreachable (no predecessor, or
// only itself).
bool build_region_edges(edge_index *edges) {
  bool unreachable = false;
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    if (!b->pred || (b->pred->src == b && !b->pred->pred_next)) unreachable = true;
  }
  block_in_edge = static_cast<int *>(xcalloc(size_t(basic_block_count), sizeof(int)));
  block_out_edge = static_cast<int *>(xcalloc(size_t(basic_block_count), sizeof(int)));
  region_edge_table = static_cast<region_edge *>(xcalloc(size_t(edges->num_edges) + 1, sizeof(region_edge)));
  region_edge_count = 0;
  for (int i = 0; i < edges->num_edges; i++) {
    cfg_edge *e = edges->edges[i];
    if (e->dest != exit_block && e->src != entry_block) add_region_edge(int(e->src->index), int(e->dest->index));
  }
  // Edge 0 stands for none.
  region_edge_count++;
  return unreachable;
}

// The loop structure found by the depth-first walk.
struct loop_walk {
  int *max_header;  // innermost enclosing header per block, -1 for none
  int *dfs_number;  // 0 = not reached
  fixed_bitset *inner;
};

// Records that block lies inside the loop of header, keeping the
// innermost header of each block and unmarking the outer ones.
static void update_loop_relation(loop_walk &w, int block, int header) {
  int &current = w.max_header[block];
  if (current == -1) {
    current = header;
  } else if (w.dfs_number[current] > w.dfs_number[header]) {
    fixed_bitset_reset(w.inner, unsigned(header));
  } else if (w.dfs_number[current] < w.dfs_number[header]) {
    fixed_bitset_reset(w.inner, unsigned(current));
    current = header;
  }
}

// Orders the queued blocks of a region topologically after its header:
// repeatedly a block whose in-degree has dropped to 0 is taken, scanning
// the queue backwards.  Returns false (and takes nothing) when the blocks
// cannot all be ordered, which only a loop that is not natural could
// cause.
static bool order_region_blocks(int *queue, int tail, int *degree, int *out) {
  int head = -1, taken = 0, misses = 0;
  while (tail >= 0) {
    if (head < 0) head = tail;
    int child = queue[head];
    if (degree[child] == 0) {
      degree[child] = -1;
      out[taken++] = child;
      queue[head] = queue[tail--];
      misses = 0;
      for (cfg_edge *e = basic_block_at(child)->succ; e; e = e->succ_next)
        if (e->dest != exit_block) --degree[e->dest->index];
    } else {
      --head;
      if (++misses > tail + 1) {
        // A whole pass over the queue without progress: undo.
        for (int i = 0; i < taken; i++) {
          degree[out[i]] = 0;
          for (cfg_edge *e = basic_block_at(out[i])->succ; e; e = e->succ_next)
            if (e->dest != exit_block) ++degree[e->dest->index];
        }
        return false;
      }
    }
  }
  return true;
}

// The dominator tree numbered in preorder, so that whether one block
// dominates another is two comparisons.
struct dominator_numbers {
  std::vector<unsigned> first, last;
};

static dominator_numbers number_dominator_tree(const int *idom, int n) {
  std::vector<int> parent(size_t(n), -1);
  for (int i = 0; i < n; i++)
    if (idom[i] >= 0 && idom[i] < n && idom[i] != i) parent[size_t(i)] = idom[i];
  dominator_numbers d;
  number_forest(parent, d.first, d.last);
  return d;
}

// Whether block a dominates block b.
static bool dominates(const dominator_numbers &d, int a, int b) {
  return d.first[size_t(a)] <= d.first[size_t(b)] && d.first[size_t(b)] <= d.last[size_t(a)];
}

// Regions from the innermost natural loops of the function (or, without
// loops, the blocks that lead to its exits), then one-block regions for
// every block left over.
//
// A depth-first walk over the region edges finds the loop headers (the
// targets of edges back to a block on the walk's stack), for each block
// its innermost enclosing header, and which headers are innermost.  An
// innermost header whose blocks it all dominates heads a natural loop;
// the loop's blocks are found backwards from its latches, each counted
// against the region bounds, and the region fails when a block is reached
// from outside the loop.  The blocks of a region that does not fail are
// recorded after the header in topological order of the forward edges.
// Blocks are grouped by innermost header first, and dominance is read
// from the numbered dominator tree, so the natural-loop test costs the
// size of the function once, not once per header.
void find_loop_regions(edge_index *edges, const int *idom) {
  int n = basic_block_count;
  loop_walk w;
  w.max_header = static_cast<int *>(xmalloc(size_t(n) * sizeof(int)));
  w.dfs_number = static_cast<int *>(xcalloc(size_t(n), sizeof(int)));
  w.inner = fixed_bitset_alloc(unsigned(n));
  fixed_bitset_ones(w.inner);
  fixed_bitset *header = fixed_bitset_alloc(unsigned(n));
  fixed_bitset *in_stack = fixed_bitset_alloc(unsigned(n));
  fixed_bitset *in_queue = fixed_bitset_alloc(unsigned(n));
  fixed_bitset *passed = fixed_bitset_alloc(unsigned(region_edge_count));
  int *stack = static_cast<int *>(xmalloc(size_t(region_edge_count) * sizeof(int)));
  for (int i = 0; i < n; i++) w.max_header[i] = -1;

  // The depth-first walk.
  bool no_loops = true;
  int count = 0, sp = -1;
  int current = block_out_edge[0];
  for (;;) {
    if (current == 0 || fixed_bitset_test(passed, unsigned(current))) {
      while (sp >= 0 && (current == 0 || fixed_bitset_test(passed, unsigned(current)))) {
        current = stack[sp--];
        int node = region_edge_table[current].from_block;
        int child = region_edge_table[current].to_block;
        fixed_bitset_reset(in_stack, unsigned(child));
        if (w.max_header[child] >= 0 && fixed_bitset_test(in_stack, unsigned(w.max_header[child])))
          update_loop_relation(w, node, w.max_header[child]);
        current = region_edge_table[current].next_out;
      }
      if (sp < 0 && (current == 0 || fixed_bitset_test(passed, unsigned(current)))) break;
      continue;
    }
    int node = region_edge_table[current].from_block;
    int child = region_edge_table[current].to_block;
    fixed_bitset_set(in_stack, unsigned(node));
    w.dfs_number[node] = ++count;
    if (fixed_bitset_test(in_stack, unsigned(child))) {
      no_loops = false;
      fixed_bitset_set(header, unsigned(child));
      update_loop_relation(w, node, child);
      fixed_bitset_set(passed, unsigned(current));
      current = region_edge_table[current].next_out;
      continue;
    }
    if (w.dfs_number[child]) {
      if (w.max_header[child] >= 0 && fixed_bitset_test(in_stack, unsigned(w.max_header[child])))
        update_loop_relation(w, node, w.max_header[child]);
      fixed_bitset_set(passed, unsigned(current));
      current = region_edge_table[current].next_out;
      continue;
    }
    stack[++sp] = current;
    fixed_bitset_set(passed, unsigned(current));
    current = block_out_edge[child];
    if (current == 0) w.dfs_number[child] = ++count;
  }

  bool unreachable = false;
  for (int i = 0; i < n; i++)
    if (w.dfs_number[i] == 0) unreachable = true;

  // In-degrees over the edge index (the walk's numbers are done with).
  int *degree = w.dfs_number;
  for (int i = 0; i < n; i++) degree[i] = 0;
  for (int i = 0; i < edges->num_edges; i++) {
    cfg_edge *e = edges->edges[i];
    if (e->dest != exit_block) degree[e->dest->index]++;
  }

  int next_index = 0;
  if (!unreachable) {
    if (no_loops) fixed_bitset_set(header, 0);
    // The blocks of each innermost header, chained: member_first[h] is the
    // first block whose max_header is h, member_next the next one.
    int *member_first = static_cast<int *>(xmalloc(size_t(n) * sizeof(int)));
    int *member_next = static_cast<int *>(xmalloc(size_t(n) * sizeof(int)));
    for (int i = 0; i < n; i++) member_first[i] = -1;
    for (int j = n - 1; j >= 0; j--) {
      int h = w.max_header[j];
      if (h >= 0) {
        member_next[j] = member_first[h];
        member_first[h] = j;
      }
    }
    dominator_numbers doms = number_dominator_tree(idom, n);
    int *queue = static_cast<int *>(xmalloc(size_t(n) * sizeof(int)));
    int *ordered = static_cast<int *>(xmalloc(size_t(n) * sizeof(int)));
    for (int i = 0; i < n; i++) {
      if (!fixed_bitset_test(header, unsigned(i)) || !fixed_bitset_test(w.inner, unsigned(i))) continue;
      // Natural: every block of the loop is dominated by its header.
      bool natural = true;
      for (int j = member_first[i]; j >= 0 && natural; j = member_next[j])
        if (j != i && !dominates(doms, i, j)) natural = false;
      if (!natural) continue;

      int loop_head = w.max_header[i];
      cfg_block *bi = basic_block_at(i);
      for (cfg_edge *e = bi->succ; e; e = e->succ_next)
        if (e->dest != exit_block) --degree[e->dest->index];
      int block_count = 1;
      int insn_estimate = order_of(bi->end) - order_of(bi->head);
      bool too_large = false;
      int head = -1, tail = -1;
      if (no_loops) {
        for (int j = 0; j < n && !too_large; j++) {
          cfg_block *bj = basic_block_at(j);
          if (bj->succ && bj->succ->dest == exit_block && !bj->succ->succ_next) {
            queue[++tail] = j;
            fixed_bitset_set(in_queue, unsigned(j));
            too_large = region_too_large(j, &block_count, &insn_estimate);
          }
        }
      } else {
        for (cfg_edge *e = bi->pred; e && !too_large; e = e->pred_next) {
          if (e->src == entry_block) continue;
          int node = int(e->src->index);
          if (w.max_header[node] == loop_head && node != i) {
            queue[++tail] = node;
            fixed_bitset_set(in_queue, unsigned(node));
            too_large = region_too_large(node, &block_count, &insn_estimate);
          }
        }
      }
      while (head < tail && !too_large) {
        int child = queue[++head];
        for (cfg_edge *e = basic_block_at(child)->pred; e; e = e->pred_next) {
          if (e->src == entry_block || w.max_header[e->src->index] != loop_head) {
            tail = -1;
            break;
          }
          int node = int(e->src->index);
          if (!fixed_bitset_test(in_queue, unsigned(node)) && node != i) {
            queue[++tail] = node;
            fixed_bitset_set(in_queue, unsigned(node));
            if (region_too_large(node, &block_count, &insn_estimate)) {
              too_large = true;
              break;
            }
          }
        }
      }
      if (tail < 0 || too_large) continue;
      degree[i] = -1;
      if (!order_region_blocks(queue, tail, degree, ordered)) {
        degree[i] = 0;
        continue;
      }
      region_table[region_count].block_count = block_count;
      region_table[region_count].first_index = next_index;
      region_block_list[next_index++] = i;
      block_region[i] = region_count;
      block_position[i] = 0;
      for (int k = 0; k < block_count - 1; k++) {
        region_block_list[next_index++] = ordered[k];
        block_region[ordered[k]] = region_count;
        block_position[ordered[k]] = k + 1;
      }
      region_count++;
    }
    std::free(ordered);
    std::free(queue);
    std::free(member_next);
    std::free(member_first);
  }

  // The blocks left over.
  for (int i = 0; i < n; i++) {
    if (degree[i] < 0) continue;
    region_block_list[next_index] = i;
    region_table[region_count].block_count = 1;
    region_table[region_count].first_index = next_index++;
    block_region[i] = region_count++;
    block_position[i] = 0;
  }

  std::free(stack);
  std::free(passed);
  std::free(in_queue);
  std::free(in_stack);
  std::free(header);
  std::free(w.inner);
  std::free(w.dfs_number);
  std::free(w.max_header);
}

void build_regions() {
  region_count = 0;
  size_t n = size_t(basic_block_count);
  region_table = static_cast<region_record *>(xmalloc(n * sizeof(region_record)));
  region_block_list = static_cast<int *>(xmalloc(n * sizeof(int)));
  block_position = static_cast<int *>(xmalloc(n * sizeof(int)));
  block_region = static_cast<int *>(xmalloc(n * sizeof(int)));

  if (reload_done || basic_block_count == 1 || !flag_sched_interblock || cfg_is_irregular()) {
    one_block_regions();
  } else {
    edge_index *edges = build_edge_index();
    // Immediate dominators rather than dominator sets: the sets take the
    // square of the number of blocks.
    int *idom = static_cast<int *>(xmalloc(n * sizeof(int)));
    for (size_t i = 0; i < n; i++) idom[i] = -1;
    compute_dominators(idom, nullptr, 0);
    if (build_region_edges(edges))
      one_block_regions();
    else
      find_loop_regions(edges, idom);
    if (sched_verbosity >= 3) debug_regions();
    std::free(idom);
    release_edge_index(edges);
  }
  // Life analysis at the end of the pass makes them anew.
  count_or_drop_death_notes(nullptr, true);
}

void debug_regions() {
  FILE *f = sched_dump_stream;
  std::fprintf(f, "\n;;   ------------ REGIONS ----------\n\n");
  for (int r = 0; r < region_count; r++) {
    std::fprintf(f, ";;\trgn %d nr_blocks %d:\n", r, region_table[r].block_count);
    std::fprintf(f, ";;\tbb/block: ");
    for (int p = 0; p < region_table[r].block_count; p++) {
      int b = region_block_list[region_table[r].first_index + p];
      if (block_position[b] != p) report_internal_abort("sched-rgn.c", 1200, "debug_regions");
      std::fprintf(f, " %d/%d ", p, b);
    }
    std::fprintf(f, "\n\n");
  }
}

// =====================================================================
// Dependences of a region.
//
// Before: deps_global_start has run and region_deps holds one initialised
// context per position.  After: every insn of the region has its backward
// links, the end of each block is pinned, and each block's register and
// memory state has reached the contexts of the later blocks it flows to.

// Keeps the end of a block in order and last: the trailing jumps, calls,
// USE and CLOBBER insns, insns that may throw and, before reload, sets of
// a register of the single-register classes (reload must find those free
// where they were) are chained to one another by anti dependences, and
// every earlier insn of the block becomes a dependence of the first of
// them.
static bool sets_likely_spilled_reg(rtx pattern) {
  if (code_of(pattern) != SET) return false;
  rtx dest = set_dest(pattern);
  if (code_of(dest) != REG || !hard_regno_p(reg_number(dest))) return false;
  switch (hard_reg_class(reg_number(dest))) {
    case AREG:
    case DREG:
    case CREG:
    case BREG:
    case SIREG:
    case DIREG:
    case AD_REGS:
      return true;
    default:
      return false;
  }
}

static bool stays_at_block_end(rtx insn) {
  rtx_code code = code_of(insn);
  if (code == JUMP_INSN || code == CALL_INSN) return true;
  if (code != INSN) return false;
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == USE || code_of(pattern) == CLOBBER) return true;
  if (insn_may_throw_internally(insn)) return true;
  return !reload_done && sets_likely_spilled_reg(pattern);
}

void pin_block_end_insns(rtx head, rtx tail) {
  rtx last = nullptr;
  for (rtx insn = tail;; insn = insn_prev(insn)) {
    if (code_of(insn) != NOTE && !stays_at_block_end(insn)) break;
    if (code_of(insn) != NOTE) {
      if (last && !find_insn_in_list(insn, insn_log_links(last))) {
        add_dependence(last, insn, REG_DEP_ANTI);
        sched_info(insn).consumer_count++;
      }
      sched_info(insn).stays_in_block = 1;
      last = insn;
      // Only the group's first insn may enter the ready list.
      while (insn != head && insn_in_group_p(insn)) {
        rtx before = prev_nonnote_insn(insn);
        add_dependence(insn, before, REG_DEP_ANTI);
        insn = before;
      }
    }
    if (insn == head) break;
  }
  if (!last) return;
  for (rtx insn = last; insn != head;) {
    insn = prev_nonnote_insn(insn);
    if (sched_info(insn).consumer_count != 0) continue;
    add_dependence(last, insn, REG_DEP_ANTI);
    sched_info(insn).consumer_count = 1;
    while (insn != head && insn_in_group_p(insn)) insn = prev_nonnote_insn(insn);
  }
}

// Before reload the hard registers of the single-register classes (ax,
// dx, cx, bx, si, di, and the top two of the floating stack) appear only
// where the code needs exactly them: the value of a call, the copy out of
// it, the return value.  Reload needs
// them free for any insn whose operands demand such a class, so no insn
// may come to lie inside the span from a set of one of them to its last
// use.  Each such span of a block becomes one issue group, which the list
// scheduler issues as a whole, and its insns stay in their block.
constexpr int small_class_reg_count = 10;
constexpr unsigned small_class_reg_mask = 0x33f;  // 0-5, 8 and 9

static unsigned small_class_bits(rtx reg) {
  int r = reg_number(reg);
  if (r >= small_class_reg_count) return 0;
  int n = hard_regno_nregs(r, mode_of(reg));
  unsigned bits = 0;
  for (int i = r; i < r + (n < 1 ? 1 : n) && i < small_class_reg_count; i++) bits |= 1u << i;
  return bits & small_class_reg_mask;
}

struct small_class_refs {
  unsigned reads;
  unsigned writes;
};

static void note_small_class_reads(rtx x, small_class_refs &refs);

// The registers a SET or CLOBBER destination writes; a write of part of
// a register reads the rest.
static void note_small_class_write(rtx dest, small_class_refs &refs) {
  bool partial = false;
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SIGN_EXTRACT) {
    if (code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT) {
      note_small_class_reads(rtx_op(dest, 1), refs);
      note_small_class_reads(rtx_op(dest, 2), refs);
    }
    partial = true;
    dest = rtx_op(dest, 0);
  }
  if (code_of(dest) == REG) {
    refs.writes |= small_class_bits(dest);
    if (partial) refs.reads |= small_class_bits(dest);
  } else if (code_of(dest) == MEM) {
    note_small_class_reads(mem_address(dest), refs);
  } else {
    note_small_class_reads(dest, refs);
  }
}

static void note_small_class_reads(rtx x, small_class_refs &refs) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    refs.reads |= small_class_bits(x);
    return;
  }
  if (code == SET || code == CLOBBER) {
    note_small_class_write(rtx_op(x, 0), refs);
    if (code == SET) note_small_class_reads(set_src(x), refs);
    return;
  }
  const char *format = rtx_format(code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      note_small_class_reads(rtx_op(x, i), refs);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) note_small_class_reads(rtx_vec_elt(x, i, j), refs);
    }
  }
}

static small_class_refs small_class_refs_of(rtx insn) {
  small_class_refs refs{0, 0};
  note_small_class_reads(insn_pattern(insn), refs);
  if (code_of(insn) == CALL_INSN) {
    for (rtx link = call_usage(insn); link; link = note_next(link)) note_small_class_reads(note_datum(link), refs);
    for (int r = 0; r < small_class_reg_count; r++)
      if (hard_reg_is_call_used[r]) refs.writes |= (1u << r) & small_class_reg_mask;
  }
  return refs;
}

void glue_small_class_spans(int block_index, rtx head, rtx tail) {
  int n = 0;
  for (rtx insn = head;; insn = insn_next(insn)) {
    if (insn_p(insn)) n++;
    if (insn == tail) break;
  }
  if (n < 2) return;
  rtx *insns = static_cast<rtx *>(xmalloc(size_t(n) * sizeof(rtx)));
  // glue[i]: insn i issues with insn i - 1; kept[i]: insn i lies in a span.
  char *glue = static_cast<char *>(xcalloc(size_t(n), 2));
  char *kept = glue + n;
  n = 0;
  for (rtx insn = head;; insn = insn_next(insn)) {
    if (insn_p(insn)) insns[n++] = insn;
    if (insn == tail) break;
  }
  int start[small_class_reg_count], end[small_class_reg_count];
  for (int r = 0; r < small_class_reg_count; r++) start[r] = end[r] = -1;
  auto close_span = [&](int r) {
    if (start[r] < 0) return;
    for (int i = start[r]; i <= end[r]; i++) {
      kept[i] = 1;
      if (i > start[r]) glue[i] = 1;
    }
  };
  bool any = false;
  for (int i = 0; i < n; i++) {
    small_class_refs refs = small_class_refs_of(insns[i]);
    for (int r = 0; r < small_class_reg_count; r++) {
      if (refs.reads & (1u << r)) {
        // A register live into the block spans from its start.
        if (start[r] < 0) start[r] = 0;
        end[r] = i;
        any = true;
      }
      if (refs.writes & (1u << r)) {
        close_span(r);
        start[r] = end[r] = i;
        any = true;
      }
    }
  }
  if (any) {
    cfg_block *b = basic_block_at(block_index);
    for (int r = 0; r < small_class_reg_count; r++) {
      if (start[r] >= 0 && (!b->live_at_end || bitmap_test_bit(b->live_at_end, r))) end[r] = n - 1;
      close_span(r);
    }
    // In chain order, so that each insn inherits the dependences of the
    // whole group before it.
    bool glued = false;
    for (int i = 1; i < n; i++)
      if (glue[i] && !insn_in_group_p(insns[i])) {
        mark_issue_with_previous(insns[i]);
        glued = true;
      }
    for (int i = 0; i < n; i++)
      if (kept[i]) sched_info(insns[i]).stays_in_block = 1;
    // Links made before the grouping to an insn inside a group now go to
    // the group's last insn, which carries the group's dependences.
    if (glued) {
      for (int i = 0; i < n; i++) {
        rtx insn = insns[i];
        if (group_last_insn(insn) != insn) continue;
        for (rtx link = insn_log_links(insn); link; link = note_next(link)) {
          rtx earlier = note_datum(link);
          if (group_last_insn(earlier) != earlier) add_dependence(insn, earlier, note_kind(link));
        }
      }
    }
  }
  std::free(glue);
  std::free(insns);
}

// A copy of the list nodes of list (insn or expression lists alike) in
// front of rest.
static rtx copy_list_before(rtx list, rtx rest) {
  if (!list) return rest;
  rtx first = nullptr, *link = &first;
  for (rtx x = list; x; x = note_next(x)) {
    rtx node = code_of(x) == EXPR_LIST ? cached_expr_list_node(note_kind(x), note_datum(x), nullptr)
                                       : cached_insn_list_node(note_datum(x), nullptr);
    if (code_of(x) == INSN_LIST) put_mode(node, mode_of(x));
    *link = node;
    link = &note_next(node);
  }
  *link = rest;
  return first;
}

static void release_list(rtx *list) {
  for (rtx x = *list, next; x; x = next) {
    next = note_next(x);
    if (code_of(x) == EXPR_LIST)
      release_expr_list_node(x);
    else
      release_insn_list_node(x);
  }
  *list = nullptr;
}

void propagate_block_deps(int position, dep_context *context) {
  int b = region_block(position);
  int first = block_out_edge ? block_out_edge[b] : 0;
  for (int e = first; e;) {
    int to = region_edge_table[e].to_block;
    if (block_region[to] == block_region[b] && block_position[to] > position) {
      dep_context *succ = &region_deps[block_position[to]];
      dep_context_expand_barrier(context);
      bitmap_for_each_bit(context->regs_touched, [&](int reg) {
        reg_history_entry &from = context->reg_history[reg];
        reg_history_entry &into = succ->reg_history[reg];
        into.used_by = copy_list_before(from.used_by, into.used_by);
        into.set_by = copy_list_before(from.set_by, into.set_by);
        into.clobbered_by = copy_list_before(from.clobbered_by, into.clobbered_by);
        into.use_count += from.use_count;
        into.clobber_count += from.clobber_count;
      });
      bitmap_operation(succ->regs_touched, succ->regs_touched, context->regs_touched, bitmap_op_ior);
      // Each insn list keeps step with its memory list.
      succ->pending_load_insns = copy_list_before(context->pending_load_insns, succ->pending_load_insns);
      succ->pending_load_mems = copy_list_before(context->pending_load_mems, succ->pending_load_mems);
      succ->pending_store_insns = copy_list_before(context->pending_store_insns, succ->pending_store_insns);
      succ->pending_store_mems = copy_list_before(context->pending_store_mems, succ->pending_store_mems);
      succ->flush_points = copy_list_before(context->flush_points, succ->flush_points);
      succ->recent_calls = copy_list_before(context->recent_calls, succ->recent_calls);
      succ->before_next_call = copy_list_before(context->before_next_call, succ->before_next_call);
      succ->pending_count += context->pending_count;
      succ->flush_count += context->flush_count;
    }
    e = region_edge_table[e].next_out;
    if (e == first) break;
  }
  // The block's own entry keeps the pending lists until the region ends.
  dep_context *own = &region_deps[position];
  own->pending_load_insns = context->pending_load_insns;
  own->pending_load_mems = context->pending_load_mems;
  own->pending_store_insns = context->pending_store_insns;
  own->pending_store_mems = context->pending_store_mems;
  context->pending_load_insns = context->pending_load_mems = nullptr;
  context->pending_store_insns = context->pending_store_mems = nullptr;
}

// The backward dependences of the block at a position; its context's
// state flows on into the later blocks of the region.
static void analyze_region_block(int position) {
  dep_context context = region_deps[position];
  rtx head, tail;
  real_block_bounds(region_block(position), &head, &tail);
  sched_analyze_block(&context, head, tail);
  if (!reload_done) glue_small_class_spans(region_block(position), head, tail);
  pin_block_end_insns(head, tail);
  if (current_region_size > 1) propagate_block_deps(position, &context);
  dep_context_free(&context);
}

static void release_region_pending_lists() {
  for (int p = 0; p < current_region_size; p++) {
    dep_context *c = &region_deps[p];
    release_list(&c->pending_load_insns);
    release_list(&c->pending_load_mems);
    release_list(&c->pending_store_insns);
    release_list(&c->pending_store_mems);
  }
}

// =====================================================================
// Scheduling a region.
//
// Before: the regions are built and the region hooks are current.  After:
// every real insn of the region has been issued exactly once into some
// block of the region, each block's head and end are right, and the
// region's dependence state is released.

// Schedules the blocks of one region.
//
// The dependences of all blocks are analysed first (each block's state
// reaching the later blocks), then the forward links and priorities are
// built; the number of insns the region must issue is the sum of the
// blocks' counts.  Each block with real insns is then the target once, in
// position order: its line notes and other notes leave it (the notes come
// back in front of the block, line notes after the whole region), and the
// list scheduler fills it.  Every insn must have been issued somewhere.
void schedule_region(int region) {
  current_region_size = region_table[region].block_count;
  current_region_start = region_table[region].first_index;
  bool several = current_region_size > 1;
  bool debug_info = debug_format != DEBUG_FORMAT_NONE;

  deps_global_start();
  region_deps = static_cast<dep_context *>(xcalloc(size_t(current_region_size), sizeof(dep_context)));
  for (int p = 0; p < current_region_size; p++) dep_context_init(&region_deps[p]);

  for (int p = 0; p < current_region_size; p++) analyze_region_block(p);

  for (int p = current_region_size - 1; p >= 0; p--) {
    rtx head, tail;
    real_block_bounds(region_block(p), &head, &tail);
    build_forward_dependences(head, tail);
  }
  int region_insns = 0;
  for (int p = 0; p < current_region_size; p++) {
    rtx head, tail;
    real_block_bounds(region_block(p), &head, &tail);
    region_insns += block_priorities(head, tail);
  }

  if (several) interblock_region_start();

  int scheduled = 0;
  for (int p = 0; p < current_region_size; p++) {
    int b = region_block(p);
    cfg_block *block = basic_block_at(b);
    rtx head, tail;
    real_block_bounds(b, &head, &tail);
    if (block_has_no_real_insns(head, tail)) continue;
    current_sched_hooks->block_before = insn_prev(head);
    current_sched_hooks->block_after = insn_next(tail);
    if (debug_info) {
      record_line_notes(b, head, tail);
      rm_line_notes(head, tail);
    }
    // Notes saved on the first insn would come back before it, where the
    // notes in front of the block already stand for them.
    if (insn_p(head)) {
      for (rtx *link = &insn_reg_notes(head); *link;) {
        if (note_kind(*link) == REG_SAVE_NOTE && note_next(*link))
          *link = note_next(note_next(*link));
        else
          link = &note_next(*link);
      }
    }
    rm_other_notes(head, tail);
    target_position = p;
    current_sched_hooks->flags = several && !flag_sched_interblock ? queue_must_drain : 0;
    bool head_was_first = head == block->head;
    bool tail_was_last = tail == block->end;
    schedule_block(b, region_insns);
    scheduled += insns_scheduled;
    if (head_was_first) block->head = current_sched_hooks->new_first;
    if (tail_was_last) block->end = current_sched_hooks->new_last;
    if (several) interblock_target_end();
  }
  if (scheduled != region_insns) report_internal_abort("sched-rgn.c", 2800, "schedule_region");

  if (debug_info) {
    for (int p = 0; p < current_region_size; p++) {
      rtx head, tail;
      real_block_bounds(region_block(p), &head, &tail);
      reinsert_line_notes(head, tail);
    }
  }
  // The forward links serve this region only: their nodes go back to the
  // list cache, so that a long function does not hold every region's
  // links until the collector runs.
  for (int p = 0; p < current_region_size; p++) {
    cfg_block *block = basic_block_at(region_block(p));
    for (rtx insn = block->head;; insn = insn_next(insn)) {
      if (insn_uid(insn) < insn_uid_bound) release_insn_list_chain(&sched_info(insn).dependents);
      if (insn == block->end) break;
    }
  }
  release_region_pending_lists();
  deps_global_end();
  std::free(region_deps);
  region_deps = nullptr;
  if (several) interblock_region_end();
}

// =====================================================================
// The pass.
//
// Before: see the top of this file.  After: as described there; the
// region tables are freed.

void schedule_insns(FILE *dump) {
  if (basic_block_count == 0) return;
  // Issue groups of an earlier pass mean nothing now; the analysis makes
  // them anew block by block, and a stale one must not join a block
  // analysed to the next.
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_p(insn)) set_in_struct_flag(insn, false);
  // The block-scope notes leave the chain while insns move past one
  // another; with the map, removing a note that ends a block moves the
  // block's end.
  if (!basic_block_for_insn) build_insn_block_map(insn_uid_limit());
  build_insn_scope_table();
  interblock_moves = speculative_moves = 0;

  sched_start(dump);
  build_regions();
  current_sched_hooks = &region_sched_hooks;

  for (int r = 0; r < region_count; r++) schedule_region(r);

  reset_reg_life_counters();
  build_insn_block_map(insn_uid_limit() + 1);

  // One-block regions need only local life updates; blocks of larger
  // regions may have gained or lost insns, so their life is solved again.
  fixed_bitset *single = fixed_bitset_alloc(unsigned(basic_block_count));
  fixed_bitset *large = fixed_bitset_alloc(unsigned(basic_block_count));
  bool any_large = false;
  for (int r = 0; r < region_count; r++) {
    if (region_table[r].block_count > 1) {
      any_large = true;
      for (int p = 0; p < region_table[r].block_count; p++)
        fixed_bitset_set(large, unsigned(region_block_list[region_table[r].first_index + p]));
    } else {
      fixed_bitset_set(single, unsigned(region_block_list[region_table[r].first_index]));
    }
  }
  update_life_info(single, LIFE_UPDATE_LOCAL, reload_done ? PROP_DEATH_NOTES : PROP_DEATH_NOTES | PROP_REG_INFO);
  if (any_large) update_life_info(large, LIFE_UPDATE_GLOBAL, PROP_DEATH_NOTES | PROP_REG_INFO);
  std::free(single);
  std::free(large);

  if (reload_done) relocate_prologue_epilogue_notes(chain_first_insn());
  if (debug_format != DEBUG_FORMAT_NONE) drop_redundant_line_notes();
  restore_insn_scope_notes();

  if (sched_verbosity) {
    if (!reload_done && flag_sched_interblock)
      std::fprintf(sched_dump_stream, "\n;; Procedure interblock/speculative motions == %d/%d \n", interblock_moves,
                   speculative_moves);
    else if (interblock_moves > 0)
      report_internal_abort("sched-rgn.c", 3100, "schedule_insns");
    std::fprintf(sched_dump_stream, "\n\n");
  }

  std::free(region_table);
  std::free(region_block_list);
  std::free(block_position);
  std::free(block_region);
  region_table = nullptr;
  region_block_list = block_position = block_region = nullptr;
  region_count = 0;
  sched_end();
  std::free(region_edge_table);
  std::free(block_in_edge);
  std::free(block_out_edge);
  region_edge_table = nullptr;
  block_in_edge = block_out_edge = nullptr;
  region_edge_count = 0;
}

// =====================================================================
// The hook operations.

int region_schedule_more_p() { return !jump_scheduled && target_insns_scheduled < target_insn_total; }

int region_contributes_to_priority(rtx next, rtx insn) { return block_for_insn(next) == block_for_insn(insn); }

void region_jump_reg_dependences(rtx, bitmap) {}

const char *region_print_insn(rtx insn, int) {
  static char text[64];
  int b = insn_block_index(insn);
  if (current_region_size > 1 && b >= 0 && b != region_block(target_position))
    std::snprintf(text, sizeof text, "%d/b%d", insn_uid(insn), block_position[b]);
  else
    std::snprintf(text, sizeof text, "%d", insn_uid(insn));
  return text;
}

void dump_forward_dependences() {
  FILE *f = sched_dump_stream;
  std::fprintf(f, ";;   --------------- forward dependences: ------------ \n");
  for (int p = 0; p < current_region_size; p++) {
    int b = region_block(p);
    rtx head, tail;
    real_block_bounds(b, &head, &tail);
    std::fprintf(f, "\n;;   --- Region Dependences --- b %d bb %d \n", b, p);
    std::fprintf(f, ";;   %7s%6s%6s%6s%6s%6s%11s%6s\n", "insn", "code", "bb", "dep", "prio", "cost", "blockage",
                 "units");
    std::fprintf(f, ";;   %7s%6s%6s%6s%6s%6s%11s%6s\n", "----", "----", "--", "---", "----", "----", "--------",
                 "-----");
    for (rtx insn = head, end = insn_next(tail); insn != end; insn = insn_next(insn)) {
      if (!insn_p(insn)) {
        std::fprintf(f, ";;   %6d ", insn_uid(insn));
        if (code_of(insn) == NOTE) {
          int n = note_line(insn);
          if (n < 0)
            std::fprintf(f, "%s\n", insn_note_names[n - NOTE_INSN_BIAS]);
          else
            std::fprintf(f, "line %d, file %s\n", n, note_file(insn));
        } else {
          std::fprintf(f, " {%s}\n", rtx_name(code_of(insn)));
        }
        continue;
      }
      int unit = insn_function_unit(insn);
      unsigned range = unit >= 0 && function_unit_table[unit].blockage_range_fn
                           ? function_unit_table[unit].blockage_range_fn(insn)
                           : 0;
      int cost = dependence_cost(insn, nullptr, nullptr);
      int block = insn_block_index(insn);
      std::fprintf(f, ";;   %s%5d%6d%6d%6d%6d%6d  %3d -%3d   ", insn_in_group_p(insn) ? "+" : " ", insn_uid(insn),
                   insn_icode(insn), block >= 0 ? block_position[block] : -1, sched_info(insn).pending_deps,
                   sched_info(insn).priority_value, cost, int(range >> 16), int(range & 0xffff));
      print_insn_units(insn);
      std::fprintf(f, "\t: ");
      for (rtx link = sched_info(insn).dependents; link; link = note_next(link))
        std::fprintf(f, "%d ", insn_uid(note_datum(link)));
      std::fprintf(f, "\n");
    }
  }
  std::fprintf(f, "\n");
}

// ---------------------------------------------------------------------
// Interblock and speculative motion.
//
// Before this section runs for a region of several blocks: the region's
// blocks have their positions (block_position, region_block), the region
// edge table covers every edge of the function, the dependences of the
// region are analysed with their forward links and pending counts, and
// the live-at-start sets of the blocks are current.  It leaves, per
// region, the probability, dominance and edge data of every position,
// and per target the candidate table of the later positions; the region
// scheduler's hook operations below use them to let an insn of a later
// block issue in the target only when that cannot change what the
// program does: the source is dominated by the target and reached often
// enough, and when some path from the target may miss the source (a
// speculative motion) the insn must set only registers dead on those
// paths and must not trap where it did not (a store to memory never gets
// there: it depends on the jumps before it).



// The probabilities are single-precision values and every intermediate
// result is stored in a float variable before it is used, so that the
// decisions taken from them (the 40 % threshold, the ranking of sources)
// are those of IEEE single precision on every host: the host must
// evaluate float arithmetic in float, not in a wider format.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in single precision");

float *block_probability{};
fixed_bitset **block_dominators{};
fixed_bitset **ancestor_edge_set{};
fixed_bitset **potential_escape_edges{};
int *edge_bit{};
int *region_edge_list{};
int region_edge_bits{};
candidate_record *candidate_table{};

// The block lists of the candidate records of one target, their capacity
// and fill, and a scratch array receiving the escape-edge bits of one
// candidate.
static int *ib_list_array{};
static int ib_list_capacity{};
static int ib_list_used{};
static int *ib_escape_bit_scratch{};
// Per block index, whether the block is already in the update list being
// built (cleared again after each candidate).
static unsigned char *ib_update_listed{};
// Per insn uid: the insns known not to lead to a branch for the source
// block being tested (see ib_leads_to_branch), and the list of them to
// clear afterwards.
static unsigned char *ib_no_branch_seen{};
static int *ib_no_branch_list{};
static int ib_no_branch_count{};
static int ib_uid_capacity{};
static int ib_no_branch_list_capacity{};

// The minimum probability, in percent of the target's, of a source block.
constexpr int ib_min_probability = 40;

// The position of the block of insn within the current region, or -1 when
// the insn lies outside it.
static int ib_insn_position(rtx insn) {
  cfg_block *block = block_for_insn(insn);
  if (!block) return -1;
  int index = block->index;
  if (index < 0) return -1;
  int region = block_region[region_block(0)];
  if (block_region[index] != region) return -1;
  return block_position[index];
}

static bool ib_in_current_region(int block_index) {
  return block_index >= 0 && block_region[block_index] == block_region[region_block(0)];
}

// ---------------------------------------------------------------------
// Per-region data.

// The per-position data of position p.  Dominators, ancestor edges and
// escape edges are computed from the in-edges of the block, which all
// come from earlier positions in a region built in topological order of
// its forward edges; an in-edge from a block outside the region or from
// a later position (which cannot occur in such a region) would leave the
// block dominated by itself alone, so that it is never a source.
void block_dominance_and_probability(int p) {
  fixed_bitset *dominators = block_dominators[p];
  if (p == 0) {
    block_probability[0] = 1.0f;
    fixed_bitset_zero(dominators);
    fixed_bitset_set(dominators, 0);
  } else {
    int block = region_block(p);
    fixed_bitset *ancestors = ancestor_edge_set[p];
    fixed_bitset *escapes = potential_escape_edges[p];
    fixed_bitset_ones(dominators);
    float probability = 0.0f;
    bool foreign_predecessor = false;
    int first_in = block_in_edge[block];
    int in = first_in;
    if (!in) foreign_predecessor = true;
    while (in) {
      const region_edge &edge = region_edge_table[in];
      int pred = edge.from_block;
      int q = ib_in_current_region(pred) ? block_position[pred] : -1;
      if (q < 0 || q >= p || edge_bit[in] < 0) {
        foreign_predecessor = true;
      } else {
        fixed_bitset_and(dominators, dominators, block_dominators[q]);
        fixed_bitset_or(ancestors, ancestors, ancestor_edge_set[q]);
        fixed_bitset_set(ancestors, unsigned(edge_bit[in]));
        fixed_bitset_or(escapes, escapes, potential_escape_edges[q]);
        int out_count = 0;
        int leaving_count = 0;
        int first_out = block_out_edge[pred];
        int out = first_out;
        do {
          out_count++;
          if (!ib_in_current_region(region_edge_table[out].to_block)) leaving_count++;
          if (edge_bit[out] >= 0) fixed_bitset_set(escapes, unsigned(edge_bit[out]));
          out = region_edge_table[out].next_out;
        } while (out && out != first_out);
        float divisor = float(out_count - leaving_count);
        float share;
        if (leaving_count > 0) {
          float scaled = block_probability[q] * 0.9f;
          share = scaled / divisor;
        } else {
          share = block_probability[q] / divisor;
        }
        float sum = probability + share;
        probability = sum;
      }
      in = edge.next_in;
      if (in == first_in) break;
    }
    if (foreign_predecessor) fixed_bitset_zero(dominators);
    fixed_bitset_set(dominators, unsigned(p));
    fixed_bitset_andnot(escapes, escapes, ancestors);
    block_probability[p] = probability;
  }
  if (sched_verbosity >= 2) {
    float percent = block_probability[p] * 100.0f;
    fprintf(sched_dump_stream, ";;  bb_prob(%d, %d) = %3d\n", p, region_block(p), int(percent));
  }
}

// Grows a zero-filled scratch array to hold at least count entries of
// size bytes, keeping what it holds.  The scratch arrays of this section
// live for the rest of the run and are zero (or -1 for edge_bit) between
// uses, so that a function of many small regions never pays for arrays
// of its whole size per region.
static void *ib_grow(void *array, int *capacity, int count, size_t size) {
  if (count <= *capacity) return array;
  int wanted = count > 2 * *capacity ? count : 2 * *capacity;
  void *grown = xcalloc(size_t(wanted), size);
  if (array) {
    std::memcpy(grown, array, size_t(*capacity) * size);
    std::free(array);
  }
  *capacity = wanted;
  return grown;
}

static int *ib_edge_bit_store{};
static int ib_edge_bit_capacity{};
static int *ib_edge_list_store{};
static int ib_edge_list_capacity{};
static int ib_update_capacity{};

// Sets up the data of a region of several blocks: the numbering of the
// edges that leave its blocks (in edge order), then the probability,
// dominators, ancestor and escape edges of each position.
void interblock_region_start() {
  int size = current_region_size;
  block_probability = static_cast<float *>(xcalloc(size_t(size), sizeof(float)));
  block_dominators = fixed_bitset_vector_alloc(unsigned(size), unsigned(size));

  int edge_limit = region_edge_count > 0 ? region_edge_count : 1;
  int old_capacity = ib_edge_bit_capacity;
  ib_edge_bit_store = static_cast<int *>(ib_grow(ib_edge_bit_store, &ib_edge_bit_capacity, edge_limit, sizeof(int)));
  for (int e = old_capacity; e < ib_edge_bit_capacity; e++) ib_edge_bit_store[e] = -1;
  edge_bit = ib_edge_bit_store;
  int count = 0;
  for (int p = 0; p < size; p++) {
    int first = block_out_edge[region_block(p)];
    for (int out = first; out;) {
      ib_edge_list_store = static_cast<int *>(ib_grow(ib_edge_list_store, &ib_edge_list_capacity, count + 1, sizeof(int)));
      ib_edge_list_store[count++] = out;
      out = region_edge_table[out].next_out;
      if (out == first) break;
    }
  }
  region_edge_list = ib_edge_list_store;
  std::sort(region_edge_list, region_edge_list + count);
  region_edge_bits = count;
  for (int bit = 0; bit < count; bit++) edge_bit[region_edge_list[bit]] = bit;

  ancestor_edge_set = fixed_bitset_vector_alloc(unsigned(size), unsigned(region_edge_bits));
  potential_escape_edges = fixed_bitset_vector_alloc(unsigned(size), unsigned(region_edge_bits));
  for (int p = 0; p < size; p++) block_dominance_and_probability(p);
}

void interblock_region_end() {
  std::free(block_probability);
  std::free(block_dominators);
  std::free(ancestor_edge_set);
  std::free(potential_escape_edges);
  block_probability = nullptr;
  block_dominators = ancestor_edge_set = potential_escape_edges = nullptr;
  if (edge_bit)
    for (int bit = 0; bit < region_edge_bits; bit++) edge_bit[region_edge_list[bit]] = -1;
  edge_bit = region_edge_list = nullptr;
  region_edge_bits = 0;
}

void interblock_target_end() {
  std::free(candidate_table);
  std::free(ib_list_array);
  std::free(ib_escape_bit_scratch);
  candidate_table = nullptr;
  ib_list_array = nullptr;
  ib_escape_bit_scratch = nullptr;
  ib_list_capacity = ib_list_used = 0;
}

// Whether position a reaches position b through the region's edges.
bool position_reaches_p(int a, int b) {
  if (a == b || a == 0) return true;
  int first = block_in_edge[region_block(a)];
  int in = first;
  while (in) {
    if (edge_bit[in] >= 0) return fixed_bitset_test(ancestor_edge_set[b], unsigned(edge_bit[in]));
    in = region_edge_table[in].next_in;
    if (in == first) break;
  }
  return false;
}

// ---------------------------------------------------------------------
// Candidates of a target.

static void ib_list_push(int block) {
  if (ib_list_used >= ib_list_capacity) report_internal_abort("sched-rgn.c", 1195, "compute_trg_info");
  ib_list_array[ib_list_used++] = block;
}

// The candidate table of target: which later positions may give insns,
// with their relative probability, their escape blocks (the blocks that
// the paths missing the source lead to) and the update blocks whose
// live-at-start sets a speculative motion extends.
void compute_trg_info(int target) {
  int size = current_region_size;
  int bits = region_edge_bits;
  interblock_target_end();
  candidate_table = static_cast<candidate_record *>(xcalloc(size_t(size), sizeof(candidate_record)));
  ib_list_capacity = (size - target) * bits;
  ib_list_array = static_cast<int *>(xmalloc(size_t(ib_list_capacity > 0 ? ib_list_capacity : 1) * sizeof(int)));
  ib_escape_bit_scratch = static_cast<int *>(xmalloc(size_t(bits > 0 ? bits : 1) * sizeof(int)));
  ib_update_listed = static_cast<unsigned char *>(
      ib_grow(ib_update_listed, &ib_update_capacity, basic_block_count > 0 ? basic_block_count : 1, 1));
  fixed_bitset *escapes = fixed_bitset_alloc(unsigned(bits));

  candidate_record &own = candidate_table[target];
  own = candidate_record{};
  own.valid = 1;
  own.probability = 100;
  for (int s = target + 1; s < size; s++) {
    candidate_record &c = candidate_table[s];
    c = candidate_record{};
    bool valid = fixed_bitset_test(block_dominators[s], unsigned(target));
    int probability = 0;
    int escape_count = 0;
    if (valid) {
      // A target never reached (a probability of 0) gives no candidates;
      // the conversion is kept defined for any ratio.
      float target_probability = block_probability[target];
      float ratio = target_probability > 0.0f ? block_probability[s] / target_probability : 0.0f;
      float percent = ratio * 100.0f;
      probability = percent >= 0.0f && percent < 1.0e9f ? int(percent) : percent >= 1.0e9f ? 1000000000 : 0;
      valid = probability >= ib_min_probability;
    }
    if (valid) {
      fixed_bitset_andnot(escapes, potential_escape_edges[s], potential_escape_edges[target]);
      for (int bit = 0; bit < bits; bit++)
        if (fixed_bitset_test(escapes, unsigned(bit))) ib_escape_bit_scratch[escape_count++] = bit;
      if (escape_count > 0 && !flag_sched_spec) valid = false;
    }
    if (!valid) continue;
    c.valid = 1;
    c.speculative = escape_count > 0;
    c.probability = probability;
    c.escape_blocks = ib_list_array + ib_list_used;
    for (int i = 0; i < escape_count; i++)
      ib_list_push(region_edge_table[region_edge_list[ib_escape_bit_scratch[i]]].to_block);
    c.escape_count = escape_count;
    c.update_blocks = ib_list_array + ib_list_used;
    int updates = 0;
    for (int i = 0; i < escape_count; i++) {
      int from = region_edge_table[region_edge_list[ib_escape_bit_scratch[i]]].from_block;
      int first = block_out_edge[from];
      int out = first;
      while (out) {
        int to = region_edge_table[out].to_block;
        if (!ib_update_listed[to] && !(edge_bit[out] >= 0 && fixed_bitset_test(escapes, unsigned(edge_bit[out])))) {
          ib_list_push(to);
          ib_update_listed[to] = 1;
          updates++;
        }
        out = region_edge_table[out].next_out;
        if (out == first) break;
      }
    }
    c.update_count = updates;
    for (int i = 0; i < updates; i++) ib_update_listed[c.update_blocks[i]] = 0;
  }
  std::free(escapes);
}

// ---------------------------------------------------------------------
// Registers set by a moved insn.

// The register a SET or CLOBBER stores into, stripped of partial-store
// wrappers; the stored expression itself when it is no register.
static rtx ib_stored_location(rtx setter) {
  rtx dest = rtx_op(setter, 0);
  while (dest && (code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
                  code_of(dest) == STRICT_LOW_PART))
    dest = rtx_op(dest, 0);
  return dest;
}

// Whether register location reg (any other expression passes) is dead at
// the start of every escape block of source s.  A block without life
// information counts as having everything live.
static bool ib_location_dead(rtx reg, int s) {
  if (!reg) return true;
  if (code_of(reg) == PARALLEL) {
    // A value spread over several registers: every piece must be dead.
    for (int i = rtx_vec_len(reg, 0) - 1; i >= 0; i--) {
      rtx piece = rtx_vec_elt(reg, 0, i);
      rtx location = code_of(piece) == EXPR_LIST ? rtx_op(piece, 0) : piece;
      if (location && !ib_location_dead(location, s)) return false;
    }
    return true;
  }
  if (code_of(reg) != REG) return true;
  int regno = reg_number(reg);
  int first = regno;
  int count = 1;
  if (hard_regno_p(regno)) {
    if (hard_reg_is_global[regno]) return false;
    count = hard_regno_nregs(regno, mode_of(reg));
  }
  const candidate_record &c = candidate_table[s];
  for (int i = 0; i < c.escape_count; i++) {
    cfg_block *block = basic_block_at(c.escape_blocks[i]);
    if (!block || !block->live_at_start) return false;
    for (int r = first; r < first + count; r++)
      if (bitmap_test_bit(block->live_at_start, r)) return false;
  }
  return true;
}

// Calls fn on each SET or CLOBBER of the pattern of insn (the pattern
// itself, or the elements of a PARALLEL).
template <class Fn>
static bool ib_all_setters(rtx insn, Fn fn) {
  rtx pattern = insn_pattern(insn);
  rtx_code code = code_of(pattern);
  if (code == SET || code == CLOBBER) return fn(pattern);
  if (code == PARALLEL) {
    for (int j = rtx_vec_len(pattern, 0) - 1; j >= 0; j--) {
      rtx element = rtx_vec_elt(pattern, 0, j);
      if ((code_of(element) == SET || code_of(element) == CLOBBER) && !fn(element)) return false;
    }
  }
  return true;
}

bool insn_sets_dead_regs_only(rtx insn, int source) {
  return ib_all_setters(insn, [source](rtx setter) { return ib_location_dead(ib_stored_location(setter), source); });
}

static void ib_mark_location_live(rtx reg, int s) {
  if (!reg) return;
  if (code_of(reg) == PARALLEL) {
    for (int i = rtx_vec_len(reg, 0) - 1; i >= 0; i--) {
      rtx piece = rtx_vec_elt(reg, 0, i);
      rtx location = code_of(piece) == EXPR_LIST ? rtx_op(piece, 0) : piece;
      ib_mark_location_live(location, s);
    }
    return;
  }
  if (code_of(reg) != REG) return;
  int regno = reg_number(reg);
  const candidate_record &c = candidate_table[s];
  for (int i = 0; i < c.update_count; i++) {
    cfg_block *block = basic_block_at(c.update_blocks[i]);
    if (!block || !block->live_at_start) continue;
    if (hard_regno_p(regno)) {
      int count = hard_regno_nregs(regno, mode_of(reg));
      for (int r = regno; r < regno + count; r++)
        if (!hard_reg_is_global[r]) bitmap_add_bit(block->live_at_start, r);
    } else {
      bitmap_add_bit(block->live_at_start, regno);
    }
  }
}

void mark_insn_sets_live(rtx insn, int source) {
  ib_all_setters(insn, [source](rtx setter) {
    ib_mark_location_live(ib_stored_location(setter), source);
    return true;
  });
}

// ---------------------------------------------------------------------
// Traps.

static int ib_worse(int a, int b) { return a > b ? a : b; }
static bool ib_final_class(int c) { return c == trap_risky || c == load_risky; }

// Whether address x is a register, or a register-free sum with a constant
// (the loads "from one base register").
static bool ib_const_based_address(rtx x) {
  rtx_code code = code_of(x);
  if (code == REG) return true;
  if (code == PLUS || code == MINUS || code == LO_SUM)
    return constant_p(rtx_op(x, 0)) || constant_p(rtx_op(x, 1));
  return false;
}

// The trap class of x as a store (is_store) or as a read.
static int ib_expression_trap_class(rtx x, bool is_store) {
  if (!x) return trap_free;
  rtx_code code = code_of(x);
  if (is_store) return code == MEM && may_trap_p(x) ? trap_risky : trap_free;
  if (code == MEM) {
    if (volatile_flag(x)) return load_risky;
    if (!may_trap_p(x)) return load_free;
    if (ib_const_based_address(mem_address(x))) return load_maybe_free;
    return load_maybe_risky;
  }
  if (may_trap_p(x)) return trap_risky;
  const char *format = rtx_format(code);
  int result = trap_free;
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      result = ib_worse(result, ib_expression_trap_class(rtx_op(x, i), false));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) {
        result = ib_worse(result, ib_expression_trap_class(rtx_vec_elt(x, i, j), false));
        if (ib_final_class(result)) break;
      }
    }
    if (ib_final_class(result)) break;
  }
  return result;
}

static int ib_element_trap_class(rtx x) {
  switch (code_of(x)) {
    case CLOBBER:
      return ib_expression_trap_class(rtx_op(x, 0), true);
    case SET: {
      int store = ib_expression_trap_class(set_dest(x), true);
      if (store == trap_risky) return store;
      return ib_worse(store, ib_expression_trap_class(set_src(x), false));
    }
    case COND_EXEC:
    case TRAP_IF:
      return trap_risky;
    default:
      return trap_free;
  }
}

int classify_insn_trap(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) != PARALLEL) return ib_element_trap_class(pattern);
  int result = trap_free;
  for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
    result = ib_worse(result, ib_element_trap_class(rtx_vec_elt(pattern, 0, i)));
    if (ib_final_class(result)) break;
  }
  return result;
}

static bool ib_true_link(rtx link) { return int(mode_of(link)) == 0; }

bool load_has_free_twin(rtx load, int source, int target) {
  const candidate_record &c = candidate_table[source];
  if (c.escape_count != 1) return false;
  int escape_block = c.escape_blocks[0];
  for (rtx back = insn_log_links(load); back; back = rtx_op(back, 1)) {
    if (!ib_true_link(back)) continue;
    rtx d = rtx_op(back, 0);
    for (rtx fore = sched_info(d).dependents; fore; fore = rtx_op(fore, 1)) {
      if (!ib_true_link(fore)) continue;
      rtx twin = rtx_op(fore, 0);
      if (classify_insn_trap(twin) != load_maybe_free) continue;
      if (ib_insn_position(twin) == target) return true;
      cfg_block *block = block_for_insn(twin);
      if (block && block->index == escape_block) return true;
    }
  }
  return false;
}

static void ib_note_no_branch(rtx insn) {
  int uid = insn_uid(insn);
  if (uid >= ib_uid_capacity) return;
  ib_no_branch_seen[uid] = 1;
  ib_no_branch_list[ib_no_branch_count++] = uid;
}

// Whether a chain of true dependences from insn reaches a jump, through
// insns of the region outside source s whose blocks reach s.  The answer
// for an insn does not depend on the path that led to it, so each insn
// found not to lead to a branch is remembered for the rest of the test:
// without that, the walk could take exponential time over a dependence
// graph with many paths.
static bool ib_leads_to_branch(rtx insn, int s) {
  for (rtx link = sched_info(insn).dependents; link; link = rtx_op(link, 1)) {
    if (!ib_true_link(link)) continue;
    rtx next = rtx_op(link, 0);
    int position = ib_insn_position(next);
    if (position < 0 || position == s || !position_reaches_p(position, s)) continue;
    if (code_of(next) == JUMP_INSN) return true;
    int uid = insn_uid(next);
    if (uid < ib_uid_capacity && ib_no_branch_seen[uid]) continue;
    if (ib_leads_to_branch(next, s)) return true;
    ib_note_no_branch(next);
  }
  return false;
}

static bool ib_conditionally_protected(rtx load, int source, int target) {
  for (;;) {
    rtx d = nullptr;
    for (rtx link = insn_log_links(load); link; link = rtx_op(link, 1)) {
      rtx candidate = rtx_op(link, 0);
      if (!ib_true_link(link) || code_of(candidate) == JUMP_INSN) continue;
      int position = ib_insn_position(candidate);
      if (position < 0 || position == source) continue;
      if (!position_reaches_p(target, position) && !position_reaches_p(position, target)) continue;
      d = candidate;
      break;
    }
    if (!d) return false;
    if (ib_leads_to_branch(d, source)) return true;
    load = d;
  }
}

bool load_conditionally_protected(rtx load, int source, int target) {
  ib_no_branch_seen = static_cast<unsigned char *>(ib_grow(ib_no_branch_seen, &ib_uid_capacity, insn_uid_bound, 1));
  ib_no_branch_list =
      static_cast<int *>(ib_grow(ib_no_branch_list, &ib_no_branch_list_capacity, ib_uid_capacity, sizeof(int)));
  bool result = ib_conditionally_protected(load, source, target);
  for (int i = 0; i < ib_no_branch_count; i++) ib_no_branch_seen[ib_no_branch_list[i]] = 0;
  ib_no_branch_count = 0;
  return result;
}

bool load_is_risky(rtx load, int source, int target) {
  if (sched_info(load).fed_by_speculative_load) return true;
  if (!insn_log_links(load)) return true;
  return load_conditionally_protected(load, source, target);
}

bool motion_is_exception_free(rtx insn, int source, int target) {
  int insn_class = classify_insn_trap(insn);
  if (insn_class == trap_free) return true;
  if (insn_class == trap_risky) return false;
  if (!flag_sched_spec_load) return false;
  sched_info(insn).is_load = 1;
  switch (insn_class) {
    case load_free:
      return true;
    case load_risky:
      return false;
    case load_maybe_free:
      if (load_has_free_twin(insn, source, target)) return true;
      [[fallthrough]];
    default:
      return flag_sched_spec_load_dangerous && !load_is_risky(insn, source, target);
  }
}

// ---------------------------------------------------------------------
// The region scheduler's hook operations.

// Whether insn of source position s (not the target) may be taken into
// the ready list of the target.  slack is the largest self-blockage a
// speculative insn may have.  Calls, jumps and the members of issue
// groups stay in their blocks; a store to memory, a push included, never
// becomes ready before the target's jump, on which it depends; volatile
// loads, volatile asms and conditional traps are classed as trapping.
static bool ib_source_insn_movable(rtx insn, int s, int slack) {
  const candidate_record &c = candidate_table[s];
  if (!c.valid || sched_info(insn).stays_in_block) return false;
  if (!c.speculative) return true;
  return insn_self_blockage(insn) <= slack && insn_sets_dead_regs_only(insn, s) &&
         motion_is_exception_free(insn, s, target_position);
}

void region_init_ready_list(ready_vector *ready) {
  target_insn_total = 0;
  target_insns_scheduled = 0;
  insns_scheduled = 0;
  jump_scheduled = 0;
  if (sched_verbosity >= 5) dump_forward_dependences();
  if (current_region_size > 1) compute_trg_info(target_position);

  rtx before = current_sched_hooks->block_before;
  rtx after = current_sched_hooks->block_after;
  for (rtx insn = insn_next(before); insn != after; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx next = insn_next(insn);
    if (sched_info(insn).pending_deps == 0 && !(next && insn_p(next) && insn_in_group_p(next)))
      ready_add_insn(ready, insn);
    if (!insn_in_group_p(insn)) target_insn_total++;
  }

  if (current_region_size <= 1) return;
  for (int s = target_position + 1; s < current_region_size; s++) {
    if (!candidate_table[s].valid) continue;
    rtx head, tail;
    real_block_bounds(region_block(s), &head, &tail);
    if (!head || !tail) continue;
    rtx end = insn_next(tail);
    for (rtx insn = head; insn && insn != end; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      if (!ib_source_insn_movable(insn, s, 3)) continue;
      rtx next = next_nonnote_insn(insn);
      if (sched_info(insn).pending_deps == 0 && !(next && insn_p(next) && insn_in_group_p(next)))
        ready_add_insn(ready, insn);
    }
  }
}

// Keeps the bounds of the source block of insn right when insn (with the
// insns of its issue group before it) leaves the block.
static void ib_repair_source_bounds(rtx insn) {
  cfg_block *block = block_for_insn(insn);
  if (!block) return;
  rtx first = insn;
  while (insn_in_group_p(first)) {
    rtx previous = prev_nonnote_insn(first);
    if (!previous) break;
    first = previous;
  }
  if (first == block->head && insn == block->end) {
    rtx note = emit_note_after(NOTE_INSN_DELETED, insn);
    block->head = note;
    block->end = note;
  } else if (insn == block->end) {
    block->end = insn_prev(first);
  } else if (first == block->head) {
    block->head = insn_next(insn);
  }
}

int region_can_schedule_ready_p(rtx insn) {
  if (code_of(insn) == JUMP_INSN) jump_scheduled = 1;
  int position = ib_insn_position(insn);
  if (position == target_position) {
    target_insns_scheduled++;
  } else {
    // Only insns that new_ready or init_ready_list accepted reach here;
    // the register test is repeated because earlier motions have made
    // more registers live in the escape blocks.
    if (position < 0 || !candidate_table || !candidate_table[position].valid) return 0;
    if (candidate_table[position].speculative) {
      if (!insn_sets_dead_regs_only(insn, position)) return 0;
      mark_insn_sets_live(insn, position);
      sched_insn_info &info = sched_info(insn);
      if (info.is_load || info.fed_by_speculative_load)
        for (rtx link = info.dependents; link; link = rtx_op(link, 1))
          if (ib_true_link(link)) sched_info(rtx_op(link, 0)).fed_by_speculative_load = 1;
      speculative_moves++;
    }
    interblock_moves++;
    ib_repair_source_bounds(insn);
  }
  insns_scheduled++;
  return 1;
}

int region_new_ready(rtx insn) {
  int position = ib_insn_position(insn);
  if (position == target_position) return 1;
  if (position < 0 || !candidate_table) return 0;
  return ib_source_insn_movable(insn, position, 3) ? 1 : 0;
}

int region_rank(rtx insn_a, rtx insn_b) {
  int a = ib_insn_position(insn_a);
  int b = ib_insn_position(insn_b);
  if (a == b) return 0;
  if (b == target_position) return 1;
  if (a == target_position) return -1;
  if (!candidate_table || a < 0 || b < 0) return 0;
  int speculative = candidate_table[a].speculative - candidate_table[b].speculative;
  if (speculative) return speculative;
  return candidate_table[b].probability - candidate_table[a].probability;
}
