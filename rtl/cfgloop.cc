// Natural loops of the control-flow graph.  Dominance is asked of a
// dominator tree and each loop's blocks are a set over its own span of
// block numbers, so that the memory stays linear in the function for
// functions of many small loops.
#include "rtl/cfgloop.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/diagnostic.h"
#include "rtl/cfganal.h"
#include "rtl/dominance.h"
#include "support/xmalloc.h"

// Calls visit with the number of each block of the loop, in increasing
// order, a word of the set at a time.
template <typename F>
static void for_each_loop_block(const cfg_loop *loop, F visit) {
  // Bit 0 of the set is block first->index, so base turns a position in the set into a block
  // number. With first->index 40, bit 3 of word 1 is position 35 and is visited as block 75.
  const fixed_bitset *set = loop->nodes_from_first;
  unsigned base = unsigned(loop->first->index);
  // Clearing the lowest set bit after each visit gives rising order: a word of 0b1010 visits
  // position 1, then 3. The loop ends at zero, for which __builtin_ctz has no defined result.
  for (unsigned w = 0; w < set->size; w++)
    for (uint32_t bits = set->elms[w]; bits; bits &= bits - 1) {
      unsigned i = w * 32 + unsigned(__builtin_ctz(bits));
      if (i >= set->n_bits) break;
      visit(int(base + i));
    }
}

// Compares the spans first, which rejects most unrelated loops without touching the sets, then
// tests each block. A span that fits is not enough: with outer {2, 5, 9} and loop {5, 6}, block 6
// lies between 2 and 9 but is no member, so the answer is false. Loops with equal blocks count as
// nested either way.
bool loop_nested_p(cfg_loop *outer, cfg_loop *loop) {
  if (loop->first->index < outer->first->index || loop->last->index > outer->last->index) return false;
  bool nested = true;
  for_each_loop_block(loop, [&](int b) {
    // The walk cannot be stopped from here; once the answer is false the remaining calls only skip
    // the test.
    if (nested && !flow_bb_inside_loop_p(outer, basic_block_at(b))) nested = false;
  });
  return nested;
}

// The blocks of the loop with header h and latch l: those that reach the
// latch without passing the header.  Each gains one loop depth.  The
// search marks the blocks in scratch (of the function's size, left
// clear) and lists them in members.
static void loop_nodes_find(cfg_loop *loop, fixed_bitset *scratch, std::vector<int> &members) {
  cfg_block *header = loop->header, *latch = loop->latch;
  members.clear();
  auto add = [&](cfg_block *b) {
    fixed_bitset_set(scratch, unsigned(b->index));
    b->loop_depth++;
    members.push_back(b->index);
  };
  // The header is marked before the search starts, so the walk over predecessors stops there and
  // the blocks in front of the loop stay out.
  add(header);
  // A block that jumps to itself is the whole loop. Adding it again as the latch would raise its
  // depth twice and count it as two nodes.
  if (latch != header) {
    std::vector<cfg_block *> stack;
    add(latch);
    stack.push_back(latch);
    while (!stack.empty()) {
      cfg_block *b = stack.back();
      stack.pop_back();
      for (cfg_edge *e = b->pred; e; e = e->pred_next) {
        cfg_block *src = e->src;
        // Blocks are marked when they are pushed, not when they are popped, so one reached along
        // several paths enters the list, and gains its depth, only once.
        if (src == entry_block || fixed_bitset_test(scratch, unsigned(src->index))) continue;
        add(src);
        stack.push_back(src);
      }
    }
  }
  int low = *std::min_element(members.begin(), members.end());
  int high = *std::max_element(members.begin(), members.end());
  // The set covers only low to high. For members {4, 7, 9} it has 6 bits, and block 7 is bit 3.
  loop->first = basic_block_at(low);
  loop->last = basic_block_at(high);
  loop->num_nodes = int(members.size());
  loop->nodes_from_first = fixed_bitset_alloc(unsigned(high - low + 1));
  for (int b : members) {
    fixed_bitset_set(loop->nodes_from_first, unsigned(b - low));
    // Unmarking just the members leaves scratch clear for the next loop at a cost that follows
    // this loop's size, not the function's.
    fixed_bitset_reset(scratch, unsigned(b));
  }
}

// Counts first and fills afterwards with the same test, so the array has exactly the returned
// length, in the order of the header's predecessor list. The caller owns the array. It needs
// nodes_from_first to be in place, and a header that cannot be reached from outside its loop is an
// internal error.
int flow_loop_entry_edges_find(cfg_loop *loop, cfg_edge ***entry_edges) {
  *entry_edges = nullptr;
  int count = 0;
  for (cfg_edge *e = loop->header->pred; e; e = e->pred_next)
    if (e->src == entry_block || !flow_bb_inside_loop_p(loop, e->src)) count++;
  if (!count) report_internal_abort("cfgloop.c", 188, "flow_loop_entry_edges_find");
  *entry_edges = static_cast<cfg_edge **>(xmalloc(size_t(count) * sizeof(cfg_edge *)));
  count = 0;
  for (cfg_edge *e = loop->header->pred; e; e = e->pred_next)
    if (e->src == entry_block || !flow_bb_inside_loop_p(loop, e->src)) (*entry_edges)[count++] = e;
  return count;
}

// Gathers the edges in a vector, then copies them to xmalloc storage, because the loop's arrays
// are released with free.
static int loop_exit_edges_find(cfg_loop *loop, cfg_edge ***exit_edges) {
  *exit_edges = nullptr;
  std::vector<cfg_edge *> exits;
  // The members in block order.
  for_each_loop_block(loop, [&](int b) {
    for (cfg_edge *e = basic_block_at(b)->succ; e; e = e->succ_next)
      if (e->dest == exit_block || !flow_bb_inside_loop_p(loop, e->dest)) exits.push_back(e);
  });
  // An endless loop has no exits; the array then stays null and the count is zero.
  if (exits.empty()) return 0;
  *exit_edges = static_cast<cfg_edge **>(xmalloc(exits.size() * sizeof(cfg_edge *)));
  std::memcpy(*exit_edges, exits.data(), exits.size() * sizeof(cfg_edge *));
  return int(exits.size());
}

// The single predecessor of the header from outside the loop, or null.
static cfg_block *loop_pre_header_find(cfg_block *header, const dominator_tree *dominators) {
  cfg_block *pre_header = nullptr;
  for (cfg_edge *e = header->pred; e; e = e->pred_next) {
    cfg_block *b = e->src;
    // A predecessor that the header dominates is a latch, of this loop or of another with the same
    // header, so it is passed over.
    if (b == entry_block || dominates_p(dominators, header->index, b->index)) continue;
    // With two candidates there is no single block through which the loop is entered.
    if (pre_header) return nullptr;
    pre_header = b;
  }
  return pre_header;
}

// The edges from the root of the pre-header's extended block to the
// header.
static void loop_pre_header_scan(cfg_loop *loop) {
  std::free(loop->pre_header_edges);
  loop->pre_header_edges = nullptr;
  loop->num_pre_header_edges = 0;
  // Reads the entry edges, so they must have been found before; without them num_entries is not 1
  // and no path is recorded.
  if (loop->num_entries != 1) return;
  cfg_block *ebb = loop->entry_edges[0]->src;
  if (ebb == entry_block) return;
  int count = 1;
  // Climbs while the block has exactly one predecessor other than the entry block. For
  // A->B->C->header, where A has two predecessors, it goes from C to B to A and counts three
  // edges.
  while (ebb->pred && ebb->pred->src != entry_block && !ebb->pred->pred_next) {
    ebb = ebb->pred->src;
    count++;
  }
  loop->pre_header_edges = static_cast<cfg_edge **>(xmalloc(size_t(count) * sizeof(cfg_edge *)));
  loop->num_pre_header_edges = count;
  cfg_edge *e = loop->entry_edges[0];
  // Filled from the back, since each step goes to the sole predecessor edge of the source: in that
  // example C->header takes slot 2, B->C slot 1 and A->B slot 0.
  for (int i = count - 1; i >= 0; i--, e = e->src->pred) loop->pre_header_edges[i] = e;
}

// Computes the parts asked for in order of need: the exit dominators read the exit edges, and the
// pre-header path reads the entry edges. Each part frees its earlier array first, so a loop can be
// scanned again. The loop's block set and loops->dominators must already be there.
int flow_loop_scan(cfg_loop_set *loops, cfg_loop *loop, int flags) {
  if ((flags & LOOP_EXIT_DOMINATORS) && !loop->exit_edges) flags |= LOOP_EXIT_EDGES;

  if (flags & LOOP_ENTRY_EDGES) {
    std::free(loop->entry_edges);
    loop->num_entries = flow_loop_entry_edges_find(loop, &loop->entry_edges);
  }
  if (flags & LOOP_EXIT_EDGES) {
    std::free(loop->exit_edges);
    loop->num_exits = loop_exit_edges_find(loop, &loop->exit_edges);
  }
  if (flags & LOOP_EXIT_DOMINATORS) {
    std::free(loop->exit_dominators);
    loop->exit_dominators = fixed_bitset_alloc(unsigned(basic_block_count));
    // The blocks of the loop that dominate the source of every exit.
    for_each_loop_block(loop, [&](int b) {
      // A block is kept only if no exit source escapes it: with exits from blocks 5 and 7 it must
      // dominate both. If the loop has no exits, the test never fails and every block of the loop
      // is set.
      for (int j = 0; j < loop->num_exits; j++)
        if (!dominates_p(loops->dominators, b, loop->exit_edges[j]->src->index)) return;
      fixed_bitset_set(loop->exit_dominators, unsigned(b));
    });
    // The header of a natural loop dominates every exit.
    if (!fixed_bitset_test(loop->exit_dominators, unsigned(loop->header->index)))
      report_internal_abort("cfgloop.c", 625, "flow_loop_scan");
  }
  if (flags & LOOP_PRE_HEADER) {
    loop->pre_header = loop_pre_header_find(loop->header, loops->dominators);
    loop_pre_header_scan(loop);
  }
  return 1;
}

// Places loop in the tree after prev, the loop added before it.
static void loop_tree_add(cfg_loop *prev, cfg_loop *loop) {
  // Loops arrive with outer ones first, so prev was the last one placed and has no inner loop yet
  // that this link could overwrite.
  if (loop_nested_p(prev, loop)) {
    prev->inner = loop;
    loop->outer = prev;
    return;
  }
  // Climbs to the nearest enclosing loop that also holds the new one, and links it after the child
  // on that path. If 0 holds 1, 1 holds 2, and 3 lies only in 0, the climb from 2 passes 1 and
  // sets loop 1's next to 3.
  for (; prev->outer; prev = prev->outer)
    if (loop_nested_p(prev->outer, loop)) {
      prev->next = loop;
      loop->outer = prev->outer;
      return;
    }
  // No enclosing loop holds it, so it follows the latest outermost loop, where prev now stands.
  prev->next = loop;
  loop->outer = nullptr;
}

// Depth is handed down and level comes back up. In a nest of three, the outermost loop gets depth
// 1 and level 3, the innermost depth 3 and level 1.
static int loop_level_compute(cfg_loop *loop, int depth) {
  int level = 1;
  for (cfg_loop *inner = loop->inner; inner; inner = inner->next) {
    int inner_level = loop_level_compute(inner, depth + 1) + 1;
    if (inner_level > level) level = inner_level;
  }
  loop->level = level;
  loop->depth = depth;
  return level;
}

int flow_loops_find(cfg_loop_set *loops, int flags) {
  if (!(flags & LOOP_TREE)) report_internal_abort("cfgloop.c", 700, "flow_loops_find");
  // Whatever the set held is forgotten without being freed; flow_loops_rebuild is the way to reuse
  // a filled set. A return of 0 leaves the set zeroed, which flow_loops_free accepts.
  std::memset(loops, 0, sizeof *loops);
  int n = basic_block_count;
  if (n == 0) return 0;

  auto *dominators = new dominator_tree;
  compute_dominator_tree(dominators, 0);

  // Each edge into a block from a block it dominates closes one loop.
  int num_loops = 0;
  // Counting before allocating lets the array be made once at its final size, so pointers to its
  // loops stay valid. The depths are reset here because loop_nodes_find only adds to them.
  for (int b = 0; b < n; b++) {
    cfg_block *header = basic_block_at(b);
    header->loop_depth = 0;
    if (header->index != b) report_internal_abort("cfgloop.c", 737, "flow_loops_find");
    for (cfg_edge *e = header->pred; e; e = e->pred_next)
      if (e->src != entry_block && dominates_p(dominators, b, e->src->index)) num_loops++;
  }
  if (!num_loops) {
    // Without loops the tree is dropped here; otherwise the set owns it until flow_loops_free.
    delete dominators;
    return 0;
  }

  // Outer loops are found before the loops inside them.
  loops->dominators = dominators;
  loops->dfs_order = static_cast<int *>(xmalloc(size_t(n) * sizeof(int)));
  loops->rc_order = static_cast<int *>(xmalloc(size_t(n) * sizeof(int)));
  flow_depth_first_order_compute(loops->dfs_order, loops->rc_order);
  loops->array = static_cast<cfg_loop *>(xcalloc(size_t(num_loops), sizeof(cfg_loop)));
  fixed_bitset *headers = fixed_bitset_alloc(unsigned(n));
  fixed_bitset_zero(headers);
  loops->shared_headers = fixed_bitset_alloc(unsigned(n));
  fixed_bitset_zero(loops->shared_headers);
  fixed_bitset *scratch = fixed_bitset_alloc(unsigned(n));
  std::vector<int> members;

  num_loops = 0;
  for (int i = n - 1; i >= 0; i--) {
    cfg_block *latch = basic_block_at(loops->rc_order[i]);
    // A latch with back edges to two headers closes two loops, each with its own entry.
    for (cfg_edge *e = latch->succ; e; e = e->succ_next) {
      cfg_block *header = e->dest;
      if (header == exit_block || !dominates_p(dominators, header->index, latch->index)) continue;
      cfg_loop *loop = &loops->array[num_loops];
      loop->header = header;
      loop->latch = latch;
      loop->number = num_loops++;
    }
  }

  for (int i = 0; i < num_loops; i++) {
    cfg_loop *loop = &loops->array[i];
    unsigned h = unsigned(loop->header->index);
    // The first loop with a header enters it in headers; a second one finds it there and marks it
    // as shared.
    if (fixed_bitset_test(headers, h)) fixed_bitset_set(loops->shared_headers, h);
    fixed_bitset_set(headers, h);
    // The scan tells inside from outside by the block set, so the set must be built first.
    loop_nodes_find(loop, scratch, members);
    flow_loop_scan(loops, loop, flags);
  }
  std::free(scratch);
  // Done after all loops are seen, because the first loop of a shared header is handled before the
  // second is known.
  for (int i = 0; i < num_loops; i++)
    if (fixed_bitset_test(loops->shared_headers, unsigned(loops->array[i].header->index)))
      loops->array[i].shared = 1;
  std::free(headers);

  loops->num = num_loops;
  loops->tree_root = &loops->array[0];
  for (int i = 1; i < num_loops; i++) loop_tree_add(&loops->array[i - 1], &loops->array[i]);
  for (cfg_loop *loop = loops->tree_root; loop; loop = loop->next) {
    int level = loop_level_compute(loop, 1);
    if (level > loops->levels) loops->levels = level;
  }
  return num_loops;
}

// Owned pointers are cleared once freed, so a second call finds nothing to release.
void flow_loops_free(cfg_loop_set *loops) {
  if (loops->array) {
    if (!loops->num) report_internal_abort("cfgloop.c", 96, "flow_loops_free");
    for (int i = 0; i < loops->num; i++) {
      cfg_loop *loop = &loops->array[i];
      std::free(loop->pre_header_edges);
      std::free(loop->nodes_from_first);
      std::free(loop->entry_edges);
      std::free(loop->exit_edges);
      std::free(loop->exit_dominators);
    }
    std::free(loops->array);
    loops->array = nullptr;
  }
  delete loops->dominators;
  loops->dominators = nullptr;
  std::free(loops->dfs_order);
  loops->dfs_order = nullptr;
  std::free(loops->rc_order);
  loops->rc_order = nullptr;
  std::free(loops->shared_headers);
  loops->shared_headers = nullptr;
}

// The array tells whether an earlier result must go first, so the set must be zeroed or filled
// before the first call.
int flow_loops_rebuild(cfg_loop_set *loops, int flags) {
  if (loops->array) flow_loops_free(loops);
  return flow_loops_find(loops, flags);
}

// Accepts only edges into the header, which either enter the loop or close it from a block inside.
bool flow_loop_outside_edge_p(cfg_loop *loop, cfg_edge *edge) {
  if (edge->dest != loop->header) report_internal_abort("cfgloop.c", 852, "flow_loop_outside_edge_p");
  return edge->src == entry_block || !flow_bb_inside_loop_p(loop, edge->src);
}

// ---------------------------------------------------------------------
// Dumps.

static void dump_loop(cfg_loop *loop, FILE *stream, void (*dump_aux)(cfg_loop *, FILE *, int), int verbose) {
  if (!loop || !loop->header) return;
  const char *shared = loop->shared ? " shared" : "", *invalid = loop->invalid ? " invalid" : "";
  if (loop->first->head && loop->last->end)
    std::fprintf(stream, ";;\n;; Loop %d (%d to %d):%s%s\n", loop->number, insn_uid(loop->first->head),
                 insn_uid(loop->last->end), shared, invalid);
  else
    std::fprintf(stream, ";;\n;; Loop %d:%s%s\n", loop->number, shared, invalid);
  std::fprintf(stream, ";;  header %d, latch %d, pre-header %d, first %d, last %d\n", int(loop->header->index),
               int(loop->latch->index), loop->pre_header ? int(loop->pre_header->index) : -1, int(loop->first->index),
               int(loop->last->index));
  std::fprintf(stream, ";;  depth %d, level %d, outer %ld\n", loop->depth, loop->level,
               long(loop->outer ? loop->outer->number : -1));
  if (loop->pre_header_edges)
    print_edge_array(";;  pre-header edges", loop->pre_header_edges, loop->num_pre_header_edges, stream);
  print_edge_array(";;  entry edges", loop->entry_edges, loop->num_entries, stream);
  std::fprintf(stream, ";;  %d nodes { ", loop->num_nodes);
  for_each_loop_block(loop, [&](int b) { std::fprintf(stream, "%d ", b); });
  std::fputs("}\n", stream);
  print_edge_array(";;  exit edges", loop->exit_edges, loop->num_exits, stream);
  if (loop->exit_dominators) print_block_set(";;  exit doms", loop->exit_dominators, stream);
  if (dump_aux) dump_aux(loop, stream, verbose);
}

void dump_natural_loops(cfg_loop_set *loops, FILE *stream, void (*dump_aux)(cfg_loop *, FILE *, int),
                        int verbose) {
  if (!loops->num || !stream) return;
  std::fprintf(stream, ";; %d loops found, %d levels\n", loops->num, loops->levels);
  for (int i = 0; i < loops->num; i++) {
    cfg_loop *loop = &loops->array[i];
    dump_loop(loop, stream, dump_aux, verbose);
    if (!loop->shared) continue;
    // Looking only at earlier loops reports each pair once. The loop with fewer blocks is tested
    // for lying inside the other, since the reverse could not hold.
    for (int j = 0; j < i; j++) {
      cfg_loop *other = &loops->array[j];
      if (other->header != loop->header) continue;
      bool smaller = loop->num_nodes < other->num_nodes;
      bool nested = loop_nested_p(smaller ? other : loop, smaller ? loop : other);
      std::fprintf(stream, ";; loop header %d shared by loops %d, %d %s\n", int(loop->header->index), i, j,
                   nested ? "nested" : "disjoint");
    }
  }
  if (!verbose || !loops->dominators) return;
  // One set serves for all blocks, refilled on each turn.
  fixed_bitset *dom = fixed_bitset_alloc(unsigned(basic_block_count));
  for (int b = 0; b < basic_block_count; b++) {
    cfg_block *block = basic_block_at(b);
    std::fprintf(stream, ";; %d succs { ", int(block->index));
    for (cfg_edge *e = block->succ; e; e = e->succ_next) std::fprintf(stream, "%d ", int(e->dest->index));
    dominator_tree_set(loops->dominators, block->index, dom);
    print_block_set("} dom", dom, stream);
  }
  std::free(dom);
  if (loops->dfs_order) {
    std::fputs(";; DFS order: ", stream);
    for (int i = 0; i < basic_block_count; i++) std::fprintf(stream, "%d ", loops->dfs_order[i]);
    std::fputs("\n", stream);
  }
  if (loops->rc_order) {
    std::fputs(";; RC order: ", stream);
    for (int i = 0; i < basic_block_count; i++) std::fprintf(stream, "%d ", loops->rc_order[i]);
    std::fputs("\n", stream);
  }
}
